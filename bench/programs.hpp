// The five calculators as the benchmarks and the measuring program drive them: how
// to reach each one's main screen and the fixed script of step keys played on it,
// both as the bytes an xterm sends.
#pragma once

#include <array>
#include <string_view>

namespace bench {

// xterm's bytes for the keys the scripts use.
inline constexpr std::string_view kRight = "\x1b[C";
inline constexpr std::string_view kLeft = "\x1b[D";
inline constexpr std::string_view kUp = "\x1b[A";
inline constexpr std::string_view kDown = "\x1b[B";
inline constexpr std::string_view kF1 = "\x1bOP";

struct ProgramScript {
  std::string_view name;
  // Key presses, one after the other, from the start to the main screen.
  std::array<std::string_view, 5> to_main_screen;
  std::size_t to_main_screen_count;
  // One cycle of step keys; it brings every value back where it started, so a long
  // run of cycles never sticks at a bound and each key changes the screen.
  std::array<std::string_view, 4> step_cycle;
};

inline constexpr std::array<ProgramScript, 5> kPrograms = {{
    {"tracecoil", {kF1}, 1, {kRight, kUp, kLeft, kDown}},
    {"sectionfilter", {"x", "x", "x", "x", "x"}, 5, {kRight, kUp, kLeft, kDown}},
    {"aircoil", {kF1}, 1, {kRight, kUp, kLeft, kDown}},
    {"corecoil", {" "}, 1, {kRight, kUp, kLeft, kDown}},
    {"tankcircuit", {" "}, 1, {kRight, kUp, kLeft, kDown}},
}};

}  // namespace bench
