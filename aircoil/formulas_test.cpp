// The air-coil formulas against the results the screens show for their start values,
// the guards at their threshold, and the unchecked order of the two diameters.
#include "aircoil/formulas.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace aircoil {
namespace {

// The inductance as the screens print it: "%Lf" of microhenry and millihenry.
std::string shown(long double henry) {
  char text[128];
  std::snprintf(text, sizeof text, "%Lf µH, %Lf mH", henry * 1000000, henry * 1000);
  return text;
}

// The screens hold the double values of their decimals, widened.
long double wide(double value) {
  return value;
}

struct InductanceCase {
  const char* name;
  long double henry;
  const char* expected;
};

TEST(AirCoilFormulas, StartValueResults) {
  const long double f1_winding = wide(0.001) + wide(0.005);
  const long double f2_winding = wide(0.001) + wide(0.035);
  const InductanceCase cases[] = {
      {"F1 long coil", L1berechnung(6, Aberechnung(0.006), 0.025), "0.051138 µH, 0.000051 mH"},
      {"F1 as the screen sums", L1berechnung(6, Aberechnung(f1_winding), 0.025),
       "0.051138 µH, 0.000051 mH"},
      {"F2 short coil", L2berechnung(6, Aberechnung(0.036), 0.007, 0.036),
       "1.254948 µH, 0.001255 mH"},
      {"F2 as the screen sums", L2berechnung(6, Aberechnung(f2_winding), 0.007, f2_winding),
       "1.254948 µH, 0.001255 mH"},
      {"F3 medium coil", L3berechnung(6, 0.01, 0.006), "0.099360 µH, 0.000099 mH"},
      {"F3 as the screen sums", L3berechnung(6, 0.01, f1_winding), "0.099360 µH, 0.000099 mH"},
      {"F4 multi-layer", L4berechnung(100, 0.05, 0.0536, 0.005), "5173.312396 µH, 5.173312 mH"},
      {"F4 diameters exchanged", L4berechnung(100, 0.0536, 0.05, 0.005),
       "5418.585834 µH, 5.418586 mH"},
  };
  for (const auto& c : cases) EXPECT_EQ(shown(c.henry), c.expected) << c.name;
}

TEST(AirCoilFormulas, HelpersAtStartValues) {
  const long double layers = LAberechnung(0.0003, 0.005, 100);
  char text[32];
  std::snprintf(text, sizeof text, "%.1Lf", layers);
  EXPECT_STREQ(text, "6.0");
  EXPECT_LT(layers, 6.0L);  // just below, which still draws the outer-diameter row
  EXPECT_GT(layers, 1.0L);

  std::snprintf(text, sizeof text, "%.2Lf", lmberechnung(6, 0.001) * 1000);
  EXPECT_STREQ(text, "6.00");

  // pi is taken with thirteen digits, so the unit circle is not pi / 4 exactly.
  EXPECT_EQ(Aberechnung(1), wide(3.141592653589) / 4);
  EXPECT_EQ(Aberechnung(2), wide(3.141592653589));
}

TEST(AirCoilFormulas, MagneticConstantIsTwoWidenedDoubleFactors) {
  const long double mu = wide(1.256) * wide(0.000001);
  EXPECT_EQ(L1berechnung(1, 1, 1), mu);
  EXPECT_NE(L1berechnung(1, 1, 1), 1.256e-6L);
}

TEST(AirCoilFormulas, GuardsReturnExactlyOneAtTheThreshold) {
  const long double above = std::nextafter(kGuard, 1.0L);

  EXPECT_EQ(L1berechnung(6, 1e-5L, kGuard), kFailure);
  EXPECT_EQ(L1berechnung(6, 1e-5L, 0), kFailure);
  EXPECT_NE(L1berechnung(6, 1e-5L, above), kFailure);
  EXPECT_NE(L1berechnung(6, Aberechnung(0.006), 0.00001), kFailure);

  EXPECT_EQ(L2berechnung(6, 1e-5L, 0, kGuard), kFailure);
  EXPECT_EQ(L2berechnung(6, 1e-5L, kGuard, 0), kFailure);
  EXPECT_NE(L2berechnung(6, 1e-5L, 0, above), kFailure);

  EXPECT_EQ(L3berechnung(6, kGuard, 0.006), kFailure);
  EXPECT_EQ(L3berechnung(6, 0, 0.006), kFailure);
  EXPECT_NE(L3berechnung(6, above, 0.006), kFailure);
}

TEST(AirCoilFormulas, MultiLayerGuardOnLengthTimesDiameterGap) {
  // With D1 = 0 and D2 = 1 the guarded product is 24 * ll exactly.
  long double at = kGuard / 24;
  while (24 * at > kGuard) at = std::nextafter(at, 0.0L);
  while (24 * std::nextafter(at, 1.0L) <= kGuard) at = std::nextafter(at, 1.0L);
  EXPECT_EQ(L4berechnung(100, 0, 1, at), kFailure);
  EXPECT_NE(L4berechnung(100, 0, 1, std::nextafter(at, 1.0L)), kFailure);

  for (const long double diameter : {0.00001L, 0.05L, 0.5L, 1.0L}) {
    for (const long double length : {0.00001L, 0.005L, 1.0L}) {
      EXPECT_EQ(L4berechnung(100, diameter, diameter, length), kFailure)
          << diameter << " " << length;
      EXPECT_EQ(L4berechnung(1000, diameter, diameter, length), kFailure);
    }
  }
  // One plain step apart on a short coil is still below the guard: 24 * 1e-5 * 1e-10.
  EXPECT_EQ(L4berechnung(100, 0.05, 0.05001, 0.00001), kFailure);
  EXPECT_NE(L4berechnung(100, 0.05, 0.05001, 0.005), kFailure);
}

TEST(AirCoilFormulas, MultiLayerOuterBelowInnerIsComputedNotRefused) {
  const long double inverted = L4berechnung(100, 0.05, 0.04999, 0.005);
  EXPECT_NE(inverted, kFailure);
  EXPECT_GT(inverted, 0);
  EXPECT_TRUE(std::isfinite(inverted));
}

TEST(AirCoilFormulas, MediumCoilTrendsAreNotLimited) {
  // Shrinking length makes the 6 * D / l term grow without bound.
  EXPECT_GT(L3berechnung(6, 0.00001, 0.006), 100 * L3berechnung(6, 0.01, 0.006));
  // A long coil tends to N^2 * D * 1e-7.
  const long double limit = 6.0L * 6.0L * 0.006L * 0.0000001L;
  EXPECT_LE(std::fabs(L3berechnung(6, 1, 0.006) - limit), limit * 0.04L);
}

TEST(AirCoilFormulas, LayersAndMinimumLength) {
  EXPECT_LE(std::fabs(LAberechnung(0.001, 0.01, 10) - 1), 1e-18L);
  EXPECT_LE(std::fabs(LAberechnung(0.0005, 0.005, 5) - 0.5L), 1e-18L);
  EXPECT_EQ(lmberechnung(1000, 1), 1000);
}

}  // namespace
}  // namespace aircoil
