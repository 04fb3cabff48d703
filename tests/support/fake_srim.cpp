/*
 * Builds and inspects a fake SRIM installation under a base folder. The constructor makes the work
 * and module folders. move_installation may relocate the installation before install writes the
 * deck, the module program, its side file and SRIM_Path.txt into the current one. deck_seen and
 * decks_seen read back the numbered deck copies left in the module folder.
 */
#include "support/fake_srim.h"

#include "support/files.h"

namespace test_support {

namespace fs = std::filesystem;

namespace {

// k = 2 gives "<module>/deck_seen_2.txt".
fs::path deck_seen_name(const fs::path& module, int k) {
  return module / ("deck_seen_" + std::to_string(k) + ".txt");
}

}  // namespace

std::vector<std::string> sample_deck(int elements) {
  // The count record is padded by one space each side: 3 gives " 3 ".
  std::string count = " ";
  count += std::to_string(elements);
  count += ' ';
  std::vector<std::string> r = {
      "---Stopping/Range Input Data (Number-format: Period = Decimal Point)",
      "---Output File Name",
      "\"Hydrogen in Gold\"",
      "---Ion(Z), Ion Mass(u)",
      "1   1.008",
      "---Target Data: (Solid=0,Gas=1), Density(g/cm3), Compound Corr.",
      "0    2    1",
      "---Number of Target Elements",
      count,
      "---Target Elements: (Z), Target name, Stoich, Target Mass(u)",
  };
  for (int e = 1; e <= elements; ++e) {
    // Odd positions are gold and even ones silver, so 3 elements give gold, silver, gold.
    r.push_back(e % 2 == 1 ? "79   \"Gold\"   1   196.967" : "47   \"Silver\"   1   107.868");
  }
  r.push_back("---Output Stopping Units (1-8)");
  r.push_back(" 2");
  r.push_back("---Ion Energy : E-Min(keV), E-Max(keV)");
  r.push_back(" 10    10000");
  return r;
}

PathStyle path_style_named(std::string_view name) {
  return name == "windows" ? PathStyle::windows : PathStyle::posix;
}

std::string name_for(const fs::path& path, PathStyle style) {
  if (style == PathStyle::posix) return path.string();
  // path.string() begins with '/', so "/a" becomes "Z:/a" and then "Z:\a" once every slash is
  // turned.
  std::string name = "Z:";
  name += path.string();
  for (char& c : name) {
    if (c == '/') c = '\\';
  }
  return name;
}

FakeSrim::FakeSrim(fs::path base, fs::path module_program, PathStyle style)
    : base_(std::move(base)),
      work_(base_ / "work"),
      srim_(base_ / "SRIM 2013"),
      module_(srim_ / "SR Module"),
      module_program_(std::move(module_program)),
      style_(style) {
  fs::create_directories(work_ / "OUT_Velmor");
  fs::create_directories(module_);
}

void FakeSrim::move_installation(const fs::path& folder) {
  // module_ is derived anew below because it lives under srim_.
  fs::remove_all(srim_);
  srim_ = folder;
  module_ = srim_ / "SR Module";
  fs::create_directories(module_);
}

void FakeSrim::install(std::string_view deck, std::string_view fixture) const {
  write_file(srim_ / "SR.IN", deck);
  fs::copy_file(module_program_, module_ / "SRModule.exe", fs::copy_options::overwrite_existing);
  // Adds owner read, write and run to the copy so the child can exec it, keeping its other bits.
  fs::permissions(module_ / "SRModule.exe", fs::perms::owner_all, fs::perm_options::add);
  write_file(module_ / "fixture.txt", fixture);
  write_file(module_ / "SR.IN", "stale deck\r\n");
  // The folder name in the program's path style, in double quotes and ended by CR LF.
  std::string srim_path_file = "\"";
  srim_path_file += srim_name();
  srim_path_file += "\"\r\n";
  write_file(work_ / "SRIM_Path.txt", srim_path_file);
}

std::string FakeSrim::deck_seen(int k) const { return read_file(deck_seen_name(module_, k)); }

int FakeSrim::decks_seen() const {
  int k = 0;
  while (file_exists(deck_seen_name(module_, k + 1))) ++k;
  return k;
}

}  // namespace test_support
