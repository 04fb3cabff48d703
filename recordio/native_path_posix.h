// How the tool's Windows names become POSIX names.
//
// The tool builds its names and commands the Windows way: backslashes between
// the parts, and sometimes a blank or a dot at the end of a part (the delete
// command names "...\SR Module\SR.IN " with a blank before its closing quote).
// Windows ignores trailing blanks and dots of every name part, so such a name
// still denotes the file. On POSIX both a blank and a dot are ordinary name
// bytes; the mapping here gives the name that Windows would have used:
//
//   "D:\SRIM\SR Module\SR.IN "   ->  "D:/SRIM/SR Module/SR.IN"
//   "/srim\SR Module\"           ->  "/srim/SR Module/"
//   "OUT_Velmor\Out_Velmor.txt"  ->  "OUT_Velmor/Out_Velmor.txt"
//   "a\..\b. \c"                 ->  "a/../b/c"
//   "a\...\b"                    ->  "a/./b"
//   ".. "                        ->  ".."
//
// Rules, part by part (parts are the pieces between separators):
// - every backslash becomes "/"; an existing "/" stays a separator;
// - "." and ".." (also when followed by blanks) are kept as they are: they
//   name this folder and the parent folder;
// - any other part loses its trailing blanks and dots (together, in any
//   order: "b. ." becomes "b");
// - a part that loses everything that way (such as "...", " ." or " ") names
//   the folder it stands in, so it becomes "." rather than disappearing;
//   dropping it instead would turn "...\b" into the absolute name "/b";
// - empty parts (a leading "/", a doubled or trailing separator) stay empty,
//   so absolute names stay absolute and a trailing separator stays.
// Leading and inner blanks stay; no other byte is changed (a drive letter
// such as "D:" is an ordinary folder name here).
#ifndef VELMOR_RECORDIO_NATIVE_PATH_POSIX_H_
#define VELMOR_RECORDIO_NATIVE_PATH_POSIX_H_

#include <string>
#include <string_view>

namespace recordio::posix {

// The POSIX name for the tool's name `name`, by the rules above. The empty
// name stays empty (and so names no file).
std::string native_path(std::string_view name);

// The last part of a POSIX name: "a/b/SR.IN" gives "SR.IN", "SR.IN" gives
// itself, "a/b/" gives "".
std::string_view last_name_part(std::string_view native);

}  // namespace recordio::posix

#endif  // VELMOR_RECORDIO_NATIVE_PATH_POSIX_H_
