/*
 * Builds the one-line message a run stops with when a file cannot be opened. open_failure_reason
 * turns the record layer's failure kind into plain words, and cannot_open joins the purpose, the
 * quoted file name and that reason into a recordio::Failure. The unit overload reads the reason
 * from whichever open on that unit came last.
 */
#include "tool/run_failure.h"

namespace velmor {

using recordio::OpenFailureKind;

std::string_view last_name_part(std::string_view name) {
  // Either separator counts, so both "C:\w\x" and "/tmp/x" give "x". With no separator the whole
  // name comes back, and a trailing separator gives an empty part.
  const std::size_t separator = name.find_last_of("\\/");
  return separator == std::string_view::npos ? name : name.substr(separator + 1);
}

std::string open_failure_reason(const recordio::OpenFailure& failure) {
  switch (failure.kind) {
    case OpenFailureKind::file_missing:
      return "the file does not exist";
    case OpenFailureKind::folder_missing:
      return "the folder " + std::string(last_name_part(failure.missing_folder)) + " does not exist";
    case OpenFailureKind::access_denied:
      return "access is denied";
    case OpenFailureKind::is_folder:
      return "it is a folder, not a file";
    case OpenFailureKind::open_on_another_unit:
      return "the tool has it open already";
    case OpenFailureKind::none:
      return "the reason is not known";
    // These kinds have no wording of their own. They fall to the system's text, or to the
    // unknown-reason wording when that text is empty.
    case OpenFailureKind::name_not_usable:
    case OpenFailureKind::status_not_known:
    case OpenFailureKind::file_exists:
    case OpenFailureKind::other:
      break;
  }
  return failure.system_text.empty() ? std::string("the reason is not known") : failure.system_text;
}

recordio::Failure cannot_open(std::string_view purpose, std::string_view file, std::string_view reason) {
  std::string message = "cannot open ";
  message += purpose;
  message += " \"";
  message += file;
  message += "\": ";
  message += reason;
  return recordio::Failure{std::move(message)};
}

recordio::Failure cannot_open(std::string_view purpose, std::string_view file, int unit) {
  return cannot_open(purpose, file, open_failure_reason(recordio::last_open_failure(unit)));
}

}  // namespace velmor
