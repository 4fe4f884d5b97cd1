// tracecoil end to end: the built program in a pseudo-terminal behind a terminal
// emulator, the grid turns screen's rows and colours as the user sees them, one grid
// step, and ESC ending the program through the sign-off screen.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/testing/expect_exit.hpp"
#include "console/testing/pty_session.hpp"
#include "console/testing/rows.hpp"

namespace tracecoil {
namespace {

using console::testing::padded;

using console::testing::PtySession;
using namespace std::chrono_literals;

std::string with_legend(std::string_view values, std::string_view legend) {
  return padded(padded(values, 57) + std::string(legend));
}

TEST(TracecoilEndToEnd, GridTurnsScreenStepAndEsc) {
  PtySession s({TRACECOIL_PATH});
  ASSERT_TRUE(s.wait_for_text(24, " (ESC)  Zurück zum DOS.")) << s.screen_text();

  s.send("\x1bOR");  // F3
  ASSERT_TRUE(s.wait_for_text(24, "Eine Raster-Einheit")) << s.screen_text();
  EXPECT_EQ(s.row_text(4), padded("                 ┌──Länge──┐"));
  EXPECT_EQ(s.row_text(14),
            with_legend("   Äußere Breite der Spule : 5.0800cm  20.0 Raster", "    ← und →"));
  EXPECT_EQ(s.row_text(16),
            with_legend("   Innere Breite der Spule : 1.2700cm   5.0 Raster", "Bild↓ und Bild↑"));
  EXPECT_EQ(s.row_text(18),
            with_legend("   Leiterbahn-Breite       : 2.5400mm 0.100 Zoll", " Einfg und Entf"));
  EXPECT_EQ(s.row_text(19), with_legend("   Induktivität            : 0.200µH", "     N und M"));
  EXPECT_EQ(s.row_text(21),
            padded("   Ergebnis: 1.779760 Windungen!              (ESC) Programm verlassen"));
  EXPECT_EQ(s.row_text(24), padded("   ACHTUNG: Eine Raster-Einheit ist 0.1Zoll => 2.54mm groß !"));

  const struct {
    int column, row, fg;
  } cells[] = {
      {21, 4, 12},  {18, 4, 1},   {21, 12, 14}, {4, 14, 0}, {11, 14, 14}, {62, 14, 14},
      {11, 16, 12}, {58, 16, 12}, {30, 18, 0},  {4, 21, 2}, {14, 21, 0},  {4, 24, 12},
  };
  for (const auto& k : cells) {
    EXPECT_EQ(s.cell(k.column, k.row).fg, k.fg) << "column " << k.column << " row " << k.row;
    EXPECT_EQ(s.cell(k.column, k.row).bg, 7) << "column " << k.column << " row " << k.row;
  }
  EXPECT_EQ(s.cell(1, 2).fg, 15);
  EXPECT_EQ(s.cell(1, 2).bg, 1);

  s.send("\x1b[D");  // Left: one tenth of a grid unit less
  ASSERT_TRUE(s.wait_for_text(14, "5.0546cm  19.9 Raster")) << s.screen_text();
  EXPECT_EQ(s.row_text(14),
            with_legend("   Äußere Breite der Spule : 5.0546cm  19.9 Raster", "    ← und →"));
  EXPECT_TRUE(s.wait_for_text(21, "1.782830 Windungen!")) << s.screen_text();
  EXPECT_EQ(s.row_text(21),
            padded("   Ergebnis: 1.782830 Windungen!              (ESC) Programm verlassen"));

  s.send("\x1b");
  ASSERT_TRUE(console::testing::exits_with(s, 0));
}

}  // namespace
}  // namespace tracecoil
