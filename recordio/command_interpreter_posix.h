// The small command interpreter behind the shell command on POSIX systems.
//
// The tool hands its commands to the Windows command interpreter. On POSIX
// the text never goes to /bin/sh: no word of it can start another command,
// expand a variable or redirect a stream. Instead this interpreter
// understands the few commands the tool sends and behaves for them as the
// Windows command interpreter does:
//
//   Del "D:\SRIM\SR Module\SR.IN "          (then blanks up to 255 characters)
//   Copy "D:\SRIM\SR.IN"  "D:\SRIM\SR Module\"
//   CLS
//   SRModule.exe
//
// Names inside commands are the tool's Windows names; they are mapped with
// native_path (native_path_posix.h) before the file system sees them.
//
// Messages are the Windows interpreter's own texts, and their lines end with
// CR LF as they do there, so a run on POSIX leaves the same console bytes as a
// run on Windows. Messages that report a failure go to standard error, the
// copy count goes to standard output. Nothing is ever reported to the caller:
// a command that fails prints its message and returns.
#ifndef VELMOR_RECORDIO_COMMAND_INTERPRETER_POSIX_H_
#define VELMOR_RECORDIO_COMMAND_INTERPRETER_POSIX_H_

#include <string>
#include <string_view>
#include <vector>

namespace recordio::posix {

// The words of a command text, split as the Windows interpreter splits them.
// Trailing blanks of the text are dropped first. Words are separated by
// blanks and TABs. A double quote starts a quoted part that runs to the next
// double quote or, when none follows, to the end of the text; blanks inside
// it belong to the word, and the quotes themselves are not part of it. A
// word may mix quoted and unquoted parts. Backslashes are ordinary bytes.
//
//   text                            words
//   Del "a b\SR.IN "   (+ blanks)   [Del] [a b\SR.IN ]
//   Copy "x"  "y\"                  [Copy] [x] [y\]
//   a"b c"d e                       [ab cd] [e]
//   Del "a b  (no closing quote)    [Del] [a b]
//   prog ""                         [prog] []
std::vector<std::string> command_words(std::string_view command);

// Runs `command` (its whole text, trailing blanks included) and waits for its
// end. The first word chooses what happens; the verbs are compared without
// regard to case:
//
// - Del <file>...: removes each file. A missing file prints
//   "Could Not Find <name>" (the name as written in the command, backslashes
//   kept, trailing blanks dropped) on standard error and is no error. A
//   folder is never removed, nor anything in it: it prints
//   "<name> is a folder: Del removes files only." instead. A file the system
//   does not let go prints the name and then "Access is denied." (or the
//   system's text for other failures).
//   Del without a name prints "The syntax of the command is incorrect.".
//
// - Copy <source> [<destination>]: copies the bytes of one file. A
//   destination that ends with a backslash or slash, or that is a folder,
//   receives the file under the source's own name; a missing destination
//   means the current folder. An existing file is replaced without asking.
//   Success prints "        1 file(s) copied." (8 blanks) on standard output.
//   Failure prints its reason on standard error, then
//   "        0 file(s) copied." on standard output:
//     missing source             "The system cannot find the file specified."
//     missing destination folder "The system cannot find the path specified."
//     source and destination are one file
//                                "The file cannot be copied onto itself."
//     access refused             "Access is denied."
//     source is a folder         "<name> is a folder: Copy copies one file only."
//     other                      the system's text for the error
//   The file onto itself is refused before anything is opened for writing,
//   so it keeps its bytes. A copy broken off by a write or read error removes
//   the incomplete destination. More than two names, or none, print
//   "The syntax of the command is incorrect.".
//
// - CLS: when standard output is a terminal, cursor home and clear screen
//   (ESC "[H" ESC "[2J"); otherwise one form feed byte (0x0C), which is what
//   the Windows interpreter leaves in a redirected stream.
//
// - anything else: the first word names a program, the other words are its
//   arguments. A name without a slash or backslash is looked for in the
//   current folder first, then in each folder of PATH; a name with one is
//   taken as it is (relative to the current folder). A file that begins with
//   the bytes "MZ" is a Windows program and runs through wine ("wine" on
//   PATH, else /usr/lib/wine/wine64) with the program's name as the first
//   argument; any other file must be executable and runs directly. A
//   program run through wine gets WINEDEBUG=-all in its environment unless
//   the user has set WINEDEBUG: wine's own diagnostics would otherwise land
//   in the console between the tool's records. The program shares standard
//   input, output and error, and the interpreter waits for its end; its exit
//   status is not looked at. When there is no such program, or it cannot be
//   started, the interpreter prints
//     '<name>' is not recognized as an internal or external command,
//     operable program or batch file.
//   on standard error.
//
// An empty or all-blank command does nothing.
//
// Returns false when the command named a program that could not be started
// (the message above was printed), true for every other command, whatever
// its outcome.
bool interpret_command(std::string_view command);

}  // namespace recordio::posix

#endif  // VELMOR_RECORDIO_COMMAND_INTERPRETER_POSIX_H_
