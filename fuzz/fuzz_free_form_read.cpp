// The record layer's free-form read over any file: the input is the file's
// content, read to its end on a unit with each of the statement shapes the
// tool uses (a real, an integer, texts of 1, 50 and 255 characters, and the
// mixed element record), each shape from a fresh open. A bad item ends a
// shape's pass through the error stop, as it ends the tool's run.
//
// Beyond the sanitizers' checks: every pass ends (each statement consumes at
// least one record, or takes the end-of-file branch), and after the
// end-of-file branch the unit keeps taking it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "check.h"
#include "error_stop_catcher.h"
#include "input_file.h"
#include "recordio/record_io.h"

namespace {

using recordio::FixedText;
using recordio::ReadOutcome;
using velmor::fuzz::check;

constexpr int kUnit = 10;

// Reads with `statement` from a fresh open until the end-of-file branch or
// the error stop. A pass of more statements than the file has bytes (plus
// its end) had a statement that consumed nothing: a hang in the tool.
template <typename Statement>
void read_to_end(const std::string& name, std::size_t size, Statement statement) {
  check(recordio::open(kUnit, name, "old") == recordio::OpenOutcome::connected, "the input file opens");
  velmor::fuzz::catch_error_stop([&] {
    std::size_t statements = 0;
    while (statement() == ReadOutcome::done) {
      check(++statements <= size + 1, "every statement consumes a record");
    }
    // At the end, the unit stays there.
    check(statement() == ReadOutcome::end_of_file, "after the end-of-file branch the unit stays at its end");
  });
  recordio::close(kUnit);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static velmor::fuzz::InputFile file("free_form_read");
  const std::string& name = file.holding(data, size);

  float real = 0;
  std::int32_t integer = 0;
  FixedText<1> one;
  FixedText<50> fifty;
  FixedText<255> path;
  read_to_end(name, size, [&] { return recordio::read_free(kUnit, {real}); });
  read_to_end(name, size, [&] { return recordio::read_free(kUnit, {integer}); });
  read_to_end(name, size, [&] { return recordio::read_free(kUnit, {one}); });
  read_to_end(name, size, [&] { return recordio::read_free(kUnit, {path}); });
  // A target element: Z, name, stoichiometry, mass.
  read_to_end(name, size, [&] { return recordio::read_free(kUnit, {integer, fifty, real, real}); });
  return 0;
}
