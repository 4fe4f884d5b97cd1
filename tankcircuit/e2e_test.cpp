// The built tankcircuit in a pseudo-terminal behind a terminal emulator: the intro
// page and its key, the value panel's cells and colours, step and letter keys sent
// as the terminal's own bytes, and ESC ending the program with status 0.
#include <gtest/gtest.h>

#include <string>

#include "console/testing/expect_exit.hpp"
#include "console/testing/pty_session.hpp"
#include "console/testing/rows.hpp"

namespace {

using console::testing::padded;

using console::testing::PtySession;
using namespace std::chrono_literals;

constexpr const char* kProgram = TANKCIRCUIT_PATH;

TEST(TankcircuitInATerminal, IntroStepsLettersAndEsc) {
  PtySession s({kProgram});
  ASSERT_TRUE(s.wait_for_text(24, "Weiter mit beliebiger Taste!")) << s.screen_text();
  EXPECT_EQ(
      s.row_text(2),
      padded(" *               Schwingkreis-Berechnung (Optimierungs-Eingabe)               *"));
  EXPECT_EQ(s.cell(2, 2).fg, 15);
  EXPECT_EQ(s.cell(2, 2).bg, 1);
  EXPECT_EQ(s.cell(2, 5).fg, 10);  // ACHTUNG
  EXPECT_EQ(s.cell(11, 24).fg, 4);
  EXPECT_EQ(s.cell(1, 4).bg, 7);

  // Up leaves the intro page as one key press: it must not step the capacitance.
  s.send("\x1b[A");
  ASSERT_TRUE(s.wait_for_text(22, "Bandbreite in 0.001592Mhz oder 1.591549Khz für seriell!"))
      << s.screen_text();
  EXPECT_EQ(s.row_text(6),
            padded(" ─┘ └─┘ └─┘ └──┤├──┤   ├─ bei seriell  ==> (A)     L in mH  (C)"));
  EXPECT_EQ(s.row_text(16), padded(" Induktivität L in  mH: 0.100000              ← und →"));
  EXPECT_EQ(s.row_text(17), padded(" Kapazität    C in  nf: 1.000000              ↓ und ↑"));
  EXPECT_EQ(s.row_text(18), padded(" Widerstand  R in  Ohm: 1.000000          Bild↓ und Bild↑"));
  EXPECT_EQ(s.row_text(21), padded(" Frequenz   in 0.503292Mhz oder 503.292121Khz!"));
  struct Mark {
    int column, row, fg;
  } marks[] = {{15, 16, 14}, {15, 17, 9},  {14, 18, 11}, {47, 16, 14}, {49, 16, 0},
               {47, 17, 9},  {43, 18, 11}, {2, 20, 2},   {49, 22, 12}, {2, 24, 12}};
  for (const Mark& m : marks) {
    EXPECT_EQ(s.cell(m.column, m.row).fg, m.fg) << "column " << m.column << " row " << m.row;
    EXPECT_EQ(s.cell(m.column, m.row).bg, 7) << "column " << m.column << " row " << m.row;
  }

  s.send("\x1b[1;5C");  // Ctrl+Right: 100 µH more
  ASSERT_TRUE(s.wait_for_text(16, "mH: 0.200000")) << s.screen_text();
  EXPECT_TRUE(s.wait_for_text(22, "0.000796Mhz oder 0.795775Khz")) << s.screen_text();
  EXPECT_EQ(s.row_text(17), padded(" Kapazität    C in  nf: 1.000000              ↓ und ↑"));

  s.send("b");
  ASSERT_TRUE(s.wait_for_text(22, "für parallel!")) << s.screen_text();
  EXPECT_TRUE(s.wait_for_text(18, " Widerstand  R in Kohm: 50.000000")) << s.screen_text();

  s.send("\x1b");
  ASSERT_TRUE(console::testing::exits_with(s, 0));
}

}  // namespace
