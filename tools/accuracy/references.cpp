// Reference computations of the accuracy tool: elliptic integrals, Nagaoka,
// Wheeler, Mohan, touching toroid turns, RLC half-power points, ladder response.
#include "references.hpp"

#include <cmath>

namespace accuracy {

EllipticIntegrals complete_elliptic(long double k) {
  // AGM with the running sum of 2^(n−1)·c_n² for E (Abramowitz & Stegun 17.6).
  long double a = 1.0L;
  long double b = std::sqrt(1.0L - k * k);
  long double sum = 0.5L * k * k;
  long double weight = 0.5L;
  for (int n = 0; n < 64; ++n) {
    const long double c = (a - b) / 2.0L;
    const long double next_a = (a + b) / 2.0L;
    b = std::sqrt(a * b);
    a = next_a;
    weight *= 2.0L;
    sum += weight * c * c;
    if (c <= a * 1e-20L) break;
  }
  const long double K = kPi / (2.0L * a);
  return {K, K * (1.0L - sum)};
}

long double nagaoka(long double diameter_over_length) {
  const long double x = diameter_over_length;
  const long double hyp = std::sqrt(1.0L + x * x);
  const long double k = x / hyp;
  const long double kp = 1.0L / hyp;
  const EllipticIntegrals ie = complete_elliptic(k);
  return 4.0L / (3.0L * kPi * kp) * ((kp * kp / (k * k)) * (ie.K - ie.E) + ie.E - k);
}

long double current_sheet_inductance(long double N, long double D, long double l) {
  const long double area = kPi * D * D / 4.0L;
  return kMu0 * N * N * area / l * nagaoka(D / l);
}

long double wheeler_multilayer(long double N, long double D1, long double D2, long double l) {
  constexpr long double kInch = 0.0254L;
  const long double a = (D1 + D2) / 4.0L / kInch;
  const long double b = l / kInch;
  const long double c = (D2 - D1) / 2.0L / kInch;
  const long double micro_henry = 0.8L * a * a * N * N / (6.0L * a + 9.0L * b + 10.0L * c);
  return micro_henry * 1e-6L;
}

long double mohan_square_spiral(long double n, long double d_out, long double d_in) {
  const long double d_avg = (d_out + d_in) / 2.0L;
  const long double rho = (d_out - d_in) / (d_out + d_in);
  return kMu0 * n * n * d_avg * 1.27L / 2.0L *
         (std::log(2.07L / rho) + 0.18L * rho + 0.13L * rho * rho);
}

long double toroid_turns_touching(long double Di, long double d) {
  const long double turns = kPi / std::asin(d / (Di - d));
  // A ring that holds a whole number of turns exactly must count them all.
  const long double whole = std::round(turns);
  return std::fabs(turns - whole) <= 1e-12L * whole ? whole : std::floor(turns);
}

long double resonance_hz(long double L, long double C) {
  return 1.0L / (2.0L * kPi * std::sqrt(L * C));
}

namespace {

// Response relative to resonance: current over its peak for the series circuit,
// voltage over its peak for the parallel one; 1 at resonance, falling away from it.
long double relative_response(Circuit circuit, long double L, long double C, long double R,
                              long double f) {
  const long double w = 2.0L * kPi * f;
  const long double reactance = w * L - 1.0L / (w * C);
  if (circuit == Circuit::kSeries) return R / std::hypot(R, reactance);
  const long double susceptance = w * C - 1.0L / (w * L);
  return (1.0L / R) / std::hypot(1.0L / R, susceptance);
}

template <typename Predicate>
long double bisect(long double lo, long double hi, Predicate below_at) {
  // below_at(lo) and below_at(hi) differ; 200 halvings reach the last bit.
  const bool lo_below = below_at(lo);
  for (int i = 0; i < 200; ++i) {
    const long double mid = (lo + hi) / 2.0L;
    if (mid == lo || mid == hi) break;
    if (below_at(mid) == lo_below) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return (lo + hi) / 2.0L;
}

}  // namespace

long double half_power_bandwidth_hz(Circuit circuit, long double L, long double C, long double R) {
  const long double f0 = resonance_hz(L, C);
  const long double half = 1.0L / std::sqrt(2.0L);
  const auto below = [&](long double f) { return relative_response(circuit, L, C, R, f) < half; };
  long double lo = f0;
  while (!below(lo)) lo /= 2.0L;
  long double hi = f0;
  while (!below(hi)) hi *= 2.0L;
  const long double f1 = bisect(lo, f0, below);
  const long double f2 = bisect(f0, hi, below);
  return f2 - f1;
}

long double ladder_gain_db(const std::vector<LadderElement>& ladder, long double R, long double f) {
  using Complex = std::complex<long double>;
  const long double w = 2.0L * kPi * f;
  const Complex j(0.0L, 1.0L);
  // Chain (ABCD) matrix of the ladder, element by element from the source side.
  Complex A = 1.0L, B = 0.0L, C = 0.0L, D = 1.0L;
  for (const LadderElement& e : ladder) {
    if (e.kind == LadderElement::Kind::kSeriesL) {
      const Complex z = j * w * e.L;
      B = A * z + B;
      D = C * z + D;
    } else {
      const Complex y = e.kind == LadderElement::Kind::kShuntC
                            ? j * w * e.C
                            : 1.0L / (j * w * e.L + 1.0L / (j * w * e.C));
      A = A + B * y;
      C = C + D * y;
    }
  }
  const Complex s21 = 2.0L / (A + B / R + C * R + D);
  return 20.0L * std::log10(std::abs(s21));
}

long double ladder_minus_3db_hz(const std::vector<LadderElement>& ladder, long double R,
                                long double f_from, long double f_to) {
  const auto below = [&](long double f) { return ladder_gain_db(ladder, R, f) < -3.0L; };
  const long double step = (f_to - f_from) / 20000.0L;
  for (long double f = f_from; f + step <= f_to; f += step) {
    if (below(f + step)) return bisect(f, f + step, below);
  }
  return 0.0L;
}

}  // namespace accuracy
