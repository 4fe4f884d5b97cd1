// The per-program field tables (labels as the screens print them, bounds from the key
// tables in the unit shown) and the screen checks over them.
#include "reliability/screen_checks.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "aircoil/dialogue.hpp"
#include "corecoil/dialogue.hpp"
#include "sectionfilter/dialogue.hpp"
#include "tankcircuit/dialogue.hpp"
#include "tracecoil/dialogue.hpp"

namespace reliability {
namespace {

using console::Extended;
using console::Key;

// A reset floor keeps a value above 0 but lets it sit anywhere between 0 and the
// floor, so its printed form may round down to 0: such values are checked from 0.
constexpr std::array kTracecoil = {
    // Centimetre screens (F1, F2).
    Field{"Äußere Breite der Spule (in cm): ", 0, 0, 100},
    Field{"Äußere Länge der Spule  (in cm): ", 0, 0, 100},
    Field{"Innere Breite der Spule (in cm): ", 0, 0, 100},
    Field{"Innere Länge der Spule  (in cm): ", 0, 0, 100},
    Field{"Leiterbahn-Breite       (in mm): ", 0, 0, 100},
    Field{"Induktivität            (in µH): ", 0, 0, 1000},
    Field{"Windungszahl        (in Anzahl): ", 0, 0, 1000},
    // Grid screens (F3, F4): centimetres and grid units, millimetres and inches.
    Field{"Äußere Breite der Spule : ", 0, 0, 254},
    Field{"Äußere Breite der Spule : ", 1, 0, 1000},
    Field{"Äußere Länge der Spule  : ", 0, 0, 254},
    Field{"Äußere Länge der Spule  : ", 1, 0, 1000},
    Field{"Innere Breite der Spule : ", 0, 0, 254},
    Field{"Innere Breite der Spule : ", 1, 0, 1000},
    Field{"Innere Länge der Spule  : ", 0, 0, 254},
    Field{"Innere Länge der Spule  : ", 1, 0, 1000},
    Field{"Leiterbahn-Breite       : ", 0, 0, 254},
    Field{"Leiterbahn-Breite       : ", 1, 0, 10},
    Field{"Induktivität            : ", 0, 0, 1000},
    Field{"Windungszahl (in Anzahl): ", 0, 0, 1000},
    // Results.
    Field{"Ergebnis:", 0, -1e300, 1e300, " nicht berechenbar bei diesen Maßen"},
    Field{"SPULEN-DARSTELLUNG (mit ", 0},
};

constexpr std::array kSectionfilter = {
    Field{"Filter-Grenz-Frequenz (F) : ", 0, 0.1, 1000},
    Field{"Wellenwiderstand      (Z) : ", 0, 1, 9000},
    Field{"Kondensator-Faktor   (Xc) : ", 0, 0.01, 100},
    Field{"Spulen-Faktor        (Xl) : ", 0, 0.01, 100},
    Field{"Berechneter Kondensator   : ", 0},
    Field{"Berechnete Spule   : ", 0},
};

constexpr std::array kAircoil = {
    // Single-layer screens (F1 to F3).
    Field{"Drahtdurchmesser  : ", 0, 0, 1000},
    Field{"Spulenlänge       : ", 0, 0, 1000},
    Field{"Spulendurchmesser : ", 0, 0, 1000},
    Field{"Windungszahl      : ", 0, 0, 1000},
    // Multi-layer screen (F4).
    Field{"Drahtdurchmesser          : ", 0, 0, 1000},
    Field{"Spulenlänge               : ", 0, 0, 1000},
    Field{"Innerer Spulendurchmesser : ", 0, 0, 1000},
    Field{"Äußerer Spulendurchmesser : ", 0, 0, 1000},
    Field{"Windungszahl              : ", 0, 0, 1000},
    // Results.
    Field{"Induktivität        : ", 0},
    Field{"Induktivität        : ", 1},
    Field{"Länge der Spule   : ", 0},
    Field{"Bei eng anliegenden : ", 0, 0, 1000},
    Field{"Bei eng anliegenden : ", 1},
    Field{"Der äußere Spulen-Durchmesser ist dann : ", 0},
};

constexpr std::array kCorecoil = {
    // The AL panel (both screens).
    Field{"Windungszahl             : ", 0, 0.01, 100000},
    Field{"AL-Wert in nH/quadr.Wdg. : ", 0, 1, 1e9},
    Field{"Induktivität  : ", 0},
    Field{"Induktivität  : ", 1},
    // Winding width (F1).
    Field{"Windungszahl     : ", 0, 0.1, 100000},
    Field{"Drahtdurchmesser . ", 0, 0.01, 1000},
    Field{"Innere Weite     : ", 0, 0.01, 1000},
    Field{"Länge der Spule  : ", 0, 0.01, 1000},
    Field{"Die äußere Weite : ", 0},
    Field{"Lagenanzahl      : ", 0},
    // Toroid (F2).
    Field{"Drahtdurchmesser      : ", 0, 0.01, 1000},
    Field{"Innerer Ringdurchm.   : ", 0, 0.01, 1000},
    Field{"Maximale Windungszahl : ", 0},
};

constexpr std::array kTankcircuit = {
    Field{"Induktivität L in  mH: ", 0, 1e-6, 1000},
    Field{"Induktivität L in  µH: ", 0, 1e-3, 1e6},
    Field{"C in  nf: ", 0, 0, 1e9},
    Field{"C in  pf: ", 0, 0, 1e12},
    Field{"R in Kohm: ", 0, 0, 100},
    Field{"R in  Ohm: ", 0, 0, 100000},
    Field{"Frequenz   in ", 0},
    Field{"Frequenz   in ", 1},
    Field{"Bandbreite in ", 0},
    Field{"Bandbreite in ", 1},
};

const std::array kPrograms = {
    Program{"tracecoil", tracecoil::dialogue, kTracecoil},
    Program{"sectionfilter", sectionfilter::dialogue, kSectionfilter},
    Program{"aircoil", aircoil::dialogue, kAircoil},
    Program{"corecoil", corecoil::dialogue, kCorecoil},
    Program{"tankcircuit", tankcircuit::dialogue, kTankcircuit},
};

constexpr Key ext(Extended e) {
  return Key::ext(e);
}
constexpr Key ext(int code) {
  return Key{static_cast<std::uint8_t>(code), true};
}
constexpr Key plain(int code) {
  return Key{static_cast<std::uint8_t>(code), false};
}

constexpr std::array kBoundKeys = {
    // Left / Right, Down / Up, PgDn / PgUp, End / Home, Del / Ins: plain, Ctrl, Alt.
    ext(75), ext(77), ext(115), ext(116), ext(155), ext(157),  //
    ext(80), ext(72), ext(145), ext(141), ext(160), ext(152),  //
    ext(81), ext(73), ext(118), ext(132), ext(161), ext(153),  //
    ext(79), ext(71), ext(117), ext(119), ext(159), ext(151),  //
    ext(83), ext(82), ext(147), ext(146), ext(163), ext(162),  //
    // N / M: N, n, M, m, Ctrl+N, Ctrl+M (Enter), Alt+N, Alt+M.
    plain('N'), plain('n'), plain('M'), plain('m'), plain(14), plain(13), ext(49), ext(50),
    // Screen keys.
    ext(Extended::kF1), ext(Extended::kF2), ext(Extended::kF3), ext(Extended::kF4),  //
    plain('A'), plain('B'), plain('C'), plain('D'), plain('E'), plain('F'), plain('G'), plain('H'),
    plain('a'), plain('b'), plain('c'), plain('d'), plain('e'), plain('f'), plain('g'), plain('h'),
    plain(27)};

bool is_letter(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

// "nan", "inf", "-nan", "NAN", "INF" ... as printf writes them: a word of its own,
// so "info.txt" is none.
std::optional<std::size_t> find_non_finite(std::string_view row) {
  const auto lower = [&](std::size_t i) { return static_cast<char>(row[i] | 0x20); };
  for (std::size_t i = 0; i + 3 <= row.size(); ++i) {
    const char a = lower(i), b = lower(i + 1), c = lower(i + 2);
    if (!((a == 'n' && b == 'a' && c == 'n') || (a == 'i' && b == 'n' && c == 'f'))) continue;
    const bool starts = i == 0 || !is_letter(row[i - 1]);
    const bool ends = i + 3 == row.size() || !is_letter(row[i + 3]) ||
                      row.substr(i, 8) == "infinity" || row.substr(i, 8) == "INFINITY";
    if (starts && ends) return i;
  }
  return std::nullopt;
}

bool digit(char c) {
  return c >= '0' && c <= '9';
}

// The length of the number at the head of `s` ("-12.345", "7", ".5"), or 0.
std::size_t number_length(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
  std::size_t digits = 0;
  while (i < s.size() && digit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && digit(s[i])) ++i, ++digits;
  }
  return digits > 0 ? i : 0;
}

// One row as UTF-8 without its trailing blanks, encoded by hand into a fixed buffer:
// this runs after every key of a soak or fuzz run.
struct Row {
  std::array<char, console::Screen::kColumns * 4> bytes;
  std::size_t size = 0;
  std::string_view text() const { return {bytes.data(), size}; }
};

void row_of(const console::Screen& screen, int r, Row& row) {
  row.size = 0;
  std::size_t kept = 0;
  for (int c = 1; c <= console::Screen::kColumns; ++c) {
    const char32_t g = screen.at(c, r).glyph;
    row.size += console::encode_utf8(g, row.bytes.data() + row.size);
    if (g != U' ') kept = row.size;
  }
  row.size = kept;
}

// Checks the field at byte `at` of the row; returns the number read, if any.
std::optional<double> check_field(std::string_view row, std::size_t at, const Field& f, int r,
                                  std::string& out) {
  std::string_view rest = row.substr(at + f.label.size());
  const auto complain = [&](const std::string& what) {
    char head[16];
    std::snprintf(head, sizeof head, "row %d: ", r);
    out += head + std::string(f.label) + "... " + what + "\n";
  };
  if (!f.instead.empty() && rest.starts_with(f.instead)) return std::nullopt;
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  std::size_t length = number_length(rest);
  for (int n = 0; n < f.index && length > 0; ++n) {
    rest.remove_prefix(length);
    while (!rest.empty() && number_length(rest) == 0) rest.remove_prefix(1);
    length = number_length(rest);
  }
  if (length == 0) {
    complain("number " + std::to_string(f.index) + " is no number: \"" + std::string(rest) + "\"");
    return std::nullopt;
  }
  const std::string token(rest.substr(0, length));
  char* end = nullptr;
  const double value = std::strtod(token.c_str(), &end);
  if (end != token.c_str() + token.size() || !std::isfinite(value)) {
    complain("\"" + token + "\" does not parse as a finite number");
    return std::nullopt;
  }
  // What the printed precision may have rounded away.
  const std::size_t point = token.find('.');
  const std::size_t decimals = point == std::string::npos ? 0 : token.size() - point - 1;
  const double slack =
      0.5 * std::pow(10.0, -static_cast<double>(decimals)) + 1e-12 * std::fabs(f.hi);
  if (value < f.lo - slack || value > f.hi + slack) {
    char bounds[96];
    std::snprintf(bounds, sizeof bounds, " outside [%g, %g]", f.lo, f.hi);
    complain("\"" + token + "\"" + bounds);
  }
  return value;
}

}  // namespace

std::span<const Program> programs() {
  return kPrograms;
}

const Program& program(std::string_view name) {
  for (const Program& p : kPrograms)
    if (p.name == name) return p;
  throw std::invalid_argument("no such program: " + std::string(name));
}

std::span<const Key> bound_keys() {
  return kBoundKeys;
}

std::optional<std::string> check_screen(const console::Screen& screen,
                                        std::span<const Field> fields,
                                        std::vector<FieldStats>* stats) {
  std::string out;
  Row buffer;
  for (int r = 1; r <= console::Screen::kRows; ++r) {
    row_of(screen, r, buffer);
    const std::string_view row = buffer.text();
    if (const auto at = find_non_finite(row)) {
      out += "row " + std::to_string(r) + ": not a number at byte " + std::to_string(*at) + "\n";
    }
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const Field& f = fields[i];
      for (std::size_t at = row.find(f.label); at != std::string::npos;
           at = row.find(f.label, at + 1)) {
        const auto value = check_field(row, at, f, r, out);
        if (stats != nullptr) {
          FieldStats& st = (*stats)[i];
          st.seen = true;
          if (value) {
            st.min = std::min(st.min, *value);
            st.max = std::max(st.max, *value);
          }
        }
      }
    }
  }
  const int column = screen.cursor_column();
  const int row = screen.cursor_row();
  if (column < 1 || column > console::Screen::kColumns || row < 1 || row > console::Screen::kRows) {
    out +=
        "cursor outside the screen: " + std::to_string(column) + "," + std::to_string(row) + "\n";
  }
  if (out.empty()) return std::nullopt;
  return out;
}

std::string screen_text(const console::Screen& screen) {
  std::string out;
  for (int r = 1; r <= console::Screen::kRows; ++r) {
    char head[8];
    std::snprintf(head, sizeof head, "%2d|", r);
    out += head + screen.row_text(r) + "|\n";
  }
  return out;
}

}  // namespace reliability
