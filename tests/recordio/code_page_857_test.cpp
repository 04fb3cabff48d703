#include "recordio/code_page_857.h"

#include <gtest/gtest.h>

#include <string>

namespace recordio::code_page_857 {
namespace {

struct LetterCase {
  const char* name;
  std::string bytes;
  std::string utf8;
  std::u16string utf16;
};

void PrintTo(const LetterCase& c, std::ostream* os) { *os << c.name; }

class Letters : public ::testing::TestWithParam<LetterCase> {};

TEST_P(Letters, AsUtf8AndUtf16) {
  const LetterCase& c = GetParam();
  EXPECT_EQ(to_utf8(c.bytes), c.utf8);
  EXPECT_EQ(to_utf16(c.bytes), c.utf16);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Letters,
    ::testing::Values(
        // The tool's messages: dotless i (0x8D), s cedilla (0x9F).
        LetterCase{"OpenFailure", " SRIM.in okunamad\x8D\r\n", " SRIM.in okunamad\xC4\xB1\r\n",
                   u" SRIM.in okunamad\u0131\r\n"},
        LetterCase{"DeckMessage", "Dosyas\x8Dn\x8D", "Dosyas\xC4\xB1n\xC4\xB1", u"Dosyas\u0131n\u0131"},
        LetterCase{"EndlessBatches", "bo\x9F", "bo\xC5\x9F", u"bo\u015F"},
        // The other Turkish letters, where code page 850 has others.
        LetterCase{"Turkish", "\x98\x9E\xA6\xA7\x80\x87\x99\x94\x9A\x81",
                   "\xC4\xB0\xC5\x9E\xC4\x9E\xC4\x9F\xC3\x87\xC3\xA7\xC3\x96\xC3\xB6\xC3\x9C\xC3\xBC",
                   u"\u0130\u015E\u011E\u011F\u00C7\u00E7\u00D6\u00F6\u00DC\u00FC"},
        // Box drawing takes three UTF-8 bytes; an unassigned byte shows U+FFFD.
        LetterCase{"BoxAndUnassigned", "\xC4\xD5\xFF", "\xE2\x94\x80\xEF\xBF\xBD\xC2\xA0",
                   u"\u2500\uFFFD\u00A0"},
        LetterCase{"Ascii", std::string("a\0\x7F", 3), std::string("a\0\x7F", 3),
                   std::u16string(u"a\0\x7F", 3)}),
    [](const ::testing::TestParamInfo<LetterCase>& info) { return info.param.name; });

// Every byte has its own letter: no two bytes look the same on a console.
TEST(CodePage857, EveryAssignedByteIsADifferentLetter) {
  std::u16string seen;
  for (int b = 0; b < 256; ++b) {
    const char32_t c = code_point(static_cast<unsigned char>(b));
    if (c == 0xFFFD) continue;
    EXPECT_EQ(seen.find(static_cast<char16_t>(c)), std::u16string::npos) << b;
    seen.push_back(static_cast<char16_t>(c));
  }
  EXPECT_EQ(seen.size(), 253u);
}

}  // namespace
}  // namespace recordio::code_page_857
