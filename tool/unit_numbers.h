// The record layer's unit numbers on which the tool opens its files.
#ifndef VELMOR_TOOL_UNIT_NUMBERS_H_
#define VELMOR_TOOL_UNIT_NUMBERS_H_

namespace velmor {

inline constexpr int kDeckReadUnit = 10;   // the deck while it is read
inline constexpr int kDeckWriteUnit = 11;  // the deck while it is written
inline constexpr int kTableUnit = 12;      // the stopping table
inline constexpr int kRunLogUnit = 38;     // OUT_Velmor\Out_Velmor.txt
inline constexpr int kSrimPathUnit = 50;   // SRIM_Path.txt

}  // namespace velmor

#endif  // VELMOR_TOOL_UNIT_NUMBERS_H_
