// The unrolled layout of a format known when the program is compiled against
// the general layout of the same format: the same bytes, or the same failure,
// for every statement.
#include "recordio/format_layout.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "recordio/write_statement.h"

namespace recordio {
namespace {

using Items = std::vector<WriteItem>;

// Both layouts after the same earlier bytes (a record left open before the
// statement), advancing and not.
template <FormatText Text>
void expect_same_layout(const Items& items) {
  for (const Advance advance : {Advance::yes, Advance::no}) {
    std::string unrolled = "open record|";
    std::string general = unrolled;
    const Status a = append_checked_format<Text>(items, advance, unrolled);
    const Status b = append_field_format(CheckedFormat<Text>::kFormat, items, advance, general);
    SCOPED_TRACE(testing::Message() << "format " << Text.chars << ", " << items.size() << " items, "
                                    << (advance == Advance::yes ? "advancing" : "non-advancing"));
    ASSERT_EQ(a.ok(), b.ok());
    if (!a.ok()) {
      EXPECT_EQ(a.error(), b.error());
    }
    EXPECT_EQ(unrolled, general);
  }
}

const std::string kLongString(2000, 'x');
const std::string_view kLongText = kLongString;
constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(FormatLayoutTest, TheToolsStatementsAreLaidOutAsTheGeneralLayoutDoes) {
  for (const Items& items :
       {Items{1, 1, 5000.0f, 100.0f, 0.0099999998f}, Items{1000, 1000, 4001.0f, 100.0f, 10.0001335f},
        Items{-5, 123456, -0.3f, kInfinity, kNaN},
        Items{2147483647, -2147483647 - 1, 1.0e30f, -kInfinity, 1234567.8f}}) {
    expect_same_layout<"(I8, I5, F18.0, 3X, F18.4, 3X, F18.4 )">(items);
  }
  for (const float percent : {0.0f, 49.9f, 99.9f, 100.0f, kNaN, kInfinity, 1.0e7f, -0.3f}) {
    expect_same_layout<"(A1,A,t39,F6.0,A)">({"\r", "             Percent Complete       : ", percent, "%"});
  }
  expect_same_layout<"(T1,A)">({" 2"});
  expect_same_layout<"(T1,A)">({""});
  expect_same_layout<"(12X,A26)">({"Enter the projectile energy"});
  expect_same_layout<"(A)">({"5000"});
  expect_same_layout<"(23X, ' (01.09.2014) ',5X)">({});
  expect_same_layout<"(22X,' ',A,' ',5X)">({"https://velmor.example/"});
  expect_same_layout<"(13X,'Thickness   : ',F10.3,' micron' )">({999.900024f});
  expect_same_layout<"(13X,'Thickness   : ',F10.2,' microgram / cm2' )">({222499.984375f});
  expect_same_layout<"(' **************************** RESULT ******************************' )">({});
}

// Moves left and right, quotes, widths that cut or pad, nothing at all.
TEST(FormatLayoutTest, MovesQuotesAndWidthsAreLaidOutAsTheGeneralLayoutDoes) {
  expect_same_layout<"(5X,T1,A)">({"ab"});
  expect_same_layout<"(A,T3,I4,2X)">({"abcdef", 42});
  expect_same_layout<"(I3,T1,'ab''c',T10,F5.1,3X)">({7, 2.25f});
  expect_same_layout<"(A5,A2,A3)">({"ab", "abcdef", "xyz"});
  expect_same_layout<"(T20,I2,T5,A,T40)">({12, "over"});
  expect_same_layout<"(A10,T2,I3,T1,F4.1)">({"abcdefghij", 7, 1.5f});  // numbers inside written text
  expect_same_layout<"(3X,2X)">({});
  expect_same_layout<"()">({});
  expect_same_layout<"(F40.3,I1)">({-1.5e20f, 5});
  expect_same_layout<"(F3.0,F5.2,F4.3,F6.2)">({2.5f, 0.125f, 0.5f, -0.0001f});
}

// Statements too long for the stack, and items of the wrong kind: the
// general layout decides, with the same bytes or the same message.
TEST(FormatLayoutTest, LongStatementsAndWrongItemsGoTheGeneralWay) {
  expect_same_layout<"(A)">({kLongText});
  expect_same_layout<"(A,I5)">({kLongText, 3});
  expect_same_layout<"(1030X,A)">({"beyond"});
  expect_same_layout<"(T1100,A)">({"far"});
  expect_same_layout<"(A2000,F6.0)">({"short", 1.0f});
  expect_same_layout<"(I8, I5, F18.0, 3X, F18.4, 3X, F18.4 )">({1.0f, 1, 5000.0f, 100.0f, 0.01f});
  expect_same_layout<"(I8, I5, F18.0, 3X, F18.4, 3X, F18.4 )">({1, 1, 5000, 100.0f, 0.01f});
  expect_same_layout<"(A1,A,t39,F6.0,A)">({"\r", 38, 1.0f, "%"});
  // One item too few, one too many, none: the kinds of those there fit.
  expect_same_layout<"(I8, I5, F18.0, 3X, F18.4, 3X, F18.4 )">({1, 1, 5000.0f, 100.0f});
  expect_same_layout<"(I8, I5, F18.0, 3X, F18.4, 3X, F18.4 )">({1, 1, 5000.0f, 100.0f, 0.01f, 0.01f});
  expect_same_layout<"(A1,A,t39,F6.0,A)">({});
  expect_same_layout<"(A1,A,t39,F6.0,A)">({"\r", "text", 1.0f, "%", "%"});
}

TEST(FormatLayoutTest, RandomLogRecordsAndProgressLinesAreLaidOutAsTheGeneralLayoutDoes) {
  std::mt19937_64 random(20240612);
  const auto any_float = [&] { return std::bit_cast<float>(static_cast<std::uint32_t>(random())); };
  const auto any_integer = [&] { return static_cast<std::int32_t>(static_cast<std::uint32_t>(random())); };
  for (int i = 0; i < 20000; ++i) {
    const auto row = static_cast<std::int32_t>(random() % 100000);
    expect_same_layout<"(I8, I5, F18.0, 3X, F18.4, 3X, F18.4 )">(
        {i % 2 == 0 ? row : any_integer(), row % 1000, any_float(), any_float(), any_float()});
    expect_same_layout<"(A1,A,t39,F6.0,A)">({"\r", "             Percent Complete       : ",
                                             i % 2 == 0 ? static_cast<float>(row) / 1000.0f : any_float(),
                                             "%"});
  }
}

}  // namespace
}  // namespace recordio
