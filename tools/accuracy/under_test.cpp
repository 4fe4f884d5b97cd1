// The programs' formulas for the accuracy tool: each forwards to the program's
// library when CMake found it (COILKIT_LINKS_<program>), else runs a staged copy
// written step by step as the program computes, with the program's constants.
#include "under_test.hpp"

#include <cmath>

#if COILKIT_LINKS_tracecoil
#include "tracecoil/formulas.hpp"
#endif
#if COILKIT_LINKS_aircoil
#include "aircoil/formulas.hpp"
#endif
#if COILKIT_LINKS_corecoil
#include "corecoil/formulas.hpp"
#endif
#if COILKIT_LINKS_tankcircuit
#include "tankcircuit/formulas.hpp"
#endif
#if COILKIT_LINKS_sectionfilter
#include "sectionfilter/screens.hpp"
#endif

namespace under_test {
namespace {

// The circle constant every program but tracecoil uses: thirteen digits.
constexpr long double kProgramPi = 3.141592653589;

}  // namespace

double tracecoil_inductance(double B, double D, double b, double d, double c, double n) {
#if COILKIT_LINKS_tracecoil
  return tracecoil::berechnung1(B, D, b, d, c, n);
#else
  const double a = (B + D + b + d) / 4;
  const double help = std::log(a * 8 / c) / std::log(10.0);
  const double x = 3;
  const double y = 5;
  const double help2 = std::pow(n, y / x);
  double help1 = a * 0.0241;
  help1 = help1 * help;
  return help1 * help2;
#endif
}

long double aircoil_L1(long double NN, long double AA, long double ll) {
#if COILKIT_LINKS_aircoil
  return aircoil::L1berechnung(NN, AA, ll);
#else
  const long double help = NN * NN;
  const long double help1 =
      AA * static_cast<long double>(1.256) * static_cast<long double>(0.000001);
  const long double help2 = help * help1;
  return ll > static_cast<long double>(0.000000000001) ? help2 / ll : 1;
#endif
}

long double aircoil_L2(long double NN, long double AA, long double ll, long double DD) {
#if COILKIT_LINKS_aircoil
  return aircoil::L2berechnung(NN, AA, ll, DD);
#else
  const long double help =
      NN * NN * static_cast<long double>(1.256) * static_cast<long double>(0.000001);
  const long double help1 = std::sqrt(ll * ll + DD * DD);
  return help1 > static_cast<long double>(0.000000000001) ? (help * AA) / help1 : 1;
#endif
}

long double aircoil_L3(long double NN, long double ll, long double DD) {
#if COILKIT_LINKS_aircoil
  return aircoil::L3berechnung(NN, ll, DD);
#else
  const long double help = NN * NN * DD;
  if (!(ll > static_cast<long double>(0.000000000001))) return 1;
  const long double help1 = ((DD / ll) * 6 + 1) * static_cast<long double>(0.0000001);
  return help * help1;
#endif
}

long double aircoil_L4(long double NN, long double D1, long double D2, long double ll) {
#if COILKIT_LINKS_aircoil
  return aircoil::L4berechnung(NN, D1, D2, ll);
#else
  const long double pi = kProgramPi;
  const long double help =
      NN * NN * pi * static_cast<long double>(1.256) * static_cast<long double>(0.000001);
  const long double help1 = 24 * ll;
  const long double d1_3 = (D1 * D1) * D1;
  const long double d1_4 = d1_3 * D1;
  const long double d2_4 = ((D2 * D2) * D2) * D2;
  const long double help2 = (d2_4 - (4 * D2) * d1_3) + 3 * d1_4;
  const long double help3 = ((D2 * D2) - (2 * D1) * D2) + D1 * D1;
  const long double help4 = help1 * help3;
  const long double help5 = help * help2;
  return help4 > static_cast<long double>(0.000000000001) ? help5 / help4 : 1;
#endif
}

long double aircoil_area(long double D) {
#if COILKIT_LINKS_aircoil
  return aircoil::Aberechnung(D);
#else
  const long double help = kProgramPi / 4;
  return (D * D) * help;
#endif
}

long double corecoil_inductance(long double N, long double AL) {
#if COILKIT_LINKS_corecoil
  return corecoil::alberechnung(N, AL);
#else
  return N * N * AL;
#endif
}

long double corecoil_toroid_turns(long double DD, long double DI) {
#if COILKIT_LINKS_corecoil
  return corecoil::ringkern_windungen(DD, DI, kProgramPi);
#else
  // The program floors with a relative tolerance of 1e-9 against float noise.
  const long double q = kProgramPi * DI / DD;
  const long double whole = std::round(q);
  return std::fabs(q - whole) <= 1e-9L * std::fabs(whole) ? whole : std::floor(q);
#endif
}

long double tankcircuit_frequency(long double C, long double L) {
#if COILKIT_LINKS_tankcircuit
  return tankcircuit::fberechnung(C, L);
#else
  const long double help = L * C;
  const long double help1 = std::sqrt(help);
  const long double help2 = (2 * kProgramPi) * help1;
  return 1 / help2;
#endif
}

long double tankcircuit_series_bandwidth(long double C, long double L, long double R,
                                         long double F) {
#if COILKIT_LINKS_tankcircuit
  return tankcircuit::b2berechnung(C, L, R, F);
#else
  // F divided by the quality factor √(L/C)/R: the bandwidth in hertz.
  return F * R / std::sqrt(L / C);
#endif
}

long double tankcircuit_parallel_bandwidth(long double C, long double L, long double R,
                                           long double F) {
#if COILKIT_LINKS_tankcircuit
  return tankcircuit::b1berechnung(C, L, R, F);
#else
  return F / (R * std::sqrt(C / L));
#endif
}

long double sectionfilter_capacitance_pf(long double f, long double z, long double xc) {
#if COILKIT_LINKS_sectionfilter
  return sectionfilter::capacitance_pf(f, z, xc);
#else
  const long double fhc = f * z;
  long double k = 1 / (((2 * kProgramPi) * fhc) * xc);
  for (int i = 0; i < 4; ++i) k = k * 1000;
  return k;
#endif
}

long double sectionfilter_inductance_nh(long double f, long double z, long double xl) {
#if COILKIT_LINKS_sectionfilter
  return sectionfilter::inductance_nh(f, z, xl);
#else
  const long double fhl = f / z;
  long double l = xl / ((2 * kProgramPi) * fhl);
  for (int i = 0; i < 3; ++i) l = l * 1000;
  return l;
#endif
}

std::string sources() {
  std::string text;
  const auto line = [&text](const char* program, bool linked) {
    text += program;
    text += linked ? ": formulas from its library\n" : ": staged copy of its formulas\n";
  };
  line("tracecoil", COILKIT_LINKS_tracecoil);
  line("sectionfilter", COILKIT_LINKS_sectionfilter);
  line("aircoil", COILKIT_LINKS_aircoil);
  line("corecoil", COILKIT_LINKS_corecoil);
  line("tankcircuit", COILKIT_LINKS_tankcircuit);
  return text;
}

}  // namespace under_test
