// The built program in a pseudo-terminal: through the pages with a plain key and
// an arrow key, the element page's title band, a real Ctrl+Right escape sequence on
// the capacitor screen, and ESC ending the program with status 0.
#include <gtest/gtest.h>

#include "console/testing/expect_exit.hpp"
#include "console/testing/pty_session.hpp"

namespace sectionfilter {
namespace {

using console::testing::PtySession;

TEST(EndToEnd, PagesCapacitorScreenAndEsc) {
  PtySession s({SECTIONFILTER_PATH});
  ASSERT_TRUE(s.wait_for_text(2, "Hoch- und Tief-Pass-Berechnung")) << s.screen_text();
  ASSERT_TRUE(s.wait_for_text(24, "ODER: Mit beliebiger Taste weiter.")) << s.screen_text();
  EXPECT_EQ(s.cell(2, 5).fg, 2);  // ACHTUNG
  EXPECT_EQ(s.cell(2, 5).bg, 7);

  s.send("x");
  ASSERT_TRUE(s.wait_for_text(1, "TIEF-PASS-T-FILTER-ELEMENTE")) << s.screen_text();
  ASSERT_TRUE(s.wait_for_text(25, "ODER: Mit beliebiger Taste weiter.")) << s.screen_text();
  for (const int col : {1, 40, 80}) {
    EXPECT_EQ(s.cell(col, 1).fg, 15) << "column " << col;
    EXPECT_EQ(s.cell(col, 1).bg, 12) << "column " << col;
    EXPECT_EQ(s.cell(col, 2).bg, 7) << "column " << col;
  }
  EXPECT_NE(s.row_text(2).find("Bild-Seite-Nummer: 1"), std::string::npos) << s.screen_text();
  EXPECT_EQ(s.cell(4, 2).fg, 1);

  // The arrow key's whole sequence is taken by the page it leaves.
  s.send("\x1b[C");
  ASSERT_TRUE(s.wait_for_text(1, "TIEF-PASS-PI-FILTER-ELEMENTE")) << s.screen_text();
  s.send("x");
  ASSERT_TRUE(s.wait_for_text(1, "HOCH-PASS-T-FILTER-ELEMENTE")) << s.screen_text();
  s.send("x");
  ASSERT_TRUE(s.wait_for_text(1, "HOCH-PASS-PI-FILTER-ELEMENTE")) << s.screen_text();
  s.send("x");
  ASSERT_TRUE(s.wait_for_text(10, "Filter-Grenz-Frequenz (F) : 40.000Mhz")) << s.screen_text();
  ASSERT_TRUE(s.wait_for_text(15, "Berechneter Kondensator   :    7.942pf")) << s.screen_text();
  EXPECT_EQ(s.cell(2, 2).bg, 1);     // the banner is back
  EXPECT_EQ(s.cell(26, 10).fg, 12);  // (F)

  s.send("\x1b[1;5C");  // Ctrl+Right: F up by 10 MHz
  ASSERT_TRUE(s.wait_for_text(10, "(F) : 50.000Mhz")) << s.screen_text();
  EXPECT_TRUE(s.wait_for_text(15, ":    6.353pf")) << s.screen_text();

  s.send("\x1b");
  ASSERT_TRUE(console::testing::exits_with(s, 0));
}

}  // namespace
}  // namespace sectionfilter
