#include "recordio/unit_table.h"

#include <cstdlib>
#include <utility>
#include <vector>

#include "recordio/error_stop.h"
#include "recordio/fixed_text.h"

namespace recordio::detail {

namespace {

bool in_exit_hook = false;

// Counts the events after which a name may denote another file (see
// names_may_have_moved); a connection remembers the count at which its name
// was last found to denote its file.
std::uint64_t name_epoch = 1;

bool is_direct(int unit) { return unit >= 0 && unit < kDirectUnits; }

void remember(Connection* connection) {
  if (is_direct(connection->unit())) direct_units[connection->unit()] = connection;
}

void close_at_program_end();

// Few units are ever connected at once: a short list searched from the front
// beats any map, and the console units come first.
std::vector<std::unique_ptr<Connection>>& units() {
  static std::vector<std::unique_ptr<Connection>>* const table = [] {
    platform::connect_closed_standard_streams();
    platform::prepare_standard_streams();
    auto* list = new std::vector<std::unique_ptr<Connection>>;
    list->push_back(std::make_unique<Connection>(5, Device::standard_input, "stdin"));
    list->push_back(std::make_unique<Connection>(6, Device::standard_output, "stdout"));
    list->push_back(std::make_unique<Connection>(0, Device::standard_error, "stderr"));
    for (auto& c : *list) remember(c.get());
    std::atexit(close_at_program_end);
    return list;
  }();  // never destroyed: the end-of-program hook may still need it
  return *table;
}

std::size_t index_of(int unit) {
  auto& list = units();
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i]->unit() == unit) return i;
  }
  return list.size();
}

// Closes the file of the unit at `index` and forgets the unit (after its
// output has been finished); console units stay connected.
void disconnect_at(std::size_t index) {
  auto& list = units();
  if (list[index]->device() != Device::file) return;
  list[index]->close_file();
  if (is_direct(list[index]->unit())) direct_units[list[index]->unit()] = nullptr;
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
}

// Finishes every unit's output; a refused write is the error stop, reported
// at the unit's last write statement.
void close_every_unit_at_end() {
  auto& list = units();
  std::size_t i = 0;
  while (i < list.size()) {
    Connection& c = *list[i];
    const Status finished = c.finish_output();
    if (!finished.ok()) error_stop(c.unit(), &c, finished.error(), c.last_write());
    const Status cut = c.cut_to_written();
    if (!cut.ok()) error_stop(c.unit(), &c, cut.error(), c.last_write());
    if (c.device() == Device::file) {
      disconnect_at(i);
    } else {
      ++i;
    }
  }
}

void close_at_program_end() {
  // main has returned: its status stands unless a refused write turns the
  // end into the error stop.
  in_exit_hook = true;
  close_every_unit_at_end();
}

}  // namespace

Connection* direct_units[kDirectUnits] = {};

Connection* find_unit_searching(int unit) {
  if (is_direct(unit)) {
    if (Connection* c = direct_units[unit]) return c;
    units();  // the console units are connected at the first use
    return direct_units[unit];
  }
  auto& list = units();
  const std::size_t i = index_of(unit);
  return i < list.size() ? list[i].get() : nullptr;
}

bool is_same_file(const Connection& c, const std::optional<platform::FileIdentity>& identity,
                  std::string_view trimmed_name) {
  if (c.device() != Device::file) return false;
  if (identity && c.identity()) return *identity == *c.identity();
  return trim(c.name()) == trimmed_name;
}

Connection* find_same_file(const std::optional<platform::FileIdentity>& identity,
                           std::string_view trimmed_name, int except) {
  for (auto& c : units()) {
    if (c->unit() != except && is_same_file(*c, identity, trimmed_name)) return c.get();
  }
  return nullptr;
}

bool still_same_file(const Connection& c, std::string_view trimmed_name) {
  return c.device() == Device::file && c.name_confirmed_in() == name_epoch && trim(c.name()) == trimmed_name;
}

void confirm_same_file(Connection& c, std::string_view trimmed_name) {
  if (trim(c.name()) == trimmed_name) c.confirm_name(name_epoch);
}

void names_may_have_moved() { ++name_epoch; }

void add_unit(std::unique_ptr<Connection> connection) {
  connection->confirm_name(name_epoch);  // its name was looked up by the open just now
  remember(connection.get());
  units().push_back(std::move(connection));
}

void close_unit(int unit, std::source_location where) {
  const std::size_t i = index_of(unit);
  if (i == units().size()) return;
  Connection& c = *units()[i];
  const Status finished = c.finish_output();
  if (!finished.ok()) error_stop(unit, &c, finished.error(), where);
  const Status cut = c.cut_to_written();
  if (!cut.ok()) error_stop(unit, &c, cut.error(), where);
  disconnect_at(i);
}

void flush_every_unit(std::source_location where) {
  for (auto& c : units()) {
    const Status flushed = c->flush();
    if (!flushed.ok()) error_stop(c->unit(), c.get(), flushed.error(), where);
    // A command reads of a file rewritten in place what a replace would
    // have left: no old bytes after the new ones.
    const Status cut = c->cut_to_written();
    if (!cut.ok()) error_stop(c->unit(), c.get(), cut.error(), where);
    c->forget_length_on_disk();  // the command may change the file
  }
}

void end_run(int status) {
  close_every_unit_at_end();
  exit_process(status);
}

void close_every_unit_quietly() {
  auto& list = units();
  std::size_t i = 0;
  while (i < list.size()) {
    static_cast<void>(list[i]->finish_output());
    static_cast<void>(list[i]->cut_to_written());
    if (list[i]->device() == Device::file) {
      disconnect_at(i);
    } else {
      ++i;
    }
  }
}

void exit_process(int status) {
  if (in_exit_hook) std::_Exit(status);
  std::exit(status);
}

std::string_view name_for_messages(const Connection* c) {
  if (c == nullptr) return {};
  return c->device() == Device::file ? trim(c->name()) : std::string_view(c->name());
}

}  // namespace recordio::detail
