// Reference computations the accuracy tool holds the programs' formulas against:
// textbook expressions that are closer to the physics than the programs' own,
// in SI units and extended precision, each with its own range of validity.
#pragma once

#include <complex>
#include <vector>

namespace accuracy {

// The magnetic constant 4π·10⁻⁷ H/m with the full-precision π.
inline constexpr long double kMu0 = 4.0e-7L * 3.14159265358979323846264338327950288L;
inline constexpr long double kPi = 3.14159265358979323846264338327950288L;

// Complete elliptic integrals of the first and second kind, K(k) and E(k), for a
// modulus 0 <= k < 1, by the arithmetic-geometric mean (full extended precision).
struct EllipticIntegrals {
  long double K;
  long double E;
};
EllipticIntegrals complete_elliptic(long double k);

// Nagaoka's coefficient of a single-layer coil from the ratio diameter / length
// (> 0): the current-sheet inductance over the long-coil value µ0·N²·A/l.
// Tends to 1 for long coils; D/l = 1 gives 0.688423.
long double nagaoka(long double diameter_over_length);

// Current-sheet inductance (H) of a single-layer coil: N turns, winding diameter D
// measured to the wire centres and length l, both in metres and positive.
long double current_sheet_inductance(long double N, long double D, long double l);

// Wheeler's multilayer formula (H): N turns filling the ring between the inner
// diameter D1 and the outer diameter D2 over the length l (metres, D2 > D1).
// L(µH) = 0.8·a²·N² / (6a + 9b + 10c) in inches, with a the mean radius, b the
// length and c the depth of the winding; about 1 % where the three terms compare.
long double wheeler_multilayer(long double N, long double D1, long double D2, long double l);

// Mohan et al.'s current-sheet expression (H) for a square planar spiral of n
// turns with outer and inner side d_out > d_in >= 0 (metres):
// µ0·n²·d_avg·c1/2·(ln(c2/ρ) + c3·ρ + c4·ρ²), c1..c4 = 1.27, 2.07, 0.18, 0.13,
// d_avg the mean side and ρ the fill ratio (d_out − d_in)/(d_out + d_in) > 0.
long double mohan_square_spiral(long double n, long double d_out, long double d_in);

// The most turns of round wire of diameter d (> 0) that fit in one layer inside a
// ring of inner diameter Di (> 2d): the wire centres lie on the circle of diameter
// Di − d, and neighbours touch, so each turn takes the angle 2·asin(d/(Di − d)).
long double toroid_turns_touching(long double Di, long double d);

// Bandwidth (Hz) between the two frequencies where the current of a series RLC
// circuit driven by a voltage source (series) or the voltage across a parallel RLC
// circuit driven by a current source (parallel) has fallen to 1/√2 of its value
// at resonance, found by bisection on the circuit's impedance. L, C, R positive.
enum class Circuit { kSeries, kParallel };
long double resonance_hz(long double L, long double C);
long double half_power_bandwidth_hz(Circuit circuit, long double L, long double C, long double R);

// One element of a ladder filter between equal source and load resistances.
struct LadderElement {
  enum class Kind { kSeriesL, kShuntC, kShuntSeriesLC } kind;
  long double L = 0;  // henry (kSeriesL, kShuntSeriesLC)
  long double C = 0;  // farad (kShuntC, kShuntSeriesLC)
};

// Transmission |S21| in dB (0 dB = all power reaches the load) of the ladder at
// frequency f (Hz) between source and load resistances R (ohm).
long double ladder_gain_db(const std::vector<LadderElement>& ladder, long double R, long double f);

// The lowest frequency above f_from where the ladder's gain falls to −3 dB
// (half power), by scanning upwards in small steps and bisecting; 0 if none
// below f_to.
long double ladder_minus_3db_hz(const std::vector<LadderElement>& ladder, long double R,
                                long double f_from, long double f_to);

}  // namespace accuracy
