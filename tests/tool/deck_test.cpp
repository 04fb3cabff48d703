// The deck steps on real files: what they keep of the deck, what they write
// back, and the failure they hand to the driver.
#include "tool/deck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "recordio/record_io.h"
#include "support/fake_srim.h"
#include "support/files.h"
#include "support/temp_folder.h"

namespace velmor {
namespace {

using test_support::crlf;
using test_support::read_file;
using test_support::TempFolder;
using test_support::write_file;

// Density 8.9 and stopping unit 5: the rewrite asks for unit 2.
std::vector<std::string> user_deck() {
  std::vector<std::string> deck = test_support::sample_deck();
  // Record 7 holds the density as its second value and record 13 holds the stopping unit.
  deck[6] = "0    8.9    1";
  deck[12] = " 5";
  return deck;
}

// Built once and shared by every test here, so every case starts from the same user deck.
const std::vector<std::string> kUserDeck = user_deck();

class DeckSteps : public ::testing::Test {
 protected:
  // Only the SR Module folder is created: the module's copy of the deck goes there, and the user's
  // deck, when a test writes one, sits at the SRIM folder's root.
  DeckSteps() {
    std::filesystem::create_directories(folder_ / "SR Module");
    installation_.srim_folder = folder_.path().string();
  }

  // The copy that rewrite_deck replaces and that the module reads.
  std::string module_deck() const { return read_file(folder_.path() / "SR Module" / "SR.IN"); }

  TempFolder folder_{"velmor-deck"};
  Installation installation_;
};

TEST_F(DeckSteps, ReadKeepsTheRecordsAndTheFieldsTheRunUses) {
  write_file(folder_.path() / "SR Module" / "SR.IN", crlf(kUserDeck));
  const recordio::Result<Deck> deck = read_deck(installation_);
  ASSERT_TRUE(deck.ok()) << deck.error();
  EXPECT_EQ(deck.value().element_count, 1);
  EXPECT_EQ(deck.value().table_name.trimmed(), "Hydrogen in Gold");
  EXPECT_EQ(deck.value().density, 8.9f);
  EXPECT_EQ(deck.value().stopping_unit, 5);
  // Each record is kept as its first 255 characters, so the comparison goes through FixedText<255>
  // as well.
  for (std::size_t k = 0; k < kUserDeck.size(); ++k) {
    EXPECT_EQ(deck.value().records[k].view(), FixedText<255>(kUserDeck[k]).view()) << k;
  }
  // The slot after the deck's last record stays empty, so records has room beyond what was read.
  EXPECT_EQ(deck.value().records[kUserDeck.size()].view(), FixedText<255>().view());
}

TEST_F(DeckSteps, ReadFailsNamingTheDeckWhenItCannotBeOpened) {
  // The first pass tells the user; the second pass's failure names the deck.
  const std::string name = module_deck_name(installation_);
  ::testing::internal::CaptureStdout();
  // Neither deck exists, so both the read of the copy and the copy step fail.
  const recordio::Result<Deck> deck = read_deck(installation_);
  // The console unit is closed before the capture is collected so that what it wrote is in the
  // captured text.
  recordio::close(recordio::kConsoleOutput);
  const std::string console = ::testing::internal::GetCapturedStdout();
  ASSERT_FALSE(deck.ok());
  EXPECT_EQ(deck.error(), "cannot open the deck copy in the SR Module folder \"" + name +
                              "\": the file does not exist; the deck in the SRIM folder \"" +
                              user_deck_name(installation_) +
                              "\" could not be copied there: the file does not exist");
  // The console line ends in a carriage return and line feed and is compared byte for byte.
  EXPECT_EQ(console, " SR.in Dosyas\x8Dn\x8D Okumada Hata \r\n");
}

TEST_F(DeckSteps, ReadFailureTellsWhenTheUsersDeckIsThereButNotItsCopy) {
  // The user's deck exists but no copy is made in SR Module, so the error reports that the copy
  // did not arrive.
  write_file(folder_.path() / "SR.IN", crlf(kUserDeck));
  ::testing::internal::CaptureStdout();
  const recordio::Result<Deck> deck = read_deck(installation_);
  recordio::close(recordio::kConsoleOutput);
  ::testing::internal::GetCapturedStdout();
  ASSERT_FALSE(deck.ok());
  EXPECT_EQ(deck.error(), "cannot open the deck copy in the SR Module folder \"" +
                              module_deck_name(installation_) +
                              "\": the file does not exist; the copy of the deck in the SRIM folder \"" +
                              user_deck_name(installation_) + "\" did not arrive");
  // The look at the user's deck leaves it connected to no unit.
  EXPECT_EQ(recordio::open(11, user_deck_name(installation_), "old"), recordio::OpenOutcome::connected);
  recordio::close(11);
}

// first is the projectile energy the list starts from, exit the energy it must not fall below,
// energies the expected energy records after the zero record.
struct RewriteCase {
  const char* name;
  float first, exit;
  std::vector<std::string> energies;
  float next;  // the first energy below the list
};

class DeckRewrites : public DeckSteps, public ::testing::WithParamInterface<RewriteCase> {};

TEST_P(DeckRewrites, CopiedRecordsZeroRecordAndEnergies) {
  const RewriteCase& c = GetParam();
  write_file(folder_.path() / "SR Module" / "SR.IN", crlf(kUserDeck));
  const recordio::Result<Deck> deck = read_deck(installation_);
  ASSERT_TRUE(deck.ok());

  // In these cases the energies fall by 1 keV from c.first while they stay at or above the exit.
  // For example, HalfKeV gives 5000.5 and 4999.5, and then 4998.5 is returned. When exit lies
  // above first, no energy is written and first itself comes back.
  const recordio::Result<float> next =
      rewrite_deck(installation_, deck.value(), Beam{c.first, c.exit, kEnergyStep}, c.first);
  ASSERT_TRUE(next.ok()) << next.error();
  EXPECT_EQ(next.value(), c.next);
  // The user's last record, the energy range, is replaced by the zero record and the energy list.
  std::vector<std::string> expected(kUserDeck.begin(), kUserDeck.end() - 1);
  expected[8] = " 1";   // without its trailing blank
  expected[12] = " 2";  // keV per micrometre asked for in place of 5
  expected.push_back("    0       0   ");
  expected.insert(expected.end(), c.energies.begin(), c.energies.end());
  EXPECT_EQ(module_deck(), crlf(expected));
}

INSTANTIATE_TEST_SUITE_P(
    Deck, DeckRewrites,
    ::testing::Values(
        RewriteCase{"HalfKeV", 5000.5f, 4999, {"   5000.5000    ", "   4999.5000    "}, 4998.5f},
        RewriteCase{"EntryEqualsExit", 5000, 5000, {"   5000.0000    "}, 4999},
        RewriteCase{"ExitAboveProjectile", 4000, 5000, {}, 4000},
        RewriteCase{"FiveDigits", 10000, 9999, {"   10000.000    ", "   9999.0000    "}, 9998}),
    [](const ::testing::TestParamInfo<RewriteCase>& info) { return info.param.name; });

// From 1500 with exit 0, the list is cut after 1000 energies, 1500 down to 501, and 500 is
// returned as where the next batch starts.
TEST_F(DeckSteps, RewriteStopsAtAThousandEnergies) {
  write_file(folder_.path() / "SR Module" / "SR.IN", crlf(kUserDeck));
  const recordio::Result<Deck> deck = read_deck(installation_);
  ASSERT_TRUE(deck.ok());
  const recordio::Result<float> next =
      rewrite_deck(installation_, deck.value(), Beam{1500, 0, kEnergyStep}, 1500);
  ASSERT_TRUE(next.ok());
  EXPECT_EQ(next.value(), 500.0f);
  const std::vector<std::string> records = test_support::split_crlf(module_deck());
  // 14 copied records plus the zero record, then the 1000 energies.
  ASSERT_EQ(records.size(), 15u + 1000u);
  EXPECT_EQ(records[14], "    0       0   ");
  EXPECT_EQ(records[15], "   1500.0000    ");
  EXPECT_EQ(records.back(), "   501.00000    ");
}

TEST_F(DeckSteps, RewriteFailsNamingTheDeckWhenItCannotBeReplaced) {
  // With the SR Module folder gone, the deck copy cannot be opened, so the failure names that
  // folder.
  std::filesystem::remove_all(folder_.path() / "SR Module");
  const recordio::Result<float> next =
      rewrite_deck(installation_, Deck{}, Beam{5000, 4000, kEnergyStep}, 5000);
  ASSERT_FALSE(next.ok());
  EXPECT_EQ(next.error(), "cannot open the deck copy in the SR Module folder \"" +
                              module_deck_name(installation_) + "\": the folder SR Module does not exist");
}

}  // namespace
}  // namespace velmor
