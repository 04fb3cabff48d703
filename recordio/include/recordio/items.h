// The items that a read or write statement moves: fixed-length text, 32-bit
// signed integers and single-precision reals.
//
// An item is a small view: a read item points at the variable that receives
// the value, a write item carries the value (or a view of the text). Item
// lists are brace lists, so a statement reads like the tool's own:
//   recordio::read_free(12, {beamenergy, stoppower_el, stoppower_nuc});
//   recordio::write_free(6, {"            Calculated for ==> ", out_file});
#ifndef VELMOR_RECORDIO_ITEMS_H_
#define VELMOR_RECORDIO_ITEMS_H_

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "recordio/fixed_text.h"

namespace recordio {

enum class ItemKind : std::uint8_t { text, integer, real };

// Whether a write statement ends its record (CR LF) or leaves it open for the
// next write statement on the unit.
enum class Advance { yes, no };

// A variable that a read statement assigns. Text items receive a text cut or
// blank-padded to their length.
class ReadItem {
 public:
  ReadItem(std::int32_t& value) : kind_(ItemKind::integer), target_(&value) {}  // NOLINT
  ReadItem(float& value) : kind_(ItemKind::real), target_(&value) {}            // NOLINT
  template <std::size_t N>
  ReadItem(FixedText<N>& text) : kind_(ItemKind::text), target_(text.data()), length_(N) {}  // NOLINT

  ItemKind kind() const { return kind_; }
  std::int32_t& integer() const { return *static_cast<std::int32_t*>(target_); }
  float& real() const { return *static_cast<float*>(target_); }
  char* text() const { return static_cast<char*>(target_); }
  std::size_t text_length() const { return length_; }

 private:
  ItemKind kind_;
  void* target_;
  std::size_t length_ = 0;
};

// A value that a write statement writes. A text item is written with its full
// length, trailing blanks included: a FixedText<N> gives all N bytes, a
// literal its own characters. Only the accessor of the item's own kind may
// be used: the value is held once, in the form of its kind, so that the
// items of a statement written for every row cost one store each.
class WriteItem {
 public:
  WriteItem(std::int32_t value) : kind_(ItemKind::integer), integer_(value) {}  // NOLINT
  WriteItem(float value) : kind_(ItemKind::real), real_(value) {}               // NOLINT
  WriteItem(double) = delete;  // a real item is single precision: store it first
  WriteItem(std::string_view text) : kind_(ItemKind::text), text_(text) {}  // NOLINT
  WriteItem(const char* text) : WriteItem(std::string_view(text)) {}        // NOLINT
  template <std::size_t N>
  WriteItem(const FixedText<N>& text) : WriteItem(text.view()) {}  // NOLINT

  ItemKind kind() const { return kind_; }
  // Asserted, so that a debug or sanitizer build catches a read of another
  // kind's value, which the union would otherwise give as garbage.
  std::int32_t integer() const {
    assert(kind_ == ItemKind::integer);
    return integer_;
  }
  float real() const {
    assert(kind_ == ItemKind::real);
    return real_;
  }
  std::string_view text() const {
    assert(kind_ == ItemKind::text);
    return text_;
  }

 private:
  ItemKind kind_;
  union {
    std::int32_t integer_;
    float real_;
    std::string_view text_;
  };
};

}  // namespace recordio

#endif  // VELMOR_RECORDIO_ITEMS_H_
