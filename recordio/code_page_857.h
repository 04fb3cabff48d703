// Code page 857, the Turkish console code page in which the tool's own
// messages are written ("SRIM.in okunamad\x8D": 0x8D is the dotless i).
//
// The records keep these bytes everywhere (files, pipes, redirected
// streams); only a real console is shown the letters they stand for, as
// UTF-8 on a POSIX terminal and as UTF-16 through the Windows console.
// Bytes 0x00 to 0x7F are ASCII and stay as they are. The three bytes the code
// page leaves unassigned (0xD5, 0xE7, 0xF2) show as U+FFFD.
#ifndef VELMOR_RECORDIO_CODE_PAGE_857_H_
#define VELMOR_RECORDIO_CODE_PAGE_857_H_

#include <string>
#include <string_view>

namespace recordio::code_page_857 {

// The Unicode code point of the byte `byte`.
//   0x41 -> U+0041     0x8D -> U+0131 (dotless i)     0x9F -> U+015F (s cedilla)
char32_t code_point(unsigned char byte);

// The bytes as UTF-8 text.
//   "okunamad\x8D" -> "okunamad\xC4\xB1"
std::string to_utf8(std::string_view bytes);

// The bytes as UTF-16 text, one unit per byte (every letter of the code page
// lies in the basic plane).
std::u16string to_utf16(std::string_view bytes);

}  // namespace recordio::code_page_857

#endif  // VELMOR_RECORDIO_CODE_PAGE_857_H_
