// The connected units and the end of the program.
//
// The first use connects units 0, 5 and 6 to the standard streams, prepares
// those streams, and registers a hook so that a normal return from main also
// closes every unit: buffered output is never lost.
#ifndef VELMOR_RECORDIO_UNIT_TABLE_H_
#define VELMOR_RECORDIO_UNIT_TABLE_H_

#include <memory>
#include <source_location>
#include <string>
#include <string_view>

#include "recordio/connection.h"

namespace recordio::detail {

// The connections of the small unit numbers, where every statement looks its
// unit up: one load instead of a search. Kept by the unit table.
inline constexpr int kDirectUnits = 64;
extern Connection* direct_units[kDirectUnits];

// The connection of `unit` by a search (and the first use of the table).
Connection* find_unit_searching(int unit);

// The connection of `unit`, or nullptr when the unit is not connected.
inline Connection* find_unit(int unit) {
  if (unit >= 0 && unit < kDirectUnits && direct_units[unit] != nullptr) return direct_units[unit];
  return find_unit_searching(unit);
}

// A file connection (other than on `except`) to the same file: equal file
// identities, or equal names without trailing blanks where either side has
// no identity. nullptr when there is none.
Connection* find_same_file(const std::optional<platform::FileIdentity>& identity,
                           std::string_view trimmed_name, int except);

// Whether `connection` is to the file given by `identity` and `trimmed_name`,
// by the same rule as find_same_file.
bool is_same_file(const Connection& connection, const std::optional<platform::FileIdentity>& identity,
                  std::string_view trimmed_name);

// Whether `connection`, a file unit, was last found to be the file that
// `trimmed_name` denotes with nothing run since that could change what a
// name denotes (a shell command, a change of directory): then it still is,
// and no system call is needed to know it.
bool still_same_file(const Connection& connection, std::string_view trimmed_name);

// Records that `connection` has just been found to be the file that
// `trimmed_name` denotes.
void confirm_same_file(Connection& connection, std::string_view trimmed_name);

// Something ran that may have moved files or the current directory: every
// name has to be looked up in the system again.
void names_may_have_moved();

// Connects a new file unit (the unit must not be connected).
void add_unit(std::unique_ptr<Connection> connection);

// Closes `unit` as a close statement does: an open record of a file unit is
// ended with CR LF, the buffer is written out, the file is closed and the unit
// becomes unconnected. The console units only write out their buffer and stay
// connected to their streams. A refused write is the error stop, reported at
// `where`. Nothing happens for a unit that is not connected.
void close_unit(int unit, std::source_location where);

// Writes out the buffer of every connected unit (before a shell command).
// A refused write is the error stop, reported at `where`.
void flush_every_unit(std::source_location where);

// Closes every unit and ends the program with `status`. A refused write on
// the way turns the end into the error stop (status 2), reported at the
// unit's last write statement.
[[noreturn]] void end_run(int status);

// Closes every unit, ignoring refused writes: the error stop's way out.
void close_every_unit_quietly();

// Ends the process with `status` (from inside the end-of-program hook without
// running that hook again).
[[noreturn]] void exit_process(int status);

// The unit's file name for messages: "stdin", "stdout", "stderr", the file's
// name without trailing blanks, or "" for an unconnected unit.
std::string_view name_for_messages(const Connection* connection);

}  // namespace recordio::detail

#endif  // VELMOR_RECORDIO_UNIT_TABLE_H_
