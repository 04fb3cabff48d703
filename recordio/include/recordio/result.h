// The answer of an operation that can fail for a reason worth telling the
// user: either the value it produced, or a message saying what went wrong.
// The record layer's services, the stand-in stopping module and the tool all
// report failures this way; the caller branches on ok() and passes the
// message on (standard error, a refusal) without re-wording it.
//
//   Result<Deck> deck = parse_deck(text);
//   if (!deck.ok()) return Failure{"SR.IN: " + deck.error()};
//   use(deck.value());
//
// Status is the answer of an operation that produces nothing but can fail:
//   Status removed = remove_file(name);
//   if (!removed.ok()) report(removed.error());
//
// A Result never throws: value() on a failure, or error() on a success, is a
// programming fault caught by an assertion in debug builds.
#ifndef VELMOR_RECORDIO_RESULT_H_
#define VELMOR_RECORDIO_RESULT_H_

#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace recordio {

// The failure side of a Result: what went wrong, in one line of English.
struct Failure {
  std::string message;
};

template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Result(Failure failure) : state_(std::in_place_index<1>, std::move(failure)) {}

  bool ok() const { return state_.index() == 0; }

  const T& value() const& {
    assert(ok());
    return std::get<0>(state_);
  }
  T& value() & {
    assert(ok());
    return std::get<0>(state_);
  }
  T&& value() && {
    assert(ok());
    return std::get<0>(std::move(state_));
  }

  const std::string& error() const {
    assert(!ok());
    return std::get<1>(state_).message;
  }

 private:
  std::variant<T, Failure> state_;
};

// The value of an operation that produces nothing.
struct Done {};

using Status = Result<Done>;

// The success of an operation that produces nothing: `return kDone;`.
inline constexpr Done kDone{};

}  // namespace recordio

#endif  // VELMOR_RECORDIO_RESULT_H_
