// The tool's own messages on its failure and finish paths, in Turkish.
//
// They are bytes in code page 857 (the Turkish console code page) and are
// written as these bytes whatever the console's code page: 0x8D is the
// dotless i, 0x9F the s with cedilla. Each is written by a free-form write,
// so its console record is one blank followed by the text.
#ifndef VELMOR_TOOL_MESSAGES_H_
#define VELMOR_TOOL_MESSAGES_H_

#include <string_view>

namespace velmor {

// "SRIM.in could not be read": any file the run needs failed to open, or the
// tool refused the installation folder or the deck.
inline constexpr std::string_view kOpenFailureMessage = "SRIM.in okunamad\x8D";

// "Error reading the SR.in file": the deck is missing, or its element count
// lies outside what the tool holds. The trailing blank belongs to it.
inline constexpr std::string_view kDeckUnreadableMessage = "SR.in Dosyas\x8Dn\x8D Okumada Hata ";

// "SRModule.exe table empty": the batches were stopped because a further
// batch would have repeated itself for ever; no thickness is reported.
inline constexpr std::string_view kEndlessBatchesMessage = "SRModule.exe tablosu bo\x9F";

// "Finished": the last record of every run that ends through the driver.
// Its leading blank makes the record two blanks and the word.
inline constexpr std::string_view kFinishMessage = " Bitti";

}  // namespace velmor

#endif  // VELMOR_TOOL_MESSAGES_H_
