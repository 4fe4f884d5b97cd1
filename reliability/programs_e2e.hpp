// The five built calculators for end-to-end tests: where each executable is, the keys
// that lead from its start to an adjustment screen, and text that shows it is there.
#pragma once

#include <termios.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "console/testing/pty_session.hpp"

namespace reliability {

struct BuiltProgram {
  std::string_view name;
  std::string_view path;
  // Sent once the banner is drawn; each byte string is one key press.
  std::vector<std::string> to_screen;
  // ASCII text on the adjustment screen (in the 80x25 screen's own row), so that it
  // shows the same whatever the charset.
  int row;
  std::string_view shows;
};

const std::vector<BuiltProgram>& built_programs();

// Test output names a program by its name.
inline void PrintTo(const BuiltProgram& program, std::ostream* out) {
  *out << program.name;
}

// TERM=xterm-256color, LANG=C.UTF-8, this process's PATH and ASAN_OPTIONS that leave
// SIGSEGV and SIGABRT to the program, with `extra` added or
// put in place of a variable of the same name; "NAME" alone in `extra` removes NAME.
std::vector<std::string> environment(const std::vector<std::string>& extra = {});

// Starts the program's banner and then walks it to its adjustment screen; false (with
// the screen in `why`) when either never showed. The screen is read at the offset a
// terminal larger than 80x25 centres it at.
bool reach_screen(console::testing::PtySession& s, const BuiltProgram& p, std::string& why);

// The 80x25 screen's row r as the session shows it, wherever the terminal's size
// centres it.
std::string screen_row(const console::testing::PtySession& s, int r);

// Compares every terminal mode field; "" when they are the same, else what differs.
std::string mode_differences(const termios& now, const termios& before);

}  // namespace reliability
