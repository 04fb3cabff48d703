/*
 * Tests how a finished thickness is reported: the choice between micrometres and millimetres, the
 * areal density computed from a length and a density, and the conversion of micrometres to
 * millimetres, all in single precision. The cases include infinite, NaN and negative thicknesses.
 */
#include "tool/report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace velmor {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct PresentationCase {
  const char* name;
  float thickness;
  Presentation presentation;
};

class Presentations : public ::testing::TestWithParam<PresentationCase> {};

TEST_P(Presentations, MillimetresOnlyAboveOneMillimetre) {
  // Millimetres are chosen only when the thickness is strictly above 1000. NaN and negative values
  // fail that comparison and stay in micrometres, while inf passes it.
  EXPECT_EQ(presentation_for(GetParam().thickness), GetParam().presentation);
}

INSTANTIATE_TEST_SUITE_P(
    Report, Presentations,
    ::testing::Values(PresentationCase{"Nothing", 0.0f, Presentation::micrometres},
                      PresentationCase{"JustBelow", 999.9f, Presentation::micrometres},
                      PresentationCase{"ExactlyOneMillimetre", 1000.0f, Presentation::micrometres},
                      PresentationCase{"NextFloatAbove", 1000.00006f, Presentation::millimetres},
                      PresentationCase{"Huge", 1.0e9f, Presentation::millimetres},
                      PresentationCase{"Infinite", kInf, Presentation::millimetres},
                      PresentationCase{"NotANumber", kNaN, Presentation::micrometres},
                      PresentationCase{"Negative", -5000.0f, Presentation::micrometres}),
    [](const ::testing::TestParamInfo<PresentationCase>& info) { return info.param.name; });

struct ArealCase {
  const char* name;
  float length, density;
  float areal;
};

class ArealDensities : public ::testing::TestWithParam<ArealCase> {};

TEST_P(ArealDensities, ExactProductStoredOnce) {
  const ArealCase& c = GetParam();
  // The expected values show a factor of 100 on the product: a length of 5 and a density of 1 give
  // 500, and 1.5 and 2 give 300.
  const float areal = areal_density(c.length, c.density);
  // NaN never equals NaN, so a NaN result is matched by isnan on both sides.
  EXPECT_TRUE(areal == c.areal || (std::isnan(areal) && std::isnan(c.areal))) << areal;
}

INSTANTIATE_TEST_SUITE_P(Report, ArealDensities,
                         ::testing::Values(ArealCase{"Simple", 5.0f, 1.0f, 500.0f},
                                           // 8.9 is 8.89999962: 222499.990463 is stored 222499.984375,
                                           // where rounding each product would give 222500.
                                           ArealCase{"RoundedOnce", 250.0f, 8.9f, 222499.984375f},
                                           ArealCase{"Millimetres", 1.5f, 2.0f, 300.0f},
                                           ArealCase{"Infinite", kInf, 2.0f, kInf},
                                           ArealCase{"NotANumber", kNaN, 2.0f, kNaN}),
                         [](const ::testing::TestParamInfo<ArealCase>& info) { return info.param.name; });

TEST(Millimetres, DividedInSinglePrecision) {
  // The division by 1000 is done in float: 1003 gives the float nearest 1.003, and inf stays inf.
  EXPECT_EQ(millimetres_of(1500.0f), 1.5f);
  EXPECT_EQ(millimetres_of(1003.0f), 1.003f);
  EXPECT_EQ(millimetres_of(kInf), kInf);
}

}  // namespace
}  // namespace velmor
