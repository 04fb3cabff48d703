/*
 * Creates scratch folders under the system temporary folder, with random or fixed names, and
 * removes them after adding owner write to every entry. A moved-from TempFolder has an empty path,
 * which the destructor takes as nothing to remove. CurrentFolder switches the process's current
 * directory and restores the previous one when destroyed.
 */
#include "support/temp_folder.h"

#include <cstdlib>
#include <random>
#include <stdexcept>

namespace test_support {

namespace fs = std::filesystem;

TempFolder::TempFolder(std::string_view prefix) {
  std::random_device seed;
  std::mt19937_64 random(seed());
  // Tries up to 100 names, each ending in a number below 10^9, then throws.
  for (int tries = 0; tries < 100; ++tries) {
    const fs::path candidate =
        fs::temp_directory_path() / (std::string(prefix) + "-" + std::to_string(random() % 1000000000));
    // create_directory is false for a folder that already exists: another
    // test's, so try another name.
    if (fs::create_directory(candidate)) {
      path_ = candidate;
      return;
    }
  }
  throw std::runtime_error("no free temporary folder name for " + std::string(prefix));
}

namespace {

void remove_everything(const fs::path& folder) {
  std::error_code ignored;
  for (const auto& entry : fs::recursive_directory_iterator(folder, ignored)) {
    // Adds owner write so remove_all can delete read-only entries; every error is ignored,
    // including a missing folder.
    fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add, ignored);
  }
  fs::remove_all(folder, ignored);
}

}  // namespace

TempFolder TempFolder::named(std::string_view name) {
  std::string safe(name);
  for (char& c : safe) {
    // Keeps the name one folder deep: "Suite/Case" becomes "Suite_Case".
    if (c == '/' || c == '\\') c = '_';
  }
  fs::path path = fs::temp_directory_path() / safe;
  // Empties anything left by an earlier run under the same name before recreating it.
  remove_everything(path);
  fs::create_directories(path);
  return TempFolder(Taken{}, std::move(path));
}

TempFolder::TempFolder(TempFolder&& other) noexcept : path_(std::move(other.path_)) { other.path_.clear(); }

TempFolder::~TempFolder() {
  // VELMOR_KEEP set to any value, even empty, keeps the folder.
  if (path_.empty() || std::getenv("VELMOR_KEEP") != nullptr) return;
  remove_everything(path_);
}

CurrentFolder::CurrentFolder(const fs::path& folder) : previous_(fs::current_path()) {
  fs::current_path(folder);
}

CurrentFolder::~CurrentFolder() {
  std::error_code ignored;
  // The error_code form keeps the destructor from throwing when the old folder is gone.
  fs::current_path(previous_, ignored);
}

}  // namespace test_support
