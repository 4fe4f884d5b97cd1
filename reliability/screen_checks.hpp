// What a calculator's screen must always show, whatever keys came before: the
// stepped values as printed within their floors and bounds, every printed result a
// finite number, no "nan" or "inf" anywhere. One table per program, shared by the
// soak tests and the fuzz targets.
#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.hpp"
#include "console/keys.hpp"
#include "console/screen.hpp"

namespace reliability {

// A number printed on the screen after a fixed label. `index` 0 is the number right
// after the label (blanks between allowed), 1 the next number on the row, and so on.
// Stepped values give the bounds their key table gives them, in the unit shown; a
// result has no bounds but must be a finite number, or else the text `instead`
// where the program prints one for a result it cannot compute.
struct Field {
  std::string_view label;
  int index = 0;
  double lo = -1e300;
  double hi = 1e300;
  std::string_view instead = {};
};

struct Program {
  std::string_view name;
  void (*dialogue)(console::Console&);
  std::span<const Field> fields;
};

// Test output names a program by its name.
inline void PrintTo(const Program& program, std::ostream* out) {
  *out << program.name;
}

// The five calculators.
std::span<const Program> programs();
const Program& program(std::string_view name);

// Checks one screen: every field whose label is on it, and "nan"/"inf" in any case
// form (also as "-nan", "NAN" ...) as a word of its own anywhere. Returns what is
// wrong, row by row, or nothing. When `stats` is given (one entry per field), it
// records which fields the screen showed and the smallest and largest number read.
struct FieldStats {
  bool seen = false;
  double min = 1e300, max = -1e300;
};
std::optional<std::string> check_screen(const console::Screen& screen,
                                        std::span<const Field> fields,
                                        std::vector<FieldStats>* stats = nullptr);

// Every key any program reacts to: the six key pairs in all three forms (N/M also as
// n/m), F1 to F4, the letters A to H and a to h, and ESC.
std::span<const console::Key> bound_keys();

// The whole screen as text, for failure messages.
std::string screen_text(const console::Screen& screen);

}  // namespace reliability
