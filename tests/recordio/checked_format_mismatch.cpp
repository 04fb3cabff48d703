// Must not compile: a write statement with a CheckedFormat and a number of
// items other than its format's item descriptors. The build of this file is
// a test (checked_format_mismatch_does_not_compile) that expects the
// compiler's refusal.
#include "recordio/record_io.h"

void write_one_item_too_many(float thickness, float density) {
  constexpr recordio::CheckedFormat<"(13X,'Thickness   : ',F10.3,' micron' )"> kMicrometres;
  recordio::write_formatted(6, kMicrometres, {thickness, density});
}
