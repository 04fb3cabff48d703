// A fake SRIM installation for runs of the tool, laid out under a base
// folder:
//   <base>/work/SRIM_Path.txt          the SRIM folder, in double quotes
//   <base>/work/OUT_Velmor/            the run log's folder
//   <base>/SRIM 2013/SR.IN             the user's deck
//   <base>/SRIM 2013/SR Module/        SRModule.exe (the given module
//                                      program), fixture.txt, a stale SR.IN
// The module program is any stand-in: fake_srmodule (this folder) reads
// fixture.txt and keeps a copy of every deck it is given.
#ifndef VELMOR_TESTS_SUPPORT_FAKE_SRIM_H_
#define VELMOR_TESTS_SUPPORT_FAKE_SRIM_H_

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

// How the program under test names files: as the host does, or as a Windows
// program under wine does (the host's root is its Z: drive).
enum class PathStyle { posix, windows };

// "windows" gives PathStyle::windows, anything else PathStyle::posix.
PathStyle path_style_named(std::string_view name);

// The name a program of `style` uses for the host's `path`.
//   "/tmp/a b/c", windows -> "Z:\tmp\a b\c"
std::string name_for(const std::filesystem::path& path, PathStyle style);

// A user's deck for hydrogen in gold, records without their ends: table
// "Hydrogen in Gold", density 2, `elements` target elements (gold, silver,
// gold, ... by turns), stopping unit 2 (keV per micrometre), energies 10 to
// 10000 keV. Record 9 (index 8), the element count, is " <n> ".
std::vector<std::string> sample_deck(int elements = 1);

class FakeSrim {
 public:
  // Makes the folders; installs nothing yet.
  FakeSrim(std::filesystem::path base, std::filesystem::path module_program, PathStyle style);

  // Puts the installation into `folder` instead (the old one is removed),
  // with an empty module folder.
  void move_installation(const std::filesystem::path& folder);

  // Lays out the installation: the user's `deck`, the module program with
  // `fixture` as its side file, a stale deck in the module folder, and
  // SRIM_Path.txt.
  void install(std::string_view deck, std::string_view fixture = "") const;

  const std::filesystem::path& base() const { return base_; }
  const std::filesystem::path& work() const { return work_; }
  const std::filesystem::path& srim() const { return srim_; }
  const std::filesystem::path& module() const { return module_; }

  // The SRIM folder as SRIM_Path.txt and the tool's messages name it.
  std::string srim_name() const { return name_for(srim_, style_); }
  // The module folder's deck as the tool's messages name it.
  std::string module_deck_name() const { return srim_name() + "\\SR Module\\SR.IN"; }

  std::filesystem::path run_log() const { return work_ / "OUT_Velmor" / "Out_Velmor.txt"; }

  // The k-th deck (from 1) that fake_srmodule was given, and how many.
  std::string deck_seen(int k) const;
  int decks_seen() const;

 private:
  std::filesystem::path base_, work_, srim_, module_;
  std::filesystem::path module_program_;
  PathStyle style_;
};

}  // namespace test_support

#endif  // VELMOR_TESTS_SUPPORT_FAKE_SRIM_H_
