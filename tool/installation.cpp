#include "tool/installation.h"

namespace velmor {

namespace {

using recordio::concat;

// `joined` held in 255 characters; whole while no more than its last
// `closing` characters are cut.
HeldCommand hold(const std::string& joined, std::size_t closing) {
  HeldCommand command;
  command.text = joined;
  command.whole = joined.size() - closing <= command.text.length;
  return command;
}

}  // namespace

std::string module_folder(const Installation& installation) {
  return concat({installation.srim_folder.trimmed(), "\\SR Module"});
}

std::string user_deck_name(const Installation& installation) {
  return concat({installation.srim_folder.trimmed(), "\\SR.IN"});
}

std::string module_deck_name(const Installation& installation) {
  return concat({installation.srim_folder.trimmed(), "\\SR Module", "\\SR.IN"});
}

std::string run_log_name(const Installation& installation) {
  return concat({installation.working_folder.trimmed(), "\\OUT_Velmor\\Out_Velmor.txt"});
}

bool is_safe_folder_name(std::string_view folder) {
  return folder.find_first_of("\"%") == std::string_view::npos;
}

ModuleFolderCommands module_folder_commands(std::string_view srim) {
  ModuleFolderCommands commands;
  // The blank and the quote after SR.IN may be lost.
  commands.delete_command = hold(concat({"Del \"", srim, "\\SR Module", "\\SR.IN \""}), 2);
  // The backslash and the quote after SR Module may be lost.
  commands.copy_command = hold(concat({"Copy \"", srim, "\\SR.IN\"  \"", srim, "\\SR Module", "\\\""}), 2);
  return commands;
}

}  // namespace velmor
