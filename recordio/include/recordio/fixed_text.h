// Fixed-length, blank-padded byte text: the one text type of the tool.
//
// A FixedText<N> always holds exactly N bytes. Assignment cuts a longer value
// to its first N bytes and pads a shorter one with blanks, so every cut and
// every pad of the tool happens here and nowhere else. Bytes are moved as they
// are: no code page conversion, no terminating NUL inside the N bytes.
//
//   FixedText<5> t;            // "     "
//   t = "abc";                 // "abc  "
//   t = "abcdefg";             // "abcde"
//   t.trimmed();               // "abcde"; for "ab   " it is "ab"
//   t.view();                  // all 5 bytes, trailing blanks included
#ifndef VELMOR_RECORDIO_FIXED_TEXT_H_
#define VELMOR_RECORDIO_FIXED_TEXT_H_

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace recordio {

// Trim: the text without its trailing blanks. Leading and inner blanks stay;
// an all-blank text gives the empty text. Only the blank (0x20) is trimmed.
constexpr std::string_view trim(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && text[end - 1] == ' ') --end;
  return text.substr(0, end);
}

template <std::size_t N>
class FixedText {
 public:
  static constexpr std::size_t length = N;

  constexpr FixedText() { bytes_.fill(' '); }
  constexpr FixedText(std::string_view value) { assign(value); }  // NOLINT: texts convert like literals

  constexpr FixedText& operator=(std::string_view value) {
    assign(value);
    return *this;
  }

  // Cuts to N bytes or pads with blanks up to N.
  constexpr void assign(std::string_view value) {
    const std::size_t n = std::min(value.size(), N);
    std::copy_n(value.begin(), n, bytes_.begin());
    std::fill(bytes_.begin() + n, bytes_.end(), ' ');
  }

  // All N bytes, trailing blanks included.
  constexpr std::string_view view() const { return {bytes_.data(), N}; }
  // The text without its trailing blanks.
  constexpr std::string_view trimmed() const { return trim(view()); }

  constexpr char* data() { return bytes_.data(); }
  constexpr const char* data() const { return bytes_.data(); }
  constexpr char& operator[](std::size_t i) { return bytes_[i]; }
  constexpr char operator[](std::size_t i) const { return bytes_[i]; }

  friend constexpr bool operator==(const FixedText&, const FixedText&) = default;

 private:
  std::array<char, N> bytes_{};
};

// Concatenation: the pieces joined, nothing added or removed. The result is
// assigned to a FixedText, which cuts or pads it.
//   FixedText<255> command = concat({"Del \"", srim_path.trimmed(), "\\SR Module"});
inline std::string concat(std::initializer_list<std::string_view> pieces) {
  std::size_t size = 0;
  for (std::string_view p : pieces) size += p.size();
  std::string joined;
  joined.reserve(size);
  for (std::string_view p : pieces) joined.append(p);
  return joined;
}

}  // namespace recordio

#endif  // VELMOR_RECORDIO_FIXED_TEXT_H_
