// The spiral-coil formulas: known coils printed as the screens print them, the
// round trip between turns and inductance, and where the relation has no answer.
#include "tracecoil/formulas.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace tracecoil {
namespace {

std::string six_decimals(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%lf", value);
  return buffer;
}

struct Coil {
  double B, D, b, d, c;
};

struct FormulaCase {
  const char* what;
  Coil coil;
  double input;  // µH for berechnung, turns for berechnung1
  bool turns;    // true: berechnung, false: berechnung1
  const char* printed;
};

TEST(Formulas, KnownCoilsAsPrinted) {
  const Coil cm_start{3, 3, 1, 1, 1};
  const Coil grid_start{5.08, 5.08, 1.27, 1.27, 2.54};  // 8a/c = 10, the logarithm 1
  const std::vector<FormulaCase> cases = {
      {"cm start, turns", cm_start, 0.2, true, "2.100816"},
      {"cm start, inductance", cm_start, 2, false, "0.184261"},
      {"grid start, turns", grid_start, 0.2, true, "1.779760"},
      {"grid start, inductance", grid_start, 2, false, "0.242928"},
      {"cm start after Enter", cm_start, 1.2, true, "6.155717"},
      {"largest inductance", cm_start, 1000, true, "348.152821"},
      {"most turns", cm_start, 1000, false, "5803.858316"},
      {"no inductance, no turns", cm_start, 0, true, "0.000000"},
      {"no turns, no inductance", cm_start, 0, false, "0.000000"},
      {"8a/c below 1 gives a negative inductance", {0.1, 0.1, 0, 0, 1}, 2, false, "-0.001522"},
      {"wide track, 8a/c = 0.16", {3, 3, 1, 1, 100}, 2, false, "-0.121790"},
      {"8a/c exactly 1 gives 0 µH", {3, 1, 0, 0, 8}, 2, false, "0.000000"},
  };
  for (const auto& k : cases) {
    const Coil& g = k.coil;
    const double result = k.turns ? berechnung(g.B, g.D, g.b, g.d, g.c, k.input)
                                  : berechnung1(g.B, g.D, g.b, g.d, g.c, k.input);
    EXPECT_EQ(six_decimals(result), k.printed) << k.what;
  }
}

TEST(Formulas, TurnsOfTheInductanceOfNTurnsAreN) {
  const std::vector<Coil> coils = {{3, 3, 1, 1, 1},
                                   {5.08, 5.08, 1.27, 1.27, 2.54},
                                   {100, 100, 100, 100, 0.01},
                                   {0.5, 0, 0, 0, 0.01},
                                   {254, 0.0254, 0, 12.7, 0.254}};
  for (const Coil& g : coils) {
    for (const double n : {0.01, 0.5, 1.0, 2.0, 2.25, 17.3, 1000.0}) {
      const double L = berechnung1(g.B, g.D, g.b, g.d, g.c, n);
      EXPECT_NEAR(berechnung(g.B, g.D, g.b, g.d, g.c, L), n, n * 1e-12)
          << "coil " << g.B << " " << g.D << " " << g.b << " " << g.d << " " << g.c;
    }
  }
}

// The steps as written down: the exponent 3/5 and 5/3 formed as quotients and the
// logarithm as ln(8a/c)/ln 10, every intermediate rounded, so the last bit matches.
TEST(Formulas, FollowTheirStepsToTheLastBit) {
  const double a = (2.99 + 1.01 + 0.37 + 0.0) / 4;
  const double lg = std::log(a * 8 / 0.77) / std::log(10.0);
  const double turns = std::pow(0.45 / (0.0241 * a * lg), 3.0 / 5.0);
  EXPECT_EQ(berechnung(2.99, 1.01, 0.37, 0.0, 0.77, 0.45), turns);
  const double inductance = a * 0.0241 * lg * std::pow(2.25, 5.0 / 3.0);
  EXPECT_EQ(berechnung1(2.99, 1.01, 0.37, 0.0, 0.77, 2.25), inductance);
}

struct DefinedCase {
  const char* what;
  Coil coil;
  bool turns_ok, inductance_ok;
};

TEST(Formulas, WhereTheRelationHasAnAnswer) {
  const std::vector<DefinedCase> cases = {
      {"start coil", {3, 3, 1, 1, 1}, true, true},
      {"one side left", {0, 0, 0, 0.01, 0.01}, true, true},  // 8a/c = 2
      {"all four sides 0", {0, 0, 0, 0, 1}, false, false},
      {"8a/c exactly 1", {3, 1, 0, 0, 8}, false, true},
      {"8a/c below 1", {3, 3, 1, 1, 100}, false, true},
  };
  for (const auto& k : cases) {
    const Coil& g = k.coil;
    EXPECT_EQ(turns_computable(g.B, g.D, g.b, g.d, g.c), k.turns_ok) << k.what;
    EXPECT_EQ(inductance_computable(g.B, g.D, g.b, g.d, g.c), k.inductance_ok) << k.what;
    // Wherever the check says yes, the formula indeed gives a finite number.
    if (k.turns_ok) {
      EXPECT_TRUE(std::isfinite(berechnung(g.B, g.D, g.b, g.d, g.c, 0.2))) << k.what;
    }
    if (k.inductance_ok) {
      EXPECT_TRUE(std::isfinite(berechnung1(g.B, g.D, g.b, g.d, g.c, 2))) << k.what;
    }
  }
}

TEST(Formulas, UndefinedCasesAreNotNumbers) {
  EXPECT_TRUE(std::isnan(berechnung(0, 0, 0, 0, 1, 0.2)));
  EXPECT_TRUE(std::isnan(berechnung1(0, 0, 0, 0, 1, 2)));
  EXPECT_TRUE(std::isinf(berechnung(3, 1, 0, 0, 8, 0.2)));    // divisor 0
  EXPECT_TRUE(std::isnan(berechnung(3, 3, 1, 1, 100, 0.2)));  // negative to the power 0.6
}

}  // namespace
}  // namespace tracecoil
