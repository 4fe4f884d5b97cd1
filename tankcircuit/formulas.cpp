// The resonant-circuit formulas. Each intermediate is rounded to extended precision
// in the order written, so the digits on screen are reproducible to the last place.
#include "tankcircuit/formulas.hpp"

#include <cmath>

namespace tankcircuit {

long double fberechnung(long double C, long double L) {
  const long double help = L * C;
  const long double help1 = std::sqrt(help);
  const long double help2 = (2 * pi) * help1;
  const long double z = 1 / help2;
  return z;
}

// The bandwidth is F/Q in hertz. Multiplying by 2·pi here would give the angular
// bandwidth in rad/s, which the screen would then mislabel as MHz and kHz.
long double b2berechnung(long double C, long double L, long double R, long double F) {
  const long double help = L / C;
  const long double help1 = std::sqrt(help);
  const long double help2 = (1 / R) * help1;
  const long double z = F / help2;
  return z;
}

long double b1berechnung(long double C, long double L, long double R, long double F) {
  const long double help = C / L;
  const long double help1 = std::sqrt(help);
  const long double help2 = R * help1;
  const long double z = F / help2;
  return z;
}

}  // namespace tankcircuit
