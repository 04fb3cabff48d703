// End-to-end runs of the built velmor-plot in a fresh folder per test: the
// program's console, status and files, and its pictures checked by programs
// of their own: xmllint (Debian: libxml2-utils) reads each picture as XML,
// and rsvg-convert (librsvg2-bin) renders it to a PNG where it is installed.
//
// Parameters (environment, defaults from the build):
//   VELMOR_PLOT_EXE   the program
//   VELMOR_LAUNCHER   words put in front of the program (e.g. "wine")
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/files.h"
#include "support/temp_folder.h"
#include "support/tool_run.h"
#include "tests/plot/svg_reading.h"

namespace {

namespace fs = std::filesystem;
using test_support::read_file;
using velmor_plot::testing_support::expect_ends_match;
using velmor_plot::testing_support::sample_log;
using velmor_plot::testing_support::SampleLog;

std::string setting(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : fallback;
}

// Both values are read once, during static initialisation, so every test in the run uses the same
// program and launcher. An environment variable that is set but empty is used as the empty string;
// it is not replaced by the build default.
const std::string kPlot = setting("VELMOR_PLOT_EXE", VELMOR_PLOT_DEFAULT_EXE);
const std::string kLauncher = setting("VELMOR_LAUNCHER", "");

// Creates the folders on the way, as a user's log folder already has them.
void write_file(const fs::path& name, const std::string& bytes) {
  fs::create_directories(name.parent_path());
  test_support::write_file(name, bytes);
}

// Console text without the CR that a Windows program puts before each LF.
std::string without_cr(std::string text) {
  // std::erase drops every CR in the text, not only those before an LF, so a lone CR inside the
  // output would also disappear.
  std::erase(text, '\r');
  return text;
}

using Outcome = test_support::ChildRun;  // status 127: the program was not found

// Runs `words` in `folder` with no input, and gives up after two minutes.
Outcome run_in(const fs::path& folder, const std::vector<std::string>& words, const fs::path& scratch) {
  // A timeout only records a failure. The outcome is still returned, so the caller's own checks
  // still run and report what the child printed.
  const Outcome o = test_support::run_child(words, folder, "", scratch, std::chrono::seconds(120));
  if (o.timed_out) ADD_FAILURE() << words[0] << " did not end within 120 s";
  return o;
}

// Every file under `folder` with its bytes.
std::map<std::string, std::string> files_under(const fs::path& folder) {
  // Keys are paths relative to `folder`, written with forward slashes, and std::map keeps them
  // sorted. So two listings compare equal with == whatever order the folder walk visited them in,
  // and on any platform.
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    // Only regular files are listed; a folder left behind, empty or not, adds no entry of its own.
    if (entry.is_regular_file()) {
      files[fs::relative(entry.path(), folder).generic_string()] = read_file(entry.path());
    }
  }
  return files;
}

class PlotRun : public ::testing::Test {
 protected:
  // Each test gets a new temporary folder with two subfolders. The program runs in `work`, and
  // `console` holds the captured output and the rendered PNG, so neither of those is ever counted
  // by files_under(work()).
  PlotRun() : base_("velmor_plot_") {
    fs::create_directories(work());
    fs::create_directories(base_ / "console");
  }

  fs::path work() const { return base_.path() / "work"; }

  // velmor-plot with `arguments`, started in the work folder.
  Outcome plot(const std::vector<std::string>& arguments) {
    // The program path and the launcher words go to run_tool, with the two empty fields passed as
    // they stand.
    const test_support::ToolUnderTest plot_program{kPlot, "", kLauncher, ""};
    Outcome o = test_support::run_tool(plot_program, arguments, work(), "", base_ / "console",
                                       std::chrono::seconds(120));
    if (o.timed_out) ADD_FAILURE() << kPlot << " did not end within 120 s";
    // CRs are removed so that expected texts written with a plain LF also match the output of a
    // Windows build.
    o.out = without_cr(o.out);
    o.err = without_cr(o.err);
    return o;
  }

  // xmllint and rsvg-convert run directly in the work folder, without the launcher that
  // velmor-plot is started through.
  Outcome tool(const std::vector<std::string>& words) { return run_in(work(), words, base_ / "console"); }

  // The picture is well-formed XML to a real parser, shows the log's first
  // and last rows where they belong, and renders.
  void check_picture(const fs::path& picture, const SampleLog& log) {
    SCOPED_TRACE(picture.string());
    // An ASSERT here returns from check_picture only; the calling test goes on with its next step.
    ASSERT_TRUE(fs::exists(picture));
    const Outcome xml = tool({"xmllint", "--noout", picture.string()});
    // A missing xmllint is a failure, not a skip, so the XML check can never pass without running;
    // only the renderer below is optional.
    ASSERT_NE(xml.status, 127) << "xmllint is not installed (Debian: libxml2-utils)";
    EXPECT_EQ(xml.status, 0) << xml.err;
    // With --noout xmllint prints nothing on success, so any text on standard error means a
    // warning or error about the picture.
    EXPECT_EQ(xml.err, "");

    const std::string svg = read_file(picture);
    // The last row is expected at the depth of the second-last row's thickness, the depth before
    // its own step. The marked final thickness must equal the last row's thickness.
    expect_ends_match(svg, log.first, log.second_last.thickness_um, log.last);

    // The PNG is written to the console folder so that it never shows up among the files under
    // work.
    const fs::path png = base_ / "console" / "picture.png";
    const Outcome render = tool({"rsvg-convert", "-o", png.string(), picture.string()});
    // Without rsvg-convert the picture is judged on the XML check and the curve ends alone, and
    // the test still passes.
    if (render.status == 127) {
      std::cout << "rsvg-convert is not installed (Debian: librsvg2-bin): the picture is not rendered\n";
      return;
    }
    EXPECT_EQ(render.status, 0) << render.err;
    const std::string bytes = read_file(png);
    // Twenty-four bytes reach past the 8-byte signature and the first chunk's length and type to
    // the width and height fields read below.
    ASSERT_GE(bytes.size(), 24u);
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    // This reads a big-endian unsigned 32-bit number. Each byte is cast to unsigned char first so
    // that bytes above 0x7F do not sign-extend; the bytes 00 00 03 C0, for example, give 960.
    auto be32 = [&](std::size_t at) {
      return (static_cast<unsigned char>(bytes[at]) << 24) |
             (static_cast<unsigned char>(bytes[at + 1]) << 16) |
             (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
    };
    // In a PNG the IHDR width sits at byte 16 and the height at byte 20, so the picture must
    // render at 960 by 720 pixels.
    EXPECT_EQ(be32(16), 960u);
    EXPECT_EQ(be32(20), 720u);
  }

 private:
  test_support::TempFolder base_;
};

TEST_F(PlotRun, DrawsTheRunLogOfTheWorkingFolderAndReplacesItsPicture) {
  // This is 3000 rows from 5486 keV down in 1 keV steps, so the last row is at 2487 keV.
  const SampleLog first_run = sample_log(3000, 5486);
  write_file(work() / "OUT_Velmor" / "Out_Velmor.txt", first_run.text);
  Outcome o = plot({});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.err, "");
  // [/\\\\] accepts either separator, so the same test passes on Windows and elsewhere.
  // regex_match must cover the whole output, final newline included.
  EXPECT_TRUE(std::regex_match(
      o.out, std::regex("velmor-plot: 3000 rows of \"OUT_Velmor[/\\\\]Out_Velmor.txt\" drawn in "
                        "\"OUT_Velmor[/\\\\]Out_Velmor.svg\"\n")))
      << o.out;
  check_picture(work() / "OUT_Velmor" / "Out_Velmor.svg", first_run);

  // The next run's log: its picture takes the place of the first.
  const SampleLog second_run = sample_log(12, 300);
  // The log is overwritten in place, and the program is run again on the same default names.
  write_file(work() / "OUT_Velmor" / "Out_Velmor.txt", second_run.text);
  o = plot({});
  EXPECT_EQ(o.status, 0) << o.err;
  check_picture(work() / "OUT_Velmor" / "Out_Velmor.svg", second_run);
  // Only the log and its picture may remain. A leftover temporary file, or a second picture, would
  // raise the count above two.
  EXPECT_EQ(files_under(work()).size(), 2u) << "a partial picture was left behind";
}

TEST_F(PlotRun, DrawsANamedLogBesideItOrIntoTheNamedPicture) {
  struct Case {
    std::vector<std::string> arguments;
    std::string log;
    std::string picture;
  };
  // With one name, the picture takes the log's name with its extension replaced by .svg. In
  // run.2024/log, a dot in the folder name is not taken as an extension, so .svg is appended. A
  // second name is the picture as given, and "--" lets a name that begins with '-' be read as the
  // log.
  const std::vector<Case> cases = {
      {{"foil 3.txt"}, "foil 3.txt", "foil 3.svg"},
      {{"runs/gold.log"}, "runs/gold.log", "runs/gold.svg"},
      {{"run.2024/log"}, "run.2024/log", "run.2024/log.svg"},
      {{"gold.txt", "pictures.svg"}, "gold.txt", "pictures.svg"},
      {{"--", "-gold.txt"}, "-gold.txt", "-gold.svg"},
  };
  const SampleLog log = sample_log(250, 2000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.back());
    // The work folder is not cleared between cases. The names differ, so each case's log and
    // picture are its own.
    write_file(work() / c.log, log.text);
    const Outcome o = plot(c.arguments);
    EXPECT_EQ(o.status, 0) << o.err;
    // Names are expected exactly as they were typed, so this is a plain string comparison, not a
    // pattern.
    EXPECT_EQ(o.out, "velmor-plot: 250 rows of \"" + c.log + "\" drawn in \"" + c.picture + "\"\n");
    check_picture(work() / c.picture, log);
  }
}

TEST_F(PlotRun, ALogThatCannotBeDrawnGetsAMessageAndChangesNoFile) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> files;  // laid out before the run
    std::vector<std::string> arguments;
    std::string message;  // a pattern for standard error
  };
  // `good` is a valid three-row log for the cases where the fault is in the arguments. `infinite`
  // appends to a valid first row a second record with zero stopping and a thickness of +Infinity.
  const std::string good = sample_log(3, 1000).text;
  const std::string infinite =
      sample_log(1, 1000).text +
      "       2    2              999.               0.0000            +Infinity\r\n";
  const std::vector<Case> cases = {
      {"no run log in the working folder",
       {},
       {},
       "velmor-plot: cannot read the run log \"OUT_Velmor[/\\\\]Out_Velmor.txt\": .+\n"},
      {"an empty log; the picture of an earlier run stays",
       {{"OUT_Velmor/Out_Velmor.txt", ""}, {"OUT_Velmor/Out_Velmor.svg", "earlier picture"}},
       {},
       "velmor-plot: the run log \"OUT_Velmor[/\\\\]Out_Velmor.txt\" cannot be drawn: the log "
       "holds no rows; no picture written\n"},
      {"a row of zero stopping",
       {{"gold.txt", infinite}},
       {"gold.txt"},
       "velmor-plot: the run log \"gold.txt\" cannot be drawn: line 2: the thickness \\(columns "
       "56-73\\) is \"\\+Infinity\", not a finite number; no picture written\n"},
      {"a folder for the log",
       {{"runs/gold.txt", good}},
       {"runs"},
       "velmor-plot: cannot read the run log \"runs\": .+\n"},
      {"the log named as the picture",
       {{"gold.txt", good}},
       {"gold.txt", "gold.txt"},
       "velmor-plot: the picture \"gold.txt\" would overwrite the run log; name another picture\n"},
      {"the log as the picture by another name",
       {{"gold.txt", good}},
       {"gold.txt", "./gold.txt"},
       "velmor-plot: the picture \"./gold.txt\" would overwrite the run log; name another picture\n"},
      {"the log under the picture's temporary name",
       {{"gold.svg.partial", good}},
       {"gold.svg.partial", "gold.svg"},
       "velmor-plot: the picture \"gold.svg\" would overwrite the run log; name another picture\n"},
      {"the picture in a missing folder",
       {{"gold.txt", good}},
       {"gold.txt", "nowhere/gold.svg"},
       "velmor-plot: cannot write the picture \"nowhere/gold.svg\": .+\n"},
  };
  // Each case starts from an empty work folder so that files from earlier cases can neither
  // satisfy nor spoil it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(work());
    fs::create_directories(work());
    for (const auto& [name, bytes] : c.files) write_file(work() / name, bytes);
    // The snapshot holds every file with its bytes. Comparing it after the run shows that the
    // refused run created, changed and deleted nothing, such as the earlier picture or a temporary
    // picture file.
    const auto before = files_under(work());
    const Outcome o = plot(c.arguments);
    // Each refusal here ends with status 1 and leaves standard output empty; the message goes to
    // standard error alone.
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.out, "");
    EXPECT_TRUE(std::regex_match(o.err, std::regex(c.message))) << o.err;
    EXPECT_EQ(files_under(work()), before);
  }
}

TEST_F(PlotRun, AnswersHelpAndVersionAndRefusesOtherArguments) {
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string out;  // patterns
    std::string err;
  };
  // The usage line is matched literally, with its brackets escaped, and must be followed by one or
  // more further lines, each ended by a newline.
  const std::string usage = "Usage: velmor-plot \\[RUN_LOG \\[PICTURE\\]\\]\n(.*\n)+";
  // Help and version answer on standard output with status 0, and --help wins even after a log
  // name. Unknown options and a third name exit with 64, putting the message and then the usage on
  // standard error.
  const std::vector<Case> cases = {
      {{"--help"}, 0, usage, ""},
      {{"gold.txt", "--help"}, 0, usage, ""},
      {{"--version"}, 0, "velmor-plot [0-9]+\\.[0-9]+\n", ""},
      {{"-x"}, 64, "", "velmor-plot: unknown option -x\n" + usage},
      {{"--picture=gold.svg"}, 64, "", "velmor-plot: unknown option --picture=gold.svg\n" + usage},
      {{"a.txt", "b.svg", "c.svg"},
       64,
       "",
       "velmor-plot: too many names: a run log and a picture at most\n" + usage},
  };
  // A real log sits at the default place, so a run that drew anything by mistake would leave a new
  // picture behind.
  write_file(work() / "OUT_Velmor" / "Out_Velmor.txt", sample_log(3, 1000).text);
  const auto before = files_under(work());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    const Outcome o = plot(c.arguments);
    EXPECT_EQ(o.status, c.status);
    EXPECT_TRUE(std::regex_match(o.out, std::regex(c.out))) << o.out;
    EXPECT_TRUE(std::regex_match(o.err, std::regex(c.err))) << o.err;
  }
  // None of these runs may add or change a file, not even --help given beside a real log.
  EXPECT_EQ(files_under(work()), before);
}

TEST_F(PlotRun, AMillionRowsMakeAPictureUnderAMegabyte) {
  // Records are 75 bytes with CR LF, so this log is about 75 MB, from 1,000,000 keV down to 1 keV.
  const SampleLog log = sample_log(1000000, 1000000);
  write_file(work() / "big.txt", log.text);
  // The time covers the whole child run, including process start and any launcher, not the drawing
  // alone.
  const auto start = std::chrono::steady_clock::now();
  const Outcome o = plot({"big.txt"});
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(o.status, 0) << o.err;
  // Not a limit here: a loaded test machine is no measure. For the record.
  RecordProperty("seconds", std::to_string(took.count()));
  std::cout << "a million rows drawn in " << took.count() << " s\n";
  // The log is about 75 times that size, so the picture cannot hold one point per row.
  EXPECT_LT(fs::file_size(work() / "big.svg"), 1000000u);
  check_picture(work() / "big.svg", log);
}

}  // namespace
