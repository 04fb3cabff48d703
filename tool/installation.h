// The SRIM installation the run works in, and the names the run derives
// from it: the deck in the module folder, the module folder itself, the run
// log under the working folder, and the two commands that put the user's
// deck into the module folder.
//
// Folder names are fixed 255-character texts, as SRIM_Path.txt and the
// current directory give them; every name built here uses them trimmed, so
// trailing blanks never reach a command or a file name, inner ones do.
#ifndef VELMOR_TOOL_INSTALLATION_H_
#define VELMOR_TOOL_INSTALLATION_H_

#include <string>
#include <string_view>

#include "recordio/fixed_text.h"

namespace velmor {

using recordio::FixedText;

struct Installation {
  // The SRIM installation folder: the first item of SRIM_Path.txt.
  FixedText<255> srim_folder;
  // The current directory when the run started (all blanks when it could
  // not be had): the run log lives below it.
  FixedText<255> working_folder;
};

// srim_folder + "\SR Module", where SRModule.exe runs.
//   "D:\SRIM" -> "D:\SRIM\SR Module"
std::string module_folder(const Installation& installation);

// The user's deck, which the copy command puts into the module folder:
//   "D:\SRIM" -> "D:\SRIM\SR.IN"
std::string user_deck_name(const Installation& installation);

// The deck the module reads: "D:\SRIM" -> "D:\SRIM\SR Module\SR.IN".
std::string module_deck_name(const Installation& installation);

// working_folder + "\OUT_Velmor\Out_Velmor.txt".
std::string run_log_name(const Installation& installation);

// Whether a folder name can stand inside the double quotes of a command. A
// command interpreter takes a double quote in it as the end of the quoted
// name, so the rest of SRIM_Path.txt would become part of the delete and
// copy commands; no Windows folder name holds one. The Windows command
// interpreter replaces %NAME% by the environment variable NAME even inside
// double quotes, and no escape stops it on a command line, so a percent sign
// could make the commands delete and copy in another folder.
//   "D:\SRIM 2013" -> true    "D:\SRIM" & Del "x" -> false    "D:\SRIM %OS%" -> false
bool is_safe_folder_name(std::string_view folder);

// A shell command as the run holds it: cut or blank-padded to 255
// characters. `whole` is false when the cut reaches into the name of the
// file the command acts on: then the command must not run, since a copy cut
// there would write the deck to a shorter name, another file or a folder
// outside the installation, and a delete would remove another file. Only the
// closing characters after that name (quotes, blanks, a backslash) may be
// lost.
struct HeldCommand {
  FixedText<255> text;
  bool whole = true;
};

// The commands that replace the module folder's deck by the installation
// folder's, for the srim folder `srim` (trimmed), with n = srim.size():
//   delete_command: Del "<srim>\SR Module\SR.IN "      n + 23 characters
//   copy_command:   Copy "<srim>\SR.IN"  "<srim>\SR Module\"   2n + 28
// A folder of 114 characters gives a copy of 256 characters, cut to 255: it
// loses its closing quote and still runs. One of 115 characters gives
// "...\SR Modul" at the cut: it does not run.
struct ModuleFolderCommands {
  HeldCommand delete_command;
  HeldCommand copy_command;
};
ModuleFolderCommands module_folder_commands(std::string_view srim);

}  // namespace velmor

#endif  // VELMOR_TOOL_INSTALLATION_H_
