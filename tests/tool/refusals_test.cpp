/*
 * Tests the reasons the tool gives for refusing input: the beam's energies, the stopping table's
 * name in SR.IN, a table row's energy or stopping, and a step whose thickness leaves single
 * precision. Each check returns an empty optional when it accepts the input, or the full message
 * otherwise. The expected strings fix the wording and the number format: %g-style values such as
 * 3e+38, inf and nan.
 */
#include "tool/refusals.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace velmor {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Every energy refusal ends with this sentence, so the cases below give only the part before it.
const std::string kAccepted = "; each energy is a finite number of keV, 0 or more";

struct EnergyCase {
  const char* name;
  float projectile, exit;
  // A case with no reason must be accepted.
  const char* reason;  // nullptr: accepted
};

class Energies : public ::testing::TestWithParam<EnergyCase> {};

TEST_P(Energies, FiniteAndNotBelowZero) {
  const EnergyCase& c = GetParam();
  const auto reason = refused_energies(Beam{c.projectile, c.exit, kEnergyStep});
  if (c.reason == nullptr) {
    EXPECT_FALSE(reason.has_value()) << *reason;
  } else {
    ASSERT_TRUE(reason.has_value());
    // The message is the case's reason followed by kAccepted.
    EXPECT_EQ(*reason, c.reason + kAccepted);
  }
}

// An exit of -0 is not below 0 and is accepted. So is an exit above the projectile or a huge
// finite energy: only NaN, infinite and negative energies are refused. An infinity is named with
// its sign.
INSTANTIATE_TEST_SUITE_P(
    Refusals, Energies,
    ::testing::Values(EnergyCase{"Usual", 5000, 4000, nullptr}, EnergyCase{"ExitZero", 500, 0, nullptr},
                      EnergyCase{"ExitMinusZero", 500, -0.0f, nullptr},
                      EnergyCase{"ExitAboveProjectile", 4000, 5000, nullptr},
                      EnergyCase{"Huge", 1e30f, 4000, nullptr},
                      EnergyCase{"ProjectileNaN", kNaN, 4000, "the projectile energy is not a number"},
                      EnergyCase{"ExitNaN", 5000, kNaN, "the exit energy is not a number"},
                      EnergyCase{"ProjectileInfinite", kInf, 4000, "the projectile energy is infinite (inf)"},
                      EnergyCase{"ExitMinusInfinite", 5000, -kInf, "the exit energy is infinite (-inf)"},
                      EnergyCase{"ExitNegative", 5000, -0.5f, "the exit energy -0.5 keV is below 0"},
                      // The projectile energy is told first.
                      EnergyCase{"BothNegative", -5, -10, "the projectile energy -5 keV is below 0"}),
    [](const ::testing::TestParamInfo<EnergyCase>& info) { return info.param.name; });

TEST(TableName, PlainFileNamesOnly) {
  EXPECT_FALSE(refused_table_name("Hydrogen in Gold").has_value());
  EXPECT_FALSE(refused_table_name("HinAu.txt").has_value());
  // Dot-dot paths, drive prefixes, and forward or back slashes all name a folder or a drive. A
  // plain name with spaces or a dot passes.
  for (const char* name : {"..\\SR.IN", "../SR.IN", "C:table", "sub\\table", "/tmp/table"}) {
    const auto reason = refused_table_name(name);
    ASSERT_TRUE(reason.has_value()) << name;
    EXPECT_EQ(*reason, std::string("the stopping table name \"") + name +
                           "\" in SR.IN holds a folder or a drive; SRModule.exe writes its table "
                           "in its own folder, so give a plain file name there");
  }
}

struct RowCase {
  const char* name;
  float energy, electronic, nuclear, stopping;
  const char* reason;  // after the table's name; nullptr: accepted
};

class Rows : public ::testing::TestWithParam<RowCase> {};

TEST_P(Rows, AboveZeroNeedAPositiveFiniteStopping) {
  const RowCase& c = GetParam();
  // Row 3 is the row's number in the whole run and appears in each message. The total stopping is
  // passed on its own, beside its two parts.
  const auto reason = refused_row("Hydrogen in Gold", 3, c.energy, c.electronic, c.nuclear, c.stopping);
  if (c.reason == nullptr) {
    EXPECT_FALSE(reason.has_value()) << *reason;
  } else {
    ASSERT_TRUE(reason.has_value());
    // Each row refusal starts by naming the table.
    EXPECT_EQ(*reason, std::string("the stopping table \"Hydrogen in Gold\" gives ") + c.reason);
  }
}

// A row at 0 keV or below is accepted whatever its stopping, even NaN. A row above 0 keV is judged
// on its total alone, so a negative nuclear part passes while the sum is positive. Two finite
// parts of 3e38 whose total is inf are refused. A NaN or infinite energy is refused with its own
// message, before any stopping is checked.
INSTANTIATE_TEST_SUITE_P(
    Refusals, Rows,
    ::testing::Values(
        RowCase{"Usual", 4998, 99.5f, 0.5f, 100, nullptr},
        // At 0 keV or below a row adds nothing: its stopping is not asked for.
        RowCase{"ZeroStoppingAtZero", 0, 0, 0, 0, nullptr},
        RowCase{"NotANumberBelowZero", -1, kNaN, kNaN, kNaN, nullptr},
        // A negative part is no fault while the total is positive.
        RowCase{"NegativeNuclearPositiveTotal", 4998, 100, -0.5f, 99.5f, nullptr},
        RowCase{"ZeroStopping", 4998, 0, 0, 0,
                "a total stopping of 0 (electronic 0 + nuclear 0) at 4998 keV, row 3 of the run; "
                "a row above 0 keV needs a positive finite total stopping"},
        RowCase{"NegativeStopping", 4998, -99.5f, -0.5f, -100,
                "a total stopping of -100 (electronic -99.5 + nuclear -0.5) at 4998 keV, row 3 of "
                "the run; a row above 0 keV needs a positive finite total stopping"},
        RowCase{"NotANumberStopping", 0.5f, kNaN, 0, kNaN,
                "a total stopping of nan (electronic nan + nuclear 0) at 0.5 keV, row 3 of the "
                "run; a row above 0 keV needs a positive finite total stopping"},
        RowCase{"InfiniteStopping", 4998, 3e38f, 3e38f, kInf,
                "a total stopping of inf (electronic 3e+38 + nuclear 3e+38) at 4998 keV, row 3 of "
                "the run; a row above 0 keV needs a positive finite total stopping"},
        RowCase{"NotANumberEnergy", kNaN, 99.5f, 0.5f, 100,
                "the energy nan in row 3 of the run; each row needs a finite energy in keV"},
        RowCase{"InfiniteEnergy", kInf, 99.5f, 0.5f, 100,
                "the energy inf in row 3 of the run; each row needs a finite energy in keV"}),
    [](const ::testing::TestParamInfo<RowCase>& info) { return info.param.name; });

// A stopping too small for its step: the thickness leaves single precision
// (1 keV / 1E-40 is 1E+40 micrometres), so no thickness can be reported.
TEST(Thickness, AStepBeyondSinglePrecisionIsRefused) {
  // A stopping of 1e-30 gives a finite step of 1e30, so that thickness is accepted. A stopping of
  // 1e-40 with an infinite thickness is refused.
  EXPECT_FALSE(refused_thickness("Hydrogen in Gold", 3, 4998, 1e-30f, 1e30f).has_value());
  const auto reason = refused_thickness("Hydrogen in Gold", 3, 4998, 1e-40f, kInf);
  ASSERT_TRUE(reason.has_value());
  EXPECT_EQ(*reason,
            "the stopping table \"Hydrogen in Gold\" gives a total stopping of 1e-40 at 4998 keV, row 3 "
            "of the run, too small for a thickness: the sum leaves the numbers a thickness can hold");
}

}  // namespace
}  // namespace velmor
