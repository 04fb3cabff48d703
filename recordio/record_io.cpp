#include "recordio/record_io.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "recordio/connection.h"
#include "recordio/error_stop.h"
#include "recordio/free_form_read.h"
#include "recordio/line_read.h"
#include "recordio/platform.h"
#include "recordio/unit_table.h"
#include "recordio/write_statement.h"

namespace recordio {

namespace {

using detail::Connection;

constexpr std::size_t kLongestName = 258;

enum class OpenStatus { old, replace, new_file, unknown, not_known };

OpenStatus status_from(std::string_view word) {
  word = trim(word);
  std::string lower(word);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (lower == "old") return OpenStatus::old;
  if (lower == "replace") return OpenStatus::replace;
  if (lower == "new") return OpenStatus::new_file;
  if (lower == "unknown") return OpenStatus::unknown;
  return OpenStatus::not_known;  // "scratch" among them: the tool never asks for it
}

bool is_console_unit(int unit) {
  return unit == kStandardError || unit == kConsoleInput || unit == kConsoleOutput;
}

struct OpenedFile {
  platform::File file;
  platform::Access access;
  std::optional<platform::FileIdentity> identity;
};

// Opens in the first direction the system allows: read-write, else (access
// denied) read-only, else write-only. On failure `refusal` holds the last
// refusal.
std::optional<OpenedFile> open_in_some_direction(std::string_view name, platform::Creation creation,
                                                 platform::OpenResult& refusal) {
  for (const platform::Access access :
       {platform::Access::read_write, platform::Access::read_only, platform::Access::write_only}) {
    platform::OpenResult result = platform::open_file(name, creation, access);
    if (result.error == platform::OpenError::none) {
      return OpenedFile{std::move(result.file), access, result.identity};
    }
    refusal = std::move(result);
    if (refusal.error != platform::OpenError::access_denied) return std::nullopt;
  }
  return std::nullopt;
}

// The failure of each unit whose last open failed.
std::vector<std::pair<int, OpenFailure>>& open_failures() {
  static std::vector<std::pair<int, OpenFailure>> failures;
  return failures;
}

void remember_open_failure(int unit, OpenFailure failure) {
  auto& failures = open_failures();
  for (auto it = failures.begin(); it != failures.end(); ++it) {
    if (it->first == unit) {
      failures.erase(it);
      break;
    }
  }
  if (failure.kind != OpenFailureKind::none) failures.emplace_back(unit, std::move(failure));
}

OpenFailure layer_failure(OpenFailureKind kind, std::string text) {
  OpenFailure failure;
  failure.kind = kind;
  failure.system_text = std::move(text);
  return failure;
}

OpenFailure held_by_another_unit(const Connection& holder) {
  OpenFailure failure = layer_failure(OpenFailureKind::open_on_another_unit,
                                      "the file is connected to unit " + std::to_string(holder.unit()));
  failure.other_unit = holder.unit();
  return failure;
}

bool is_separator(char c) { return c == '\\' || c == '/'; }

// The outermost folder on the way to `name` that does not exist, as the
// beginning of `name`; empty when every folder on the way is there. A drive
// ("D:") and the root are taken to exist.
std::string first_missing_folder(std::string_view name) {
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (!is_separator(name[i])) continue;
    const std::string_view folder = name.substr(0, i);
    if (folder.empty() || is_separator(folder.back())) continue;
    if (folder.size() == 2 && folder[1] == ':') continue;
    if (!platform::identify(folder)) return std::string(folder);
  }
  return {};
}

// What the platform's refusal means for the caller.
OpenFailure system_failure(const platform::OpenResult& result, std::string_view name) {
  OpenFailure failure;
  failure.system_text = result.system_text;
  switch (result.error) {
    case platform::OpenError::not_found:
      failure.missing_folder = first_missing_folder(name);
      failure.kind =
          failure.missing_folder.empty() ? OpenFailureKind::file_missing : OpenFailureKind::folder_missing;
      break;
    case platform::OpenError::access_denied:
      failure.kind = OpenFailureKind::access_denied;
      break;
    case platform::OpenError::is_directory:
      failure.kind = OpenFailureKind::is_folder;
      break;
    case platform::OpenError::none:
    case platform::OpenError::other:
      failure.kind = OpenFailureKind::other;
      break;
  }
  return failure;
}

[[noreturn, gnu::cold, gnu::noinline]] void stop_on_unit(int unit, const Connection* c, const char* why,
                                                         Where where) {
  detail::error_stop(unit, c, why, where);
}

inline Connection& connection_to_read(int unit, Where where) {
  Connection* c = detail::find_unit(unit);
  if (c == nullptr) stop_on_unit(unit, nullptr, "Cannot read from a unit that is not connected", where);
  if (!c->can_read()) stop_on_unit(unit, c, "Cannot read from a unit connected for writing only", where);
  return *c;
}

inline Connection& connection_to_write(int unit, Where where) {
  Connection* c = detail::find_unit(unit);
  if (c == nullptr) stop_on_unit(unit, nullptr, "Cannot write to a unit that is not connected", where);
  if (!c->can_write()) stop_on_unit(unit, c, "Cannot write to a unit connected for reading only", where);
  return *c;
}

// A statement whose items do not suit it, and a write the system refuses,
// are the error stop, placed at the statement.
void stop_on_failure(Connection& c, const Status& outcome, Where where) {
  if (!outcome.ok()) detail::error_stop(c.unit(), &c, outcome.error(), where);
}

}  // namespace

namespace {

// Open, with the reason of a failure in `failure`.
OpenOutcome open_unit(int unit, std::string_view name, std::string_view status, Where where,
                      OpenFailure& failure) {
  const OpenStatus wanted = status_from(status);
  const std::string_view trimmed = trim(name);
  const bool usable = unit >= 0 && !is_console_unit(unit) && wanted != OpenStatus::not_known &&
                      !trimmed.empty() && trimmed.size() <= kLongestName;
  Connection* current = is_console_unit(unit) ? nullptr : detail::find_unit(unit);
  // The same name, with nothing run since it was last found to be this file
  // that could have moved a file or the current directory: the same file,
  // known without asking the system again.
  if (current != nullptr && usable && wanted == OpenStatus::old &&
      detail::still_same_file(*current, trimmed)) {
    return OpenOutcome::connected;
  }
  // A file that must exist, on a unit that holds none: opening it changes
  // nothing, so it is opened first and known by the open file's identity,
  // without a look-up of its name before. Anything but a plain success goes
  // the general way below, which decides as it always does.
  if (current == nullptr && usable && wanted == OpenStatus::old) {
    platform::OpenResult refusal;
    std::optional<OpenedFile> opened = open_in_some_direction(trimmed, platform::Creation::existing, refusal);
    if (opened && opened->identity) {
      if (const Connection* holder = detail::find_same_file(opened->identity, trimmed, unit)) {
        failure = held_by_another_unit(*holder);
        return OpenOutcome::error;
      }
      detail::add_unit(std::make_unique<Connection>(unit, std::string(name), std::move(opened->file),
                                                    opened->access, opened->identity));
      return OpenOutcome::connected;
    }
  }
  std::optional<platform::FileIdentity> identity;
  if (usable) identity = platform::identify(trimmed);

  if (current != nullptr) {
    if (usable && wanted == OpenStatus::old && detail::is_same_file(*current, identity, trimmed)) {
      detail::confirm_same_file(*current, trimmed);
      return OpenOutcome::connected;  // position, end-of-file state and buffers stay
    }
    detail::close_unit(unit, where);
  }
  if (!usable) {
    if (wanted == OpenStatus::not_known) {
      failure =
          layer_failure(OpenFailureKind::status_not_known, "the open status \"" + std::string(trim(status)) +
                                                               "\" is none of old, new, replace, unknown");
    } else if (trimmed.empty()) {
      failure = layer_failure(OpenFailureKind::name_not_usable, "the file name is empty");
    } else if (trimmed.size() > kLongestName) {
      failure = layer_failure(OpenFailureKind::name_not_usable,
                              "the file name is longer than " + std::to_string(kLongestName) + " characters");
    } else {
      failure = layer_failure(OpenFailureKind::name_not_usable,
                              "unit " + std::to_string(unit) + " cannot be connected to a file");
    }
    return OpenOutcome::error;
  }
  // Before anything is opened, so that a replace never cuts a file that
  // another unit holds.
  if (const Connection* holder = detail::find_same_file(identity, trimmed, unit); holder != nullptr) {
    failure = held_by_another_unit(*holder);
    return OpenOutcome::error;
  }

  platform::Creation creation = platform::Creation::existing;
  switch (wanted) {
    case OpenStatus::old:
      break;
    case OpenStatus::replace:
      creation = platform::Creation::replace;
      break;
    case OpenStatus::new_file:
      if (identity) {
        failure = layer_failure(OpenFailureKind::file_exists, "the file exists already");
        return OpenOutcome::error;
      }
      creation = platform::Creation::replace;
      break;
    case OpenStatus::unknown:
      if (!identity) creation = platform::Creation::replace;
      break;
    case OpenStatus::not_known:
      return OpenOutcome::error;  // refused above
  }

  platform::OpenResult refusal;
  auto opened = open_in_some_direction(trimmed, creation, refusal);
  if (!opened) {
    failure = system_failure(refusal, trimmed);
    return OpenOutcome::error;
  }
  if (!identity) identity = opened->identity ? opened->identity : platform::identify(trimmed);
  detail::add_unit(std::make_unique<Connection>(unit, std::string(name), std::move(opened->file),
                                                opened->access, identity));
  return OpenOutcome::connected;
}

OpenOutcome connect_to_rewrite(int unit, std::string_view name, platform::File file,
                               std::optional<platform::FileIdentity> identity,
                               std::optional<std::uint64_t> length) {
  auto connection = std::make_unique<Connection>(unit, std::string(name), std::move(file),
                                                 platform::Access::write_only, identity);
  connection->rewrite_in_place(length);
  detail::add_unit(std::move(connection));
  return OpenOutcome::connected;
}

OpenOutcome rewrite_unit(int unit, std::string_view name, Where where, OpenFailure& failure) {
  const std::string_view trimmed = trim(name);
  const bool usable =
      unit >= 0 && !is_console_unit(unit) && !trimmed.empty() && trimmed.size() <= kLongestName;
  if (!is_console_unit(unit) && detail::find_unit(unit) != nullptr) detail::close_unit(unit, where);
  if (!usable) {
    std::string why = "unit " + std::to_string(unit) + " cannot be connected to a file";
    if (trimmed.empty()) why = "the file name is empty";
    if (trimmed.size() > kLongestName) {
      why = "the file name is longer than " + std::to_string(kLongestName) + " characters";
    }
    failure = layer_failure(OpenFailureKind::name_not_usable, std::move(why));
    return OpenOutcome::error;
  }
  // Writing only: a read would meet the old bytes that the close cuts off.
  // Such an open neither empties nor changes a file, so it comes first and
  // the open file's identity tells whether another unit holds the file;
  // anything but a plain success goes the general way below, which looks
  // the name up before it opens.
  {
    platform::OpenResult opened =
        platform::open_file(trimmed, platform::Creation::overwrite, platform::Access::write_only);
    if (opened.error == platform::OpenError::none && opened.identity) {
      if (const Connection* holder = detail::find_same_file(opened.identity, trimmed, unit)) {
        failure = held_by_another_unit(*holder);
        return OpenOutcome::error;
      }
      return connect_to_rewrite(unit, name, std::move(opened.file), opened.identity, opened.length);
    }
  }
  std::optional<platform::FileIdentity> identity = platform::identify(trimmed);
  if (const Connection* holder = detail::find_same_file(identity, trimmed, unit); holder != nullptr) {
    failure = held_by_another_unit(*holder);
    return OpenOutcome::error;
  }
  platform::OpenResult opened =
      platform::open_file(trimmed, platform::Creation::overwrite, platform::Access::write_only);
  if (opened.error != platform::OpenError::none) {
    failure = system_failure(opened, trimmed);
    return OpenOutcome::error;
  }
  if (!identity) identity = opened.identity ? opened.identity : platform::identify(trimmed);
  return connect_to_rewrite(unit, name, std::move(opened.file), identity, opened.length);
}

}  // namespace

OpenOutcome open(int unit, std::string_view name, std::string_view status, Where where) {
  OpenFailure failure;
  const OpenOutcome outcome = open_unit(unit, name, status, where, failure);
  remember_open_failure(unit, std::move(failure));
  return outcome;
}

OpenFailure last_open_failure(int unit) {
  for (const auto& [failed_unit, failure] : open_failures()) {
    if (failed_unit == unit) return failure;
  }
  return {};
}

OpenOutcome open_to_rewrite(int unit, std::string_view name, Where where) {
  OpenFailure failure;
  const OpenOutcome outcome = rewrite_unit(unit, name, where, failure);
  remember_open_failure(unit, std::move(failure));
  return outcome;
}

void close(int unit, Where where) { detail::close_unit(unit, where); }

ReadOutcome read_free(int unit, std::initializer_list<ReadItem> items, Where where) {
  Connection& c = connection_to_read(unit, where);
  return detail::read_free_form(c, std::span<const ReadItem>(items.begin(), items.size()), true, where);
}

void read_free_or_stop(int unit, std::initializer_list<ReadItem> items, Where where) {
  Connection& c = connection_to_read(unit, where);
  detail::read_free_form(c, std::span<const ReadItem>(items.begin(), items.size()), false, where);
}

namespace {

// The unit number a text read names in its error stop: no unit can have it.
constexpr int kNoUnit = -1;

ReadOutcome read_text(std::string_view text, std::string_view name, std::initializer_list<ReadItem> items,
                      bool has_end_branch, Where where) {
  detail::find_unit(kConsoleInput);  // the standard streams are prepared before any error stop
  std::string record(text);
  record += '\n';
  Connection c(kNoUnit, std::string(name), record);
  return detail::read_free_form(c, std::span<const ReadItem>(items.begin(), items.size()), has_end_branch,
                                where);
}

}  // namespace

ReadOutcome read_free_from_text(std::string_view text, std::string_view name,
                                std::initializer_list<ReadItem> items, Where where) {
  return read_text(text, name, items, true, where);
}

void read_free_from_text_or_stop(std::string_view text, std::string_view name,
                                 std::initializer_list<ReadItem> items, Where where) {
  static_cast<void>(read_text(text, name, items, false, where));
}

ReadOutcome read_line(int unit, FixedText<255>& line, Where where) {
  return detail::read_one_line(connection_to_read(unit, where), line, where);
}

void write_free(int unit, std::initializer_list<WriteItem> items, Where where) {
  Connection& c = connection_to_write(unit, where);
  const std::span<const WriteItem> list(items.begin(), items.size());
  const Status written = c.write_statement(
      [&](std::string& out) { stop_on_failure(c, append_free_form(list, out), where); }, Advance::yes, where);
  stop_on_failure(c, written, where);
}

void write_formatted(int unit, const FieldFormat& format, std::initializer_list<WriteItem> items,
                     Advance advance, Where where) {
  detail::write_formatted_items(unit, format, std::span<const WriteItem>(items.begin(), items.size()),
                                advance, where);
}

void detail::write_formatted_items(int unit, const FieldFormat& format, std::span<const WriteItem> items,
                                   Advance advance, Where where) {
  Connection& c = connection_to_write(unit, where);
  const Status written = c.write_statement(
      [&](std::string& out) { stop_on_failure(c, append_field_format(format, items, advance, out), where); },
      advance, where);
  stop_on_failure(c, written, where);
}

void detail::write_laid_out(int unit, AppendStatement append, std::span<const WriteItem> items,
                            Advance advance, Where where) {
  Connection& c = connection_to_write(unit, where);
  const Status written = c.write_statement(
      [&](std::string& out) { stop_on_failure(c, append(items, advance, out), where); }, advance, where);
  stop_on_failure(c, written, where);
}

bool execute_command_line(std::string_view command, Where where) {
  detail::flush_every_unit(where);
  detail::names_may_have_moved();  // the command may delete, copy or rename files
  return platform::run_command(command);
}

Status delete_file(std::string_view name) {
  detail::find_unit(kConsoleInput);  // the standard streams are connected before any file is touched
  const std::string_view trimmed = trim(name);
  if (trimmed.empty() || trimmed.size() > kLongestName) {
    return Failure{"cannot remove a file whose name is empty or longer than 258 characters"};
  }
  if (const Connection* holder = detail::find_same_file(platform::identify(trimmed), trimmed, -1)) {
    return Failure{"cannot remove a file connected to unit " + std::to_string(holder->unit())};
  }
  detail::names_may_have_moved();  // a name known to denote a file may denote none now
  return platform::remove_file(trimmed);
}

void change_directory(std::string_view directory) {
  detail::find_unit(kConsoleInput);  // the standard streams are prepared before any service
  detail::names_may_have_moved();    // a relative name may now denote another file
  platform::change_directory(trim(directory));
}

void get_current_directory(FixedText<255>& directory) {
  detail::find_unit(kConsoleInput);
  directory = "";
  const std::optional<std::string> path = platform::current_directory();
  if (path && path->size() <= FixedText<255>::length) directory = *path;
}

void pause(std::string_view text) {
  detail::find_unit(kConsoleInput);
  std::string prompt = "PAUSE ";
  prompt += text;
  prompt += "\nTo resume execution, type go.  Other input will terminate the job.\n";
  // Standard error is the layer's last resort: a refused message has nobody
  // left to go to.
  static_cast<void>(platform::write_stream(platform::Stream::error, prompt.data(), prompt.size()));

  // At most the first three characters of the line: g, o and the line end
  // (LF, or CR LF where the console passes the CR on).
  const int first = platform::read_input_byte();
  const int second = first == 'g' ? platform::read_input_byte() : -1;
  int third = second == 'o' ? platform::read_input_byte() : -1;
  if (third == '\r') third = platform::read_input_byte();
  if (first == 'g' && second == 'o' && third == '\n') {
    static_cast<void>(platform::write_stream(platform::Stream::error, "RESUMED\n", 8));
    return;
  }
  detail::end_run(0);
}

void write_diagnostic_line(std::string_view text) {
  detail::find_unit(kConsoleInput);  // the standard streams are prepared before any message
  std::string line(text);
  line += platform::text_line_end();
  static_cast<void>(platform::write_stream(platform::Stream::error, line.data(), line.size()));
}

void end_program(int status) { detail::end_run(status); }

}  // namespace recordio
