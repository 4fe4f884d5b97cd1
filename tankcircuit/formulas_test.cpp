// The resonance and bandwidth formulas: known values, the bandwidths in hertz,
// and the closed forms they must agree with for any positive inputs.
#include "tankcircuit/formulas.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace tankcircuit {
namespace {

constexpr long double kL = 0.0001;       // 0.1 mH
constexpr long double kC = 0.000000001;  // 1 nF

TEST(Formulas, KnownValuesAtTheStartCircuit) {
  const long double f = fberechnung(kC, kL);
  struct Case {
    const char* what;
    long double got, want, tolerance;
  } cases[] = {
      {"resonance of 0.1 mH and 1 nF", f, 503292.1210449974294L, 1e-9L},
      {"series bandwidth, 1 ohm", b2berechnung(kC, kL, 1, f), 1591.549430919355217L, 1e-11L},
      {"parallel bandwidth, 50 kohm", b1berechnung(kC, kL, 50000, f), 3183.098861838710434L,
       1e-11L},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(static_cast<double>(c.got), static_cast<double>(c.want),
                static_cast<double>(c.tolerance))
        << c.what;
  }
}

TEST(Formulas, ResonanceUsesTheProgramsCircleConstant) {
  const long double f = fberechnung(kC, kL);
  const long double with_pi = 1 / (2 * 3.141592653589L * std::sqrt(kL * kC));
  const long double with_full_pi = 1 / (2 * std::numbers::pi_v<long double> * std::sqrt(kL * kC));
  EXPECT_LT(std::fabs(f - with_pi) / f, 1e-17L);
  // The short constant shows in the 13th significant digit.
  EXPECT_GT(std::fabs(f - with_full_pi) / f, 1e-13L);
}

// Bandwidth in hertz: series R/(2·pi·L), parallel 1/(2·pi·R·C), whatever the inputs.
TEST(Formulas, BandwidthsMatchTheirClosedForms) {
  struct Case {
    long double C, L, R;
  } cases[] = {
      {kC, kL, 1},
      {kC, kL, 50000},
      {0.000000000001L, 0.000000001L, 0.01L},  // smallest C, L and R the screen allows
      {1, 1, 100000},                          // largest
      {0.0000047L, 0.0333L, 12.5L},
  };
  for (const Case& c : cases) {
    const long double f = fberechnung(c.C, c.L);
    const long double series = c.R / (2 * pi * c.L);
    const long double parallel = 1 / (2 * pi * c.R * c.C);
    EXPECT_LT(std::fabs(b2berechnung(c.C, c.L, c.R, f) - series) / series, 1e-17L)
        << "C " << static_cast<double>(c.C) << " L " << static_cast<double>(c.L) << " R "
        << static_cast<double>(c.R);
    EXPECT_LT(std::fabs(b1berechnung(c.C, c.L, c.R, f) - parallel) / parallel, 1e-17L)
        << "C " << static_cast<double>(c.C) << " L " << static_cast<double>(c.L) << " R "
        << static_cast<double>(c.R);
  }
}

TEST(Formulas, ResistanceActsInOppositeWays) {
  const long double f = fberechnung(kC, kL);
  const long double series = b2berechnung(kC, kL, 1, f);
  const long double parallel = b1berechnung(kC, kL, 50000, f);
  EXPECT_NEAR(static_cast<double>(b2berechnung(kC, kL, 2, f) / series), 2.0, 1e-17);
  EXPECT_NEAR(static_cast<double>(b1berechnung(kC, kL, 100000, f) / parallel), 0.5, 1e-17);
}

}  // namespace
}  // namespace tankcircuit
