// The references against published values, and the response of ladders whose
// behaviour is known, so that the accuracy tables rest on sound ground.
#include "references.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace accuracy {
namespace {

TEST(EllipticTest, KnownValues) {
  // K(0) = E(0) = π/2; K(1/√2) = 1.8540746773, E(1/√2) = 1.3506438810 (A&S table 17.1).
  EXPECT_NEAR(static_cast<double>(complete_elliptic(0).K), M_PI / 2, 1e-15);
  EXPECT_NEAR(static_cast<double>(complete_elliptic(0).E), M_PI / 2, 1e-15);
  const EllipticIntegrals ie = complete_elliptic(1 / std::sqrt(2.0L));
  EXPECT_NEAR(static_cast<double>(ie.K), 1.8540746773013719, 1e-14);
  EXPECT_NEAR(static_cast<double>(ie.E), 1.3506438810476755, 1e-14);
}

TEST(NagaokaTest, TabulatedCoefficients) {
  struct Row {
    double ratio, K;
  };
  // Nagaoka's table: D/l 0.1 → 0.9588, 1 → 0.6884, 2 → 0.5255, 10 → 0.2033.
  const Row rows[] = {{0.1, 0.9588}, {1, 0.688423}, {2, 0.5255}, {10, 0.2033}};
  for (const Row& row : rows) {
    EXPECT_NEAR(static_cast<double>(nagaoka(row.ratio)), row.K, 6e-5) << row.ratio;
  }
  // A long coil tends to the long-coil value.
  EXPECT_NEAR(static_cast<double>(nagaoka(1e-4L)), 1.0, 1e-4);
}

TEST(CurrentSheetTest, SixTurnsOnSixMillimetres) {
  EXPECT_NEAR(static_cast<double>(current_sheet_inductance(6, 0.006L, 0.025L) * 1e6L), 0.0463,
              0.00005);
}

TEST(WheelerTest, InchFormula) {
  // a = 1 inch, b = 1 inch, c = 0.5 inch, 100 turns: 0.8·1·10⁴/(6 + 9 + 5) = 400 µH.
  const long double inch = 0.0254L;
  EXPECT_NEAR(static_cast<double>(wheeler_multilayer(100, 1.5L * inch, 2.5L * inch, inch) * 1e6L),
              400.0, 1e-9);
}

TEST(MohanTest, SquareSpiral) {
  // n = 5, sides 2 and 1 mm: d_avg 1.5 mm, ρ = 1/3.
  const long double expected =
      kMu0 * 25 * 1.5e-3L * 1.27L / 2 * (std::log(2.07L * 3) + 0.18L / 3 + 0.13L / 9);
  EXPECT_NEAR(static_cast<double>(mohan_square_spiral(5, 2e-3L, 1e-3L) / expected), 1.0, 1e-15);
}

TEST(ToroidTest, TouchingWires) {
  // Di = 3d: centres on a circle of diameter 2d, neighbours d apart: exactly 6 turns.
  EXPECT_EQ(toroid_turns_touching(0.003L, 0.001L), 6);
  // Di = 20 mm, d = 1 mm: π / asin(1/19) = 59.66.
  EXPECT_EQ(toroid_turns_touching(0.02L, 0.001L), 59);
  // Thin wire approaches the circumference of the centre circle.
  EXPECT_EQ(toroid_turns_touching(0.02L, 0.0001L), std::floor(M_PI * 199));
}

TEST(BandwidthTest, HalfPowerPointsMatchTheClosedForms) {
  // Series: R/(2πL); parallel: 1/(2πRC); exact for every Q, low Q included.
  struct Row {
    long double L, C, R;
  };
  const Row rows[] = {{1e-4L, 1e-9L, 1}, {1e-2L, 1e-5L, 100}, {1e-6L, 1e-10L, 1e4L}};
  for (const Row& r : rows) {
    EXPECT_NEAR(static_cast<double>(half_power_bandwidth_hz(Circuit::kSeries, r.L, r.C, r.R) /
                                    (r.R / (2 * kPi * r.L))),
                1.0, 1e-12);
    EXPECT_NEAR(static_cast<double>(half_power_bandwidth_hz(Circuit::kParallel, r.L, r.C, r.R) /
                                    (1 / (2 * kPi * r.R * r.C))),
                1.0, 1e-12);
  }
}

TEST(LadderTest, ButterworthThirdOrder) {
  // C–L–C Butterworth at 1 Ω, ω = 1 rad/s: 1 F, 2 H, 1 F; −3.0103 dB at the corner,
  // 10·log10(1 + ω⁶) below it elsewhere.
  using Kind = LadderElement::Kind;
  const std::vector<LadderElement> ladder = {
      {Kind::kShuntC, 0, 1}, {Kind::kSeriesL, 2, 0}, {Kind::kShuntC, 0, 1}};
  const long double corner = 1 / (2 * kPi);
  EXPECT_NEAR(static_cast<double>(ladder_gain_db(ladder, 1, corner)), -3.0103, 1e-4);
  EXPECT_NEAR(static_cast<double>(ladder_gain_db(ladder, 1, 2 * corner)),
              -10 * std::log10(1 + 64.0), 1e-9);
  EXPECT_NEAR(static_cast<double>(ladder_minus_3db_hz(ladder, 1, corner / 2, 2 * corner) / corner),
              1.0, 1e-3);
}

TEST(LadderTest, ShuntResonatorIsAPole) {
  using Kind = LadderElement::Kind;
  const std::vector<LadderElement> notch = {{Kind::kShuntSeriesLC, 1e-6L, 1e-9L}};
  const long double f0 = resonance_hz(1e-6L, 1e-9L);
  EXPECT_LT(ladder_gain_db(notch, 50, f0 * (1 + 1e-9L)), -100);
  EXPECT_GT(ladder_gain_db(notch, 50, f0 / 10), -0.1);
}

}  // namespace
}  // namespace accuracy
