// The stand-in's deck reader keeps its memory small whatever SR.IN holds:
// this program counts every allocation (it replaces the global operator new
// and delete) and holds the peak of reading and parsing hostile decks against
// the module's bound of 64 MB. A reader that held its file whole would take
// 200 MB for the first case.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <new>
#include <string>

#include "stopping/input_deck.h"

namespace {

// The test runs in one thread; plain counters do.
std::size_t bytes_in_use = 0;
std::size_t peak_bytes_in_use = 0;

// Each block carries its size in a header of the strictest alignment.
constexpr std::size_t kHeader = alignof(std::max_align_t);

// Never inlined into an operator: the compiler would then take a block for
// the size asked, without its header, and see the header as out of bounds.
[[gnu::noinline]] void* counted_allocation(std::size_t size) {
  void* block = std::malloc(size + kHeader);
  if (block == nullptr) return nullptr;
  *static_cast<std::size_t*>(block) = size;
  bytes_in_use += size;
  if (bytes_in_use > peak_bytes_in_use) peak_bytes_in_use = bytes_in_use;
  return static_cast<char*>(block) + kHeader;
}

[[gnu::noinline]] void counted_release(void* p) {
  if (p == nullptr) return;
  char* block = static_cast<char*>(p) - kHeader;
  bytes_in_use -= *reinterpret_cast<std::size_t*>(block);
  std::free(block);
}

}  // namespace

void* operator new(std::size_t size) {
  if (void* p = counted_allocation(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return counted_allocation(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return counted_allocation(size); }
void operator delete(void* p) noexcept { counted_release(p); }
void operator delete[](void* p) noexcept { counted_release(p); }
void operator delete(void* p, std::size_t) noexcept { counted_release(p); }
void operator delete[](void* p, std::size_t) noexcept { counted_release(p); }

namespace velmor::stopping {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kStandInBound = 64u << 20;

// The heap's peak above what was in use before `work`, in bytes.
template <typename Work>
std::size_t peak_of(Work work) {
  const std::size_t before = bytes_in_use;
  peak_bytes_in_use = before;
  work();
  return peak_bytes_in_use - before;
}

// What srmodule does with SR.IN before it formats a table.
void read_as_srmodule_does(const std::string& path) {
  const auto text = read_deck_text(path);
  ASSERT_TRUE(text.ok()) << text.error();
  EXPECT_LE(text.value().size(), kMaxDeckBytes + 1);
  (void)table_name_in(text.value());
  const auto deck = parse_input_deck(text.value());
  EXPECT_FALSE(deck.ok());
}

TEST(InputDeckMemory, A200MegabyteLineWithoutALineEndIsNeverHeldWhole) {
  const fs::path path = fs::temp_directory_path() / "velmor_input_deck_memory_SR.IN";
  std::ofstream(path, std::ios::binary) << "header\r\nheader\r\n\"Helium in Gold\"\r\nheader\r\n2 4.003 ";
  fs::resize_file(path, 200u << 20);  // NUL bytes to the end: one record, no line end, sparse on disk
  const std::size_t peak = peak_of([&] { read_as_srmodule_does(path.string()); });
  fs::remove(path);
  std::cout << "peak heap reading a 200 MB SR.IN: " << peak << " bytes\n";
  EXPECT_LT(peak, kStandInBound);
}

TEST(InputDeckMemory, AMegabyteOfAnyShapeStaysSmall) {
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"short records",
       [] {
         std::string s;
         while (s.size() <= kMaxDeckBytes - 2) s += "x\n";
         return s;
       }()},
      {"one record of items",
       [] {
         std::string s = "h\nh\nt\nh\n";
         while (s.size() <= kMaxDeckBytes - 2) s += "1 ";
         return s;
       }()},
      {"an energy list of short records",
       [] {
         std::string s = "h\nh\nt\nh\n2 4\nh\n0 1 1\nh\n1\nh\n79 Au 1 197\nh\n2\nh\n0 0\n";
         while (s.size() <= kMaxDeckBytes - 2) s += "1\n";
         return s;
       }()},
      {"an unended quote", "h\nh\n\"" + std::string(kMaxDeckBytes - 5, 'x')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t peak = peak_of([&] {
      (void)table_name_in(c.text);
      const auto deck = parse_input_deck(c.text);
      EXPECT_FALSE(deck.ok());
    });
    std::cout << "peak heap parsing 1 MB of " << c.what << ": " << peak << " bytes\n";
    EXPECT_LT(peak, kStandInBound);
  }
}

}  // namespace
}  // namespace velmor::stopping
