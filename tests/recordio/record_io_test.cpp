// Open and close, the moments at which written records reach the disk, the
// services (shell command, directories, pause) and the console input that
// unit 5 and the pause share.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "recordio/fixed_text.h"
#include "recordio/record_io.h"
#include "recordio/write_statement.h"
#include "tests/recordio/temp_folder.h"

namespace recordio {
namespace {

using testing_support::exactly;
using testing_support::read_file;
using testing_support::TempFolder;
using testing_support::write_file;

// Both units are used only for files here, so a test can hold a file on kOtherUnit and then try
// the same file on kUnit.
constexpr int kUnit = 30;
constexpr int kOtherUnit = 31;

// --- open ---

struct StatusCase {
  // The status word exactly as open receives it, with its case and blanks.
  const char* status;
  // When true, the test writes "data\r\n" to the file before the open.
  bool file_exists;
  // Whether open must return connected rather than error for this word and file state.
  bool connects;
  const char* content_after;  // the file's bytes after open and close; nullptr: no file
};

// gtest calls this to show a failing parameter, e.g. as "old" on a missing file, instead of raw
// bytes.
void PrintTo(const StatusCase& c, std::ostream* os) {
  *os << '"' << c.status << (c.file_exists ? "\" on an existing file" : "\" on a missing file");
}

// The rows show that case and trailing blanks don't matter but a leading blank does. Replace
// empties an existing file or creates a missing one. New refuses an existing file. Unknown keeps
// an existing file and creates a missing one. Scratch, append and the empty word fail. A failed
// old on a missing file must leave no file behind.
const StatusCase kStatuses[] = {
    {"old", true, true, "data\r\n"},     {"OLD", true, true, "data\r\n"},
    {"Old   ", true, true, "data\r\n"},  {"old", false, false, nullptr},
    {"OLD", false, false, nullptr},      {"replace", true, true, ""},
    {"Replace", true, true, ""},         {"REPLACE ", false, true, ""},
    {"new", true, false, "data\r\n"},    {"new", false, true, ""},
    {"unknown", true, true, "data\r\n"}, {"unknown", false, true, ""},
    {" old", true, false, "data\r\n"},   {"append", true, false, "data\r\n"},
    {"scratch", false, false, nullptr},  {"", true, false, "data\r\n"},
};

// Fixture through which each kStatuses row becomes its own test.
class OpenStatus : public ::testing::TestWithParam<StatusCase> {};

// Each row goes through the same steps: optional file, open under captured stderr, close, then a
// check on existence and bytes.
TEST_P(OpenStatus, ConnectsAndLeavesFile) {
  const StatusCase& c = GetParam();
  TempFolder folder;
  const std::string file = folder.name("file.txt");
  if (c.file_exists) write_file(file, "data\r\n");
  ::testing::internal::CaptureStderr();
  const OpenOutcome outcome = open(kUnit, file, c.status);
  // Failures are reported only through the outcome and last_open_failure, never printed by open
  // itself.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");  // an open prints nothing
  EXPECT_EQ(outcome, c.connects ? OpenOutcome::connected : OpenOutcome::error);
  // The close runs after failed opens too; closing an unconnected unit is shown below to be no
  // error.
  close(kUnit);
  // A null content_after means the file must not exist after the close, so a failed open creates
  // nothing.
  EXPECT_EQ(std::filesystem::exists(file), c.content_after != nullptr);
  if (c.content_after != nullptr) {
    EXPECT_EQ(read_file(file), c.content_after);
  }
}

// One test per row; PrintTo supplies the readable parameter in failure messages.
INSTANTIATE_TEST_SUITE_P(Words, OpenStatus, ::testing::ValuesIn(kStatuses));

// Every open here must fail, and none may create f.txt or the missing folder.
TEST(Open, FailuresTakeTheErrorBranch) {
  TempFolder folder;
  std::filesystem::create_directory(folder.path() / "folder");
  // A folder in place of a file fails whether the status would read it or replace it.
  EXPECT_EQ(open(kUnit, folder.name("folder"), "old"), OpenOutcome::error);
  EXPECT_EQ(open(kUnit, folder.name("folder"), "replace"), OpenOutcome::error);
  // Replace creates a file but not the folders above it.
  EXPECT_EQ(open(kUnit, folder.name("missing/file.txt"), "replace"), OpenOutcome::error);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "missing"));
  EXPECT_EQ(open(kUnit, "", "replace"), OpenOutcome::error);
  // A name of only blanks counts as empty, since trailing blanks are removed.
  EXPECT_EQ(open(kUnit, "     ", "replace"), OpenOutcome::error);
  // A negative unit number is refused.
  EXPECT_EQ(open(-1, folder.name("f.txt"), "replace"), OpenOutcome::error);
  // The console units stay with the standard streams.
  EXPECT_EQ(open(kConsoleOutput, folder.name("f.txt"), "replace"), OpenOutcome::error);
  // Unit 5 is the console input unit, as the error messages further down show.
  EXPECT_EQ(open(kConsoleInput, folder.name("f.txt"), "replace"), OpenOutcome::error);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "f.txt"));
}

// Why an open failed, for the caller's message; the open itself prints
// nothing, and an open that connects the unit forgets the failure.
TEST(Open, LastFailureSaysWhy) {
  TempFolder folder;
  std::filesystem::create_directory(folder.path() / "folder");
  write_file(folder.name("held.txt"), "x");
  // The hard link gives the held file a second name, so the check on another unit must go by file
  // identity and not by spelling.
  std::filesystem::create_hard_link(folder.path() / "held.txt", folder.path() / "another name of held.txt");
  write_file(folder.name("there.txt"), "x");
  // kOtherUnit holds held.txt for the whole loop, so both of its names meet open_on_another_unit.
  ASSERT_EQ(open(kOtherUnit, folder.name("held.txt"), "old"), OpenOutcome::connected);
  struct Case {
    std::string name;
    const char* status;
    OpenFailureKind kind;
    // Empty for every kind other than folder_missing.
    std::string missing_folder;
  };
  // One row per failure kind. For the deeper missing path, only the outermost missing folder is
  // reported.
  const Case cases[] = {
      {folder.name("absent.txt"), "old", OpenFailureKind::file_missing, ""},
      // The outermost missing folder, as the beginning of the name given.
      {folder.name("missing/deeper/f.txt"), "replace", OpenFailureKind::folder_missing,
       folder.name("missing")},
      {folder.name("missing/f.txt"), "old", OpenFailureKind::folder_missing, folder.name("missing")},
      {folder.name("folder"), "old", OpenFailureKind::is_folder, ""},
      {folder.name("held.txt"), "old", OpenFailureKind::open_on_another_unit, ""},
      {folder.name("another name of held.txt"), "old", OpenFailureKind::open_on_another_unit, ""},
      {folder.name("there.txt"), "new", OpenFailureKind::file_exists, ""},
      {folder.name("f.txt"), "scratch", OpenFailureKind::status_not_known, ""},
      {"   ", "replace", OpenFailureKind::name_not_usable, ""},
  };
  // Every row fails on the same kUnit, so each failure record replaces the one before it.
  for (const Case& c : cases) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(open(kUnit, c.name, c.status), OpenOutcome::error) << c.name;
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << c.name;
    const OpenFailure failure = last_open_failure(kUnit);
    EXPECT_EQ(failure.kind, c.kind) << c.name;
    EXPECT_EQ(failure.missing_folder, c.missing_folder) << c.name;
    // Each kind carries a non-empty system_text, the status and name failures included.
    EXPECT_NE(failure.system_text, "") << c.name;
  }
  EXPECT_EQ(last_open_failure(kUnit + 1).kind, OpenFailureKind::none);  // never opened
  // kOtherUnit connected without failure, so it keeps no failure record.
  EXPECT_EQ(last_open_failure(kOtherUnit).kind, OpenFailureKind::none);
  // A successful open on kUnit drops the failure left by the last row.
  ASSERT_EQ(open(kUnit, folder.name("there.txt"), "old"), OpenOutcome::connected);
  EXPECT_EQ(last_open_failure(kUnit).kind, OpenFailureKind::none);
  close(kUnit);
  close(kOtherUnit);
}

TEST(Open, NameLengthLimitAndTrailingBlanks) {
  TempFolder folder;
  // "./" steps pad the name to any length and still denote the same folder.
  std::string at_limit = folder.name("");
  while (at_limit.size() + 2 <= 258 - 5) at_limit += "./";
  // The loop adds "./" while the name stays within 253, so it ends at 252 or 253. One "_" fills
  // the odd case. Example: a 40-byte folder name takes 106 steps to reach 252, then "_" gives 253,
  // and "f.txt" gives 258.
  if (at_limit.size() < 258 - 5) at_limit += "_";
  at_limit += "f.txt";
  ASSERT_EQ(at_limit.size(), 258u);
  // With four trailing blanks the name is 262 bytes long; it still connects, so the blanks are
  // removed before the 258-byte limit is checked.
  EXPECT_EQ(open(kUnit, at_limit + "    ", "replace"), OpenOutcome::connected);
  close(kUnit);
  EXPECT_TRUE(std::filesystem::exists(at_limit));

  // Dropping "f.txt" (5 bytes) and adding "_f.txt" (6 bytes) makes the name one byte over the
  // limit.
  const std::string too_long = at_limit.substr(0, at_limit.size() - 5) + "_f.txt";
  ASSERT_EQ(too_long.size(), 259u);
  // A 259-byte name is refused.
  EXPECT_EQ(open(kUnit, too_long, "replace"), OpenOutcome::error);

  // Inner blanks stay, trailing blanks go.
  EXPECT_EQ(open(kUnit, folder.name("a file.txt") + "  ", "replace"), OpenOutcome::connected);
  close(kUnit);
  // The inner blank stayed part of the file name.
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "a file.txt"));
}

TEST(Open, SameFileOnAnotherUnitIsRefusedAndNeverCut) {
  TempFolder folder;
  const std::string file = folder.name("log.txt");
  write_file(file, "keep\r\n");
  ASSERT_EQ(open(kUnit, file, "old"), OpenOutcome::connected);
  // Replace on a second unit is refused before anything is cut, as the unchanged bytes show.
  EXPECT_EQ(open(kOtherUnit, file, "replace"), OpenOutcome::error);
  EXPECT_EQ(open(kOtherUnit, file, "old"), OpenOutcome::error);
  EXPECT_EQ(read_file(file), "keep\r\n");
  // The same file by another name.
  EXPECT_EQ(open(kOtherUnit, folder.name(".") + "/log.txt", "old"), OpenOutcome::error);
  // Once kUnit lets the file go, another unit may connect it.
  close(kUnit);
  EXPECT_EQ(open(kOtherUnit, file, "old"), OpenOutcome::connected);
  close(kOtherUnit);
}

// A file rewritten in place ends as a replace would leave it: the new bytes
// and nothing of the old ones after them, whether the old file was longer,
// shorter or missing, at the close and on every way out.
TEST(OpenToRewrite, LeavesExactlyTheRecordsWritten) {
  TempFolder folder;
  // "(A)" writes one text item as the whole record.
  constexpr FieldFormat kText{"(A)"};
  struct Case {
    // Bytes put in the file before the open.
    const char* before;  // nullptr: no file
    // Bytes the file must hold after the close, each record ending in "\r\n".
    const char* written;
  };
  // The rows cover old files that are longer, shorter, missing, non-empty with nothing written,
  // and of the same length.
  const Case cases[] = {
      {"a much longer old deck that goes on\r\nand on\r\n", "new\r\n"},
      {"old\r\n", "new and longer\r\n"},
      {nullptr, "new\r\n"},
      {"old bytes\r\n", ""},
      {"old\r\n", "new\r\n"},  // as long as before: nothing to cut
  };
  const std::string file = folder.name("SR.IN");
  for (const Case& c : cases) {
    // Each row starts from its own before state, not from the previous row's result.
    std::filesystem::remove(file);
    if (c.before != nullptr) write_file(file, c.before);
    ASSERT_EQ(open_to_rewrite(kUnit, file), OpenOutcome::connected);
    std::string_view written = c.written;
    // The trailing "\r\n" is stripped, since an advancing write adds it back. Example: "new\r\n"
    // is written as "new". An empty row writes nothing at all.
    if (!written.empty()) write_formatted(kUnit, kText, {written.substr(0, written.size() - 2)});
    close(kUnit);
    EXPECT_EQ(read_file(file), c.written) << (c.before ? c.before : "(no file)");
  }
  // An open record is ended at the close, then the rest is cut.
  write_file(file, "0123456789012345678901234567890123456789\r\n");
  // The old content is 42 bytes, longer than anything written next.
  ASSERT_EQ(open_to_rewrite(kUnit, file), OpenOutcome::connected);
  write_formatted(kUnit, kText, {"open record"}, Advance::no);
  close(kUnit);
  // The close first ends the open record with "\r\n", then cuts the 42 old bytes down to these 13.
  EXPECT_EQ(read_file(file), "open record\r\n");
  // The end of the program and the error stop close it the same way.
  write_file(file, "0123456789012345678901234567890123456789\r\n");
  // Inside the child, exit code 9 marks a failed open, so it cannot pass for the expected 4. The
  // plain std::exit must still end the record and cut the file.
  EXPECT_EXIT(
      {
        if (open_to_rewrite(kUnit, file) != OpenOutcome::connected) std::exit(9);
        write_formatted(kUnit, kText, {"at the end"});
        std::exit(4);
      },
      ::testing::ExitedWithCode(4), "");
  EXPECT_EQ(read_file(file), "at the end\r\n");
  write_file(file, "0123456789012345678901234567890123456789\r\n");
  // Reading from a unit opened only for writing is the error stop, with status 2. The file must
  // still be cut to the one record.
  EXPECT_EXIT(
      {
        if (open_to_rewrite(kUnit, file) != OpenOutcome::connected) std::exit(9);
        write_formatted(kUnit, kText, {"at the stop"});
        float e = 0;
        read_free_or_stop(kUnit, {e});
        std::exit(8);
      },
      ::testing::ExitedWithCode(2), "Cannot read from a unit connected for writing only\n$");
  EXPECT_EQ(read_file(file), "at the stop\r\n");
}

// A command may change the file while it is open: whatever it left, the
// close leaves the file exactly as long as what the unit wrote.
TEST(OpenToRewrite, AFileChangedByACommandIsCutAtTheClose) {
  TempFolder folder;
  const std::string file = folder.name("SR.IN");
  const std::string longer = folder.name("longer.txt");
  constexpr FieldFormat kText{"(A)"};
  write_file(file, "old\r\n");
  // This file is longer than anything the unit writes, so any of its bytes left behind would show
  // in the length.
  write_file(longer, "a file much longer than anything the unit writes\r\n");
  ASSERT_EQ(open_to_rewrite(kUnit, file), OpenOutcome::connected);
  write_formatted(kUnit, kText, {"new"});
  // The quotes keep each full name together as one argument of the command.
  const FixedText<255> command(concat({"Copy \"", longer, "\" \"", file, "\""}));
  // "new\r\n" is written out before the command runs, as the buffering tests below require.
  execute_command_line(command.view());
  write_formatted(kUnit, kText, {"more"});
  close(kUnit);
  const std::string left = read_file(file);
  // 11 is "new\r\n" (5 bytes) plus "more\r\n" (6 bytes). Nothing the command left may go past
  // them.
  EXPECT_EQ(left.size(), 11u) << left;
  // The first five bytes are not checked: the command may have changed them.
  EXPECT_EQ(left.substr(5), "more\r\n");
}

TEST(OpenToRewrite, ACommandSeesNoOldBytes) {
  TempFolder folder;
  const std::string file = folder.name("SR.IN");
  const std::string copy = folder.name("copy.txt");
  constexpr FieldFormat kText{"(A)"};
  // 42 old bytes, so a copy that caught old bytes would be longer than "new\r\n".
  write_file(file, "0123456789012345678901234567890123456789\r\n");
  ASSERT_EQ(open_to_rewrite(kUnit, file), OpenOutcome::connected);
  write_formatted(kUnit, kText, {"new"});
  const FixedText<255> command(concat({"Copy \"", file, "\" \"", copy, "\""}));
  execute_command_line(command.view());
  // The file is already cut to what the unit wrote when the command runs, not only at the close.
  EXPECT_EQ(read_file(copy), "new\r\n");
  write_formatted(kUnit, kText, {"more"});
  close(kUnit);
  EXPECT_EQ(read_file(file), "new\r\nmore\r\n");
}

TEST(OpenToRewrite, FailsWhereReplaceFails) {
  TempFolder folder;
  const std::string file = folder.name("SR.IN");
  write_file(file, "keep\r\n");
  std::filesystem::create_directory(folder.name("folder"));
  EXPECT_EQ(open_to_rewrite(kUnit, folder.name("folder")), OpenOutcome::error);
  EXPECT_EQ(open_to_rewrite(kUnit, folder.name("missing/SR.IN")), OpenOutcome::error);
  EXPECT_EQ(open_to_rewrite(kUnit, "   "), OpenOutcome::error);
  // The console output unit cannot be rewritten to a file, just as open refuses it.
  EXPECT_EQ(open_to_rewrite(kConsoleOutput, file), OpenOutcome::error);
  ASSERT_EQ(open(kOtherUnit, file, "old"), OpenOutcome::connected);
  EXPECT_EQ(open_to_rewrite(kUnit, file), OpenOutcome::error);
  // The refusal records the same failure kind that open would.
  EXPECT_EQ(last_open_failure(kUnit).kind, OpenFailureKind::open_on_another_unit);
  std::filesystem::create_hard_link(file, folder.name("SR.IN by another name"));
  EXPECT_EQ(open_to_rewrite(kUnit, folder.name("SR.IN by another name")), OpenOutcome::error);
  EXPECT_EQ(last_open_failure(kUnit).kind, OpenFailureKind::open_on_another_unit);
  close(kOtherUnit);
  // No refused attempt cut or changed the held file.
  EXPECT_EQ(read_file(file), "keep\r\n");
}

// Opening a connected unit again on its file changes nothing; when the same
// name denotes another file after a change of directory, the unit is closed
// and the other file opened.
TEST(Open, ReopenFollowsWhatTheNameDenotes) {
  TempFolder folder;
  std::filesystem::create_directory(folder.name("a"));
  std::filesystem::create_directory(folder.name("b"));
  write_file(folder.name("a/table.txt"), "1\r\n2\r\n");
  write_file(folder.name("b/table.txt"), "7\r\n");
  // The directory is saved and restored at the end, since change_directory acts on the whole
  // process and on the tests that follow.
  FixedText<255> start;
  get_current_directory(start);
  change_directory(folder.name("a"));
  std::int32_t value = 0;
  ASSERT_EQ(open(kUnit, "table.txt", "old"), OpenOutcome::connected);
  ASSERT_EQ(read_free(kUnit, {value}), ReadOutcome::done);
  EXPECT_EQ(value, 1);
  // The same name still denotes the same file, so the unit stays as it is and the next read gets
  // 2.
  ASSERT_EQ(open(kUnit, "table.txt", "old"), OpenOutcome::connected);
  ASSERT_EQ(read_free(kUnit, {value}), ReadOutcome::done);
  EXPECT_EQ(value, 2);  // went on where it stopped
  change_directory(folder.name("b"));
  // The name now denotes b/table.txt, so the unit is closed and reopened, and reading starts again
  // at 7.
  ASSERT_EQ(open(kUnit, "table.txt", "old"), OpenOutcome::connected);
  ASSERT_EQ(read_free(kUnit, {value}), ReadOutcome::done);
  EXPECT_EQ(value, 7);  // the other folder's table, from its start
  close(kUnit);
  change_directory(start.view());
}

TEST(Open, AnotherFileOnAConnectedUnitClosesTheFirst) {
  TempFolder folder;
  const std::string first = folder.name("first.txt");
  const std::string second = folder.name("second.txt");
  write_file(second, "2\r\n");
  constexpr FieldFormat kText{"(A)"};
  ASSERT_EQ(open(kUnit, first, "replace"), OpenOutcome::connected);
  // This record is left open; the next open on the unit must end it.
  write_formatted(kUnit, kText, {"open record"}, Advance::no);
  // Opening another file on a connected unit closes the first file, ending its open record with
  // "\r\n".
  ASSERT_EQ(open(kUnit, second, "old"), OpenOutcome::connected);
  EXPECT_EQ(read_file(first), "open record\r\n");
  std::int32_t n = 0;
  EXPECT_EQ(read_free(kUnit, {n}), ReadOutcome::done);
  EXPECT_EQ(n, 2);
  // A failed open on a connected unit leaves it unconnected.
  EXPECT_EQ(open(kUnit, folder.name("missing.txt"), "old"), OpenOutcome::error);
  // kOtherUnit can connect second.txt, so the failed open above released it from kUnit.
  EXPECT_EQ(open(kOtherUnit, second, "old"), OpenOutcome::connected);
  close(kOtherUnit);
}

TEST(Open, ReadOnlyFileIsConnectedForReading) {
  TempFolder folder;
  const std::string file = folder.name("SR.IN");
  write_file(file, "7\r\n");
  // The file becomes read-only for every class of user.
  std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                         std::filesystem::perms::others_read);
  // If this user can still append, the refusal cannot be shown. The mode is restored before
  // skipping, as at the end of the test.
  if (std::ofstream(file, std::ios::app).is_open()) {
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
    GTEST_SKIP() << "the file system lets this user write a read-only file";
  }
  // Old on a read-only file still connects, for reading only.
  ASSERT_EQ(open(kUnit, file, "old"), OpenOutcome::connected);
  std::int32_t n = 0;
  EXPECT_EQ(read_free(kUnit, {n}), ReadOutcome::done);
  EXPECT_EQ(n, 7);
  close(kUnit);
  // Replace needs to write: refused in every direction.
  EXPECT_EQ(open(kUnit, file, "replace"), OpenOutcome::error);
  // The refused replace cut nothing.
  EXPECT_EQ(read_file(file), "7\r\n");

  // here records this line. Passing it to write_free puts its number in the message, whose layout
  // is "At line N of file F (unit = U, file = 'name')".
  const Where here = Where::current();
  const std::string expected = "At line " + std::to_string(here.line()) +
                               " of file record_io_test.cpp (unit = 30, file = '" + file +
                               "')\n"
                               "Runtime error: Cannot write to a unit connected for reading only\n";
  // Writing to a unit connected for reading only is the error stop: status 2 and exactly these two
  // lines on stderr.
  EXPECT_EXIT(
      {
        if (open(kUnit, file, "old") != OpenOutcome::connected) std::exit(9);
        write_free(kUnit, {"x"}, here);
        std::exit(8);
      },
      ::testing::ExitedWithCode(2), exactly(expected));
  // The write permission is restored so the file can be removed with its folder.
  std::filesystem::permissions(file, std::filesystem::perms::owner_all);
}

// --- close ---

TEST(Close, UnconnectedUnitIsNoError) {
  ::testing::internal::CaptureStderr();
  // Unit 38 has no connection here; closing it twice prints nothing and does not stop.
  close(38);
  close(38);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST(Close, EndsAnOpenRecordOfAFile) {
  TempFolder folder;
  const std::string file = folder.name("log.txt");
  // 12 blanks, then the text right-aligned in 26 columns.
  constexpr FieldFormat kPrompt{"(12X,A26)"};
  constexpr FieldFormat kValue{"(F6.0)"};
  ASSERT_EQ(open(kUnit, file, "replace"), OpenOutcome::connected);
  // The prompt is 25 bytes long, so A26 puts one blank before it: 13 blanks in all before
  // "Projectile".
  write_formatted(kUnit, kPrompt, {"Projectile Energy (keV): "}, Advance::no);
  // F6.0 of 50 gives "   50.", which continues the same record.
  write_formatted(kUnit, kValue, {50.0f}, Advance::no);
  // This advancing free-form write adds a blank and "abc" to the open record, then ends it.
  write_free(kUnit, {"abc"});  // continues the record, with its blank
  // "    1." starts a new record that is left open; the close ends it.
  write_formatted(kUnit, kValue, {1.0f}, Advance::no);
  close(kUnit);
  EXPECT_EQ(read_file(file), std::string(13, ' ') + "Projectile Energy (keV):    50. abc\r\n    1.\r\n");
}

// A free-form write of one real (each energy of a deck) gives the bytes of
// the general free-form layout, after an open record too.
TEST(FreeFormWrite, OneRealIsLaidOutAsAmongOtherItems) {
  TempFolder folder;
  const std::string file = folder.name("deck.txt");
  // The values include both signed zeros, extremes of size, infinity and NaN, so every kind of
  // real layout is compared.
  const float values[] = {5000.0f, 4999.5f, 0.0f, -0.0f, -0.3f, 1.0e30f, 1.0e-30f,
                          std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
  constexpr FieldFormat kText{"(A)"};
  ASSERT_EQ(open(kUnit, file, "replace"), OpenOutcome::connected);
  std::string expected;
  // For each value the loop writes three things: a free-form write on a fresh record, "open" left
  // open, and the same write continuing it.
  for (const float value : values) {
    write_free(kUnit, {value});
    write_formatted(kUnit, kText, {"open"}, Advance::no);
    write_free(kUnit, {value});
    std::string among;  // after an empty text: its blank, then the real's own
    // An empty text ahead of the value gives the general layout of a real among other items.
    ASSERT_TRUE(render_free_form(std::vector<WriteItem>{"", value}, among).ok());
    // Dropping the empty text's blank leaves the real's own bytes. A lone write and a write after
    // "open" must both produce them, which is why "open" is followed directly by record.
    const std::string record = among.substr(1) + "\r\n";
    expected += record + "open" + record;
  }
  close(kUnit);
  EXPECT_EQ(read_file(file), expected);
}

// A statement that continues an open record counts its columns from its own
// first byte: T1 cannot reach what earlier statements handed on, and the
// blanks of a non-advancing nX stand until later output overwrites them.
TEST(Close, ContinuedRecordCountsColumnsFromItsOwnOutput) {
  TempFolder folder;
  const std::string file = folder.name("log.txt");
  constexpr FieldFormat kText{"(A)"};
  // T3 writes X in column 3 of this statement's own output, then T1 goes back to write Y in its
  // column 1: "Y X".
  constexpr FieldFormat kBack{"(T3,A,T1,A)"};
  // 4X lays down four blanks, then T1 writes over the first of them with the item.
  constexpr FieldFormat kSkipBack{"(4X,T1,A)"};
  ASSERT_EQ(open(kUnit, file, "replace"), OpenOutcome::connected);
  // "abc" is left open, out of reach of the T1 that follows.
  write_formatted(kUnit, kText, {"abc"}, Advance::no);
  write_formatted(kUnit, kBack, {"X", "Y"}, Advance::no);
  // Non-advancing, so "Z   " keeps its three blanks in the record.
  write_formatted(kUnit, kSkipBack, {"Z"}, Advance::no);
  // Advancing: "W" ends the record, and the three blanks from 4X after it do not appear.
  write_formatted(kUnit, kSkipBack, {"W"});
  close(kUnit);
  // The pieces are "abc", "Y X", "Z   " and "W".
  EXPECT_EQ(read_file(file), "abcY XZ   W\r\n");
}

// --- moments at which output reaches the disk ---

TEST(Buffering, RecordsReachTheDiskBeforeAShellCommand) {
  TempFolder folder;
  const std::string log = folder.name("Out_Velmor.txt");
  const std::string copy = folder.name("copy.txt");
  // I8 and I5 right-align the integers; F18.0 and F18.4 right-align the reals in 18 columns; 3X
  // puts three blanks between them.
  constexpr FieldFormat kRecord{"(I8, I5, F18.0, 3X, F18.4, 3X, F18.4 )"};
  ASSERT_EQ(open(38, log, "replace"), OpenOutcome::connected);
  // The whole record is still in the unit's buffer, so the file on disk is empty.
  write_formatted(38, kRecord, {std::int32_t{1}, std::int32_t{1}, 5000.0f, 100.0f, 0.01f});
  EXPECT_EQ(read_file(log), "");  // still in the buffer

  // The copy command sees the record: it was written out before the command.
  const FixedText<255> command(concat({"Copy \"", log, "\" \"", copy, "\""}));
  // The command runs only after the buffered records have been written out, so the copy contains
  // the record.
  execute_command_line(command.view());
  // Example: 5000 under F18.0 prints as "5000." after 13 blanks, and 0.01 under F18.4 prints as
  // "0.0100".
  const std::string record = "       1    1             5000.             100.0000               0.0100\r\n";
  EXPECT_EQ(read_file(log), record);
  EXPECT_EQ(read_file(copy), record);
  close(38);
}

TEST(Buffering, FullBlocksAreWrittenOut) {
  TempFolder folder;
  const std::string file = folder.name("big.txt");
  constexpr FieldFormat kText{"(A)"};
  // 100 bytes of text plus "\r\n" make 102 bytes per record.
  const std::string part(100, 'x');  // 102 bytes a record
  ASSERT_EQ(open(kUnit, file, "replace"), OpenOutcome::connected);
  // 100 records are 10200 bytes.
  for (int i = 0; i < 100; ++i) write_formatted(kUnit, kText, {std::string_view(part)});
  // Before the close only whole 8192-byte blocks are on disk; the other 2008 bytes are still
  // buffered.
  EXPECT_EQ(read_file(file).size(), 8192u);
  close(kUnit);
  const std::string all = read_file(file);
  EXPECT_EQ(all.size(), 10200u);
  EXPECT_EQ(all.substr(0, 102), part + "\r\n");
}

TEST(Buffering, ErrorStopLeavesFilesCompleteOnDisk) {
  TempFolder folder;
  const std::string log = folder.name("log.txt");
  const std::string empty = folder.name("empty.txt");
  // An empty file, so the read that follows finds the end of file at once.
  write_file(empty, "");
  constexpr FieldFormat kText{"(A)"};
  EXPECT_EXIT(
      {
        if (open(38, log, "replace") != OpenOutcome::connected) std::exit(9);
        write_formatted(38, kText, {"row 1"});
        write_formatted(38, kText, {"row 2"}, Advance::no);
        if (open(12, empty, "old") != OpenOutcome::connected) std::exit(9);
        float e = 0;
        read_free_or_stop(12, {e});
        std::exit(8);
      },
      ::testing::ExitedWithCode(2), "Runtime error: End of file\n$");
  EXPECT_EQ(read_file(log), "row 1\r\nrow 2\r\n");
}

TEST(Buffering, EveryWayOutClosesTheFiles) {
  TempFolder folder;
  const std::string log = folder.name("log.txt");
  constexpr FieldFormat kText{"(A)"};
  // end_program with its status.
  EXPECT_EXIT(
      {
        if (open(38, log, "replace") != OpenOutcome::connected) std::exit(9);
        write_formatted(38, kText, {"by end_program"});
        end_program(3);
      },
      ::testing::ExitedWithCode(3), "");
  EXPECT_EQ(read_file(log), "by end_program\r\n");
  // A normal end of the program keeps its status and loses nothing.
  EXPECT_EXIT(
      {
        if (open(38, log, "replace") != OpenOutcome::connected) std::exit(9);
        write_formatted(38, kText, {"by exit"}, Advance::no);
        std::exit(4);
      },
      ::testing::ExitedWithCode(4), "");
  EXPECT_EQ(read_file(log), "by exit\r\n");
}

TEST(Buffering, ConsoleOpenRecordGetsNoRecordEnd) {
  TempFolder folder;
  const std::string out = folder.name("stdout.txt");
  // A1 writes "\r", and A writes 38 bytes, reaching column 39. t39 goes back onto its last blank,
  // which F6.0 "   50." overwrites, then "%" follows.
  constexpr FieldFormat kProgress{"(A1,A,t39,F6.0,A)"};
  EXPECT_EXIT(
      {
        if (std::freopen(out.c_str(), "wb", stdout) == nullptr) std::exit(9);
        write_free(kConsoleOutput, {"go"});
        write_formatted(kConsoleOutput, kProgress,
                        {"\r", "             Percent Complete       : ", 50.0f, "%"}, Advance::no);
        end_program(0);
      },
      ::testing::ExitedWithCode(0), "");
  // The open console record is left as it is at end_program: no "\r\n" follows the "%".
  EXPECT_EQ(read_file(out), " go\r\n\r             Percent Complete       :   50.%");
}

// A write that the system refuses stops the run with the system's text, at the
// statement that handed the bytes on; at the end of the program, at the last
// write on the unit. "/dev/full" refuses every write where it exists.
enum class WayOut { close_statement, shell_command, full_buffer, normal_end, end_program };

struct RefusedCase {
  // Readable test name for the case.
  const char* name;
  // Which moment hands the refused bytes to the system.
  WayOut way;
};

// Shows the case name for a failing parameter.
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

// One case for each moment that writes bytes out: the close statement, a shell command, a full
// buffer, a normal end and end_program.
const RefusedCase kRefused[] = {
    {"close", WayOut::close_statement},   {"shell_command", WayOut::shell_command},
    {"full_buffer", WayOut::full_buffer}, {"normal_end", WayOut::normal_end},
    {"end_program", WayOut::end_program},
};

class RefusedWrite : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedWrite, IsTheErrorStop) {
  const char* const device = "/dev/full";
  if (!std::filesystem::exists(device)) GTEST_SKIP() << "no device that refuses writes";
  const WayOut way = GetParam().way;
  constexpr FieldFormat kText{"(A)"};
  // 9000 bytes are more than one 8192-byte block, so the write statement itself hands a block on.
  // The 10-byte record waits in the buffer for a later moment.
  const std::string record(way == WayOut::full_buffer ? 9000 : 10, 'x');
  // Two places, one line apart, so the expected line number tells the write apart from the close
  // or command.
  const Where write_place = Where::current();
  const Where statement_place = Where::current();
  // The close and the command report their own line. A full buffer reports the write that filled
  // it; at the end of the program the error names the last write on the unit, which is also
  // write_place.
  const Where& place =
      way == WayOut::close_statement || way == WayOut::shell_command ? statement_place : write_place;
  const std::string expected = "At line " + std::to_string(place.line()) +
                               " of file record_io_test.cpp (unit = 38, file = '/dev/full')\n"
                               "Runtime error: No space left on device\n";
  // Even the plain std::exit(0) must end with status 2, since the bytes written out at the end are
  // refused.
  EXPECT_EXIT(
      {
        if (open(38, device, "replace") != OpenOutcome::connected) std::exit(9);
        write_formatted(38, kText, {std::string_view(record)}, Advance::yes, write_place);
        if (way == WayOut::close_statement) close(38, statement_place);
        if (way == WayOut::shell_command) execute_command_line("CLS", statement_place);
        if (way == WayOut::end_program) end_program(0);
        std::exit(0);
      },
      ::testing::ExitedWithCode(2), exactly(expected));
}

// The case names become the test names.
INSTANTIATE_TEST_SUITE_P(Moments, RefusedWrite, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

// --- services ---

// --- delete file ---

TEST(DeleteFile, RemovesTheFileAndTakesNoneAsDone) {
  TempFolder folder;
  // A file name with inner blanks.
  write_file(folder.path() / "Hydrogen in Gold", "old table\r\n");
  // Trailing blanks go, inner ones stay.
  EXPECT_TRUE(delete_file(folder.name("Hydrogen in Gold") + "   ").ok());
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "Hydrogen in Gold"));
  // Deleting a file that no longer exists counts as done.
  EXPECT_TRUE(delete_file(folder.name("Hydrogen in Gold")).ok());
  // So does a name inside a missing folder.
  EXPECT_TRUE(delete_file(folder.name("missing/table.txt")).ok());
}

TEST(DeleteFile, RefusesFoldersConnectedFilesAndEmptyNames) {
  TempFolder folder;
  std::filesystem::create_directory(folder.path() / "folder");
  // A folder is not deleted, and the delete reports failure.
  EXPECT_FALSE(delete_file(folder.name("folder")).ok());
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "folder"));

  ASSERT_EQ(open(kUnit, folder.name("held.txt"), "replace"), OpenOutcome::connected);
  // A file connected to a unit is refused, and the error text names the unit.
  const Status held = delete_file(folder.name("held.txt"));
  ASSERT_FALSE(held.ok());
  EXPECT_EQ(held.error(), "cannot remove a file connected to unit " + std::to_string(kUnit));
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "held.txt"));
  close(kUnit);

  // A name of only blanks is refused.
  EXPECT_FALSE(delete_file("   ").ok());
}

TEST(Directories, ChangeAndQuery) {
  TempFolder folder;
  std::filesystem::create_directory(folder.path() / "SR Module");
  FixedText<255> before;
  get_current_directory(before);
  // equivalent compares the directories by identity, so a different spelling of the same path
  // still passes.
  ASSERT_TRUE(std::filesystem::equivalent(std::string(before.trimmed()), std::filesystem::current_path()));

  // The five trailing blanks are removed before the change.
  change_directory(folder.name("SR Module") + "     ");  // trailing blanks go
  FixedText<255> now;
  get_current_directory(now);
  EXPECT_TRUE(std::filesystem::equivalent(std::string(now.trimmed()), folder.path() / "SR Module"));

  // A missing folder prints nothing and leaves the current directory as it was.
  change_directory(folder.name("no such folder"));  // silent; the directory stays
  FixedText<255> still;
  get_current_directory(still);
  // FixedText equality compares the full 255-byte text, so the report must match exactly.
  EXPECT_EQ(still, now);

  // The start directory is restored for the tests that follow.
  change_directory(before.view());
  FixedText<255> back;
  get_current_directory(back);
  EXPECT_EQ(back, before);
}

// --- pause ---

struct PauseCase {
  // Test name for the case.
  const char* name;
  // The whole content given to the pause as standard input.
  std::string_view answer;
  // True when pause returns, so that the child's own exit 7 runs.
  bool resumes;
};

void PrintTo(const PauseCase& c, std::ostream* os) { *os << c.name; }

// Only a first line that is exactly lowercase "go", ended by LF or CRLF, resumes. What follows it
// does not matter. Blanks, another case, a missing line end or no input at all end the job.
const PauseCase kAnswers[] = {
    {"go", "go\n", true},
    {"go_CR_LF", "go\r\n", true},
    {"go_then_more_lines", "go\nrest\n", true},
    {"upper_case", "GO\n", false},
    {"empty_line", "\n", false},
    {"go_and_more", "go x\n", false},
    {"blank_first", " go\n", false},
    {"go_without_line_end", "go", false},
    {"end_of_input", "", false},
    {"other", "stop\n", false},
};

class PauseAnswers : public ::testing::TestWithParam<PauseCase> {};

TEST_P(PauseAnswers, ResumeOrEnd) {
  const PauseCase& c = GetParam();
  TempFolder folder;
  const std::string input = folder.name("stdin.txt");
  write_file(input, c.answer);
  // The prompt both outcomes print on stderr; only a resume adds "RESUMED".
  const std::string prompt = "PAUSE   \nTo resume execution, type go.  Other input will terminate the job.\n";
  // A pause that does not resume ends the job with status 0 before std::exit(7) is reached.
  EXPECT_EXIT(
      {
        if (std::freopen(input.c_str(), "r", stdin) == nullptr) std::exit(9);
        pause("  ");
        std::exit(7);
      },
      ::testing::ExitedWithCode(c.resumes ? 7 : 0), exactly(c.resumes ? prompt + "RESUMED\n" : prompt));
}

// The case names become the test names.
INSTANTIATE_TEST_SUITE_P(Answers, PauseAnswers, ::testing::ValuesIn(kAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the console input shared by unit 5 and the pause ---

struct ConsoleCase {
  // Test name for the case.
  const char* name;
  // Everything the console unit and then the pause read, in order.
  std::string_view input;
  // The two reals printed with %g and separated by a blank.
  const char* values;  // the two values read
};

void PrintTo(const ConsoleCase& c, std::ostream* os) { *os << c.name; }

// Each read takes whole lines: it skips blank lines and ignores what follows the number on its
// line, such as " keV" or a second number. The next line is therefore left for the pause.
const ConsoleCase kConsole[] = {
    {"two_answers_then_go", "500\n100\ngo\n", "500 100"},
    {"CR_LF_lines", "5000\r\n4000\r\ngo\r\n", "5000 4000"},
    {"units_and_blank_lines", "\n\n5000 keV\n  \n4000\ngo\n", "5000 4000"},
    {"two_on_one_line", "5000 4000\n3000\ngo\n", "5000 3000"},
};

class ConsoleInput : public ::testing::TestWithParam<ConsoleCase> {};

// The two reads must take exactly their lines, so that the pause still finds "go" in the shared
// input.
TEST_P(ConsoleInput, UnitFiveLeavesTheRestForThePause) {
  const ConsoleCase& c = GetParam();
  TempFolder folder;
  const std::string input = folder.name("stdin.txt");
  write_file(input, c.input);
  const std::string expected =
      std::string(c.values) +
      "\nPAUSE   \nTo resume execution, type go.  Other input will terminate the job.\n"
      "RESUMED\n";
  EXPECT_EXIT(
      {
        if (std::freopen(input.c_str(), "r", stdin) == nullptr) std::exit(9);
        float beamenergy = 0;
        float exitenergy = 0;
        read_free_or_stop(kConsoleInput, {beamenergy});
        read_free_or_stop(kConsoleInput, {exitenergy});
        std::fprintf(stderr, "%g %g\n", double(beamenergy), double(exitenergy));
        pause("  ");
        std::exit(7);
      },
      ::testing::ExitedWithCode(7), exactly(expected));
}

INSTANTIATE_TEST_SUITE_P(Lines, ConsoleInput, ::testing::ValuesIn(kConsole),
                         [](const auto& info) { return std::string(info.param.name); });

struct ConsoleFailureCase {
  // Test name for the case.
  const char* name;
  // Standard input for the single read.
  std::string_view input;
  // The text that the error stop prints after "Runtime error: ".
  const char* message;
};

void PrintTo(const ConsoleFailureCase& c, std::ostream* os) { *os << c.name; }

// "5000keV" is one item that is not a real. Text fails in the same way. Blank lines followed by
// the end of input give End of file.
const ConsoleFailureCase kConsoleFailures[] = {
    {"glued_units", "5000keV\n", "Bad real number in item 1 of list input"},
    {"text", "abc\n", "Bad real number in item 1 of list input"},
    {"input_closed", "\n\n", "End of file"},
};

class ConsoleFailure : public ::testing::TestWithParam<ConsoleFailureCase> {};

TEST_P(ConsoleFailure, ErrorStopNamesStdin) {
  const ConsoleFailureCase& c = GetParam();
  TempFolder folder;
  const std::string input = folder.name("stdin.txt");
  write_file(input, c.input);
  // The message names this line, unit 5 and the file as 'stdin'.
  const Where here = Where::current();
  const std::string expected = "At line " + std::to_string(here.line()) +
                               " of file record_io_test.cpp (unit = 5, file = 'stdin')\n"
                               "Runtime error: " +
                               std::string(c.message) + "\n";
  EXPECT_EXIT(
      {
        if (std::freopen(input.c_str(), "r", stdin) == nullptr) std::exit(9);
        float beamenergy = 0;
        read_free_or_stop(kConsoleInput, {beamenergy}, here);
        std::exit(8);
      },
      ::testing::ExitedWithCode(2), exactly(expected));
}

INSTANTIATE_TEST_SUITE_P(Lines, ConsoleFailure, ::testing::ValuesIn(kConsoleFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// Unit 44 is connected in no test, so the message shows an empty file name.
TEST(UnconnectedUnit, ReadAndWriteStop) {
  const Where here = Where::current();
  std::int32_t n = 0;
  const std::string place =
      "At line " + std::to_string(here.line()) + " of file record_io_test.cpp (unit = 44, file = '')\n";
  // Each EXPECT_EXIT runs its statement in its own child process, so both stops can be checked in
  // one test.
  EXPECT_EXIT(read_free_or_stop(44, {n}, here), ::testing::ExitedWithCode(2),
              exactly(place + "Runtime error: Cannot read from a unit that is not connected\n"));
  EXPECT_EXIT(write_free(44, {"x"}, here), ::testing::ExitedWithCode(2),
              exactly(place + "Runtime error: Cannot write to a unit that is not connected\n"));
}

// --- write statements whose items do not suit them ---

struct MismatchCase {
  // Test name for the case.
  const char* name;
  // A plain function pointer, so captureless lambdas fit; it receives the place that the message
  // must name.
  void (*statement)(Where where);
  // The message text for this mismatch.
  const char* message;
};

void PrintTo(const MismatchCase& c, std::ostream* os) { *os << c.name; }

constexpr FieldFormat kIntegerField{"(I8)"};
constexpr FieldFormat kTwoIntegers{"(I8,I5)"};

// A real for I8, too few items, too many items, and an integer in a free-form write. Every row
// must stop the run with its own message.
const MismatchCase kMismatches[] = {
    {"real_for_an_integer",
     [](Where where) { write_formatted(kUnit, kIntegerField, {1.5f}, Advance::yes, where); },
     "Item 1 of the write statement is a real where its format wants an integer"},
    {"too_few_items", [](Where where) { write_formatted(kUnit, kTwoIntegers, {1}, Advance::yes, where); },
     "Write statement has fewer items than its format has item descriptors"},
    {"too_many_items",
     [](Where where) {
       write_formatted(kUnit, kIntegerField, {1, 2}, Advance::yes, where);
     },
     "Write statement has more items than its format has item descriptors"},
    {"integer_in_free_form",
     [](Where where) {
       write_free(kUnit, {"n =", std::int32_t{7}}, where);
     },
     "Item 2 of a free-form write is an integer: a free-form write takes texts and reals only"},
};

class MismatchedWrite : public ::testing::TestWithParam<MismatchCase> {};

// The statement is refused whole: the records before it reach the disk, none
// of its own bytes do.
TEST_P(MismatchedWrite, IsTheErrorStop) {
  const MismatchCase& c = GetParam();
  TempFolder folder;
  const std::string file = folder.name("log.txt");
  // Each statement reports this line, because the lambda passes the given place on.
  const Where here = Where::current();
  const std::string expected = "At line " + std::to_string(here.line()) +
                               " of file record_io_test.cpp (unit = 30, file = '" + file +
                               "')\nRuntime error: " + c.message + "\n";
  EXPECT_EXIT(
      {
        if (open(kUnit, file, "replace") != OpenOutcome::connected) std::exit(9);
        write_free(kUnit, {"before"});
        c.statement(here);
        std::exit(8);
      },
      ::testing::ExitedWithCode(2), exactly(expected));
  // " before" carries the leading blank of free-form text. Nothing of the refused statement
  // follows it.
  EXPECT_EQ(read_file(file), " before\r\n");
}

INSTANTIATE_TEST_SUITE_P(Statements, MismatchedWrite, ::testing::ValuesIn(kMismatches),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CheckedFormatWrite, WritesLikeItsFieldFormat) {
  TempFolder folder;
  const std::string file = folder.name("log.txt");
  // CheckedFormat takes its format text as a template argument, and its writes must match those of
  // FieldFormat.
  constexpr CheckedFormat<"(I8, I5, F18.0, 3X, F18.4, 3X, F18.4 )"> kLogRecord;
  constexpr CheckedFormat<"(23X, ' (01.09.2014) ',5X)"> kBannerDate;
  constexpr CheckedFormat<"(12X,A26)"> kPrompt;
  ASSERT_EQ(open(kUnit, file, "replace"), OpenOutcome::connected);
  // 123.4567 under F18.4 is 8 bytes, so 10 blanks plus the 3X come before it. 0.0081 is 6 bytes,
  // so 12 blanks plus 3 give 15.
  write_formatted(kUnit, kLogRecord, {1, 1, 5000.0f, 123.4567f, 0.0081f});
  write_formatted(kUnit, kBannerDate, {});
  // Passing an empty item list and passing none write the same record.
  write_formatted(kUnit, kBannerDate);
  // This 25-byte text under A26 gets one blank more than 12X: 13 blanks in all.
  write_formatted(kUnit, kPrompt, {"Exit Energy (keV)      : "}, Advance::no);
  close(kUnit);
  const std::string log_record =
      "       1    1             5000.             123.4567" + std::string(15, ' ') + "0.0081\r\n";
  // 23X plus the literal's own leading blank gives 24 blanks. The trailing 5X of this advancing
  // write leaves nothing after the literal.
  const std::string banner_date = std::string(24, ' ') + "(01.09.2014) \r\n";
  EXPECT_EQ(read_file(file),
            log_record + banner_date + banner_date + std::string(13, ' ') + "Exit Energy (keV)      : \r\n");
}

}  // namespace
}  // namespace recordio
