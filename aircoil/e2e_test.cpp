// The built aircoil in a pseudo-terminal: the menu as the terminal shows it, the
// multi-layer screen's cells and colours, a step key sent as the terminal's own escape
// sequence, and ESC leaving through the closing screen with exit status 0.
#include <gtest/gtest.h>

#include <string>

#include "console/testing/expect_exit.hpp"
#include "console/testing/pty_session.hpp"
#include "console/testing/rows.hpp"

namespace aircoil {
namespace {

using console::testing::padded;

using console::testing::PtySession;
using namespace std::chrono_literals;

// xterm's bytes for the keys used here.
constexpr const char* kF1 = "\x1bOP";
constexpr const char* kF4 = "\x1bOS";
constexpr const char* kCtrlRight = "\x1b[1;5C";
constexpr const char* kDel = "\x1b[3~";
constexpr const char* kEsc = "\x1b";

TEST(AircoilEndToEnd, MenuScreenStepAndSignOff) {
  PtySession s({AIRCOIL_PATH});
  ASSERT_TRUE(s.wait_for_text(24, "Zurück zum DOS.")) << s.screen_text();
  EXPECT_EQ(
      s.row_text(2),
      padded(" *        Einlagen und mehrlagige Luftspulen (Optimierungs-Eingabe)           *"));
  EXPECT_EQ(
      s.row_text(23),
      padded(" (F4)   Mehrlagen-Spulen-Berechnung mit Länge, inneren u. äußeren Durchmesser !"));
  EXPECT_EQ(s.cell(2, 2).fg, 15);
  EXPECT_EQ(s.cell(2, 2).bg, 1);
  EXPECT_EQ(s.cell(2, 23).fg, 12);
  EXPECT_EQ(s.cell(9, 23).fg, 0);
  EXPECT_EQ(s.cell(9, 23).bg, 7);
  EXPECT_EQ(s.cell(2, 5).fg, 2);
  EXPECT_FALSE(s.cursor_visible());

  s.send(kF4);
  ASSERT_TRUE(s.wait_for_text(15, "5173.312396µH")) << s.screen_text();
  EXPECT_EQ(s.row_text(14), padded("  ERGEBNIS:  Mehrlagen-Spulen-Berechnung! (Hier F4)"));
  EXPECT_EQ(s.row_text(15), padded("  Induktivität        : 5173.312396µH oder 5.173312mH"));
  EXPECT_EQ(s.row_text(10), padded("  Äußerer Spulendurchmesser : 53.60mm" + std::string(14, ' ') +
                                   " Entf und Einfg"));
  EXPECT_EQ(s.cell(3, 14).fg, 2);    // ERGEBNIS
  EXPECT_EQ(s.cell(14, 14).fg, 1);   // the title
  EXPECT_EQ(s.cell(53, 10).fg, 15);  // Entf
  EXPECT_EQ(s.cell(58, 10).fg, 0);   // und
  EXPECT_EQ(s.cell(62, 10).fg, 15);  // Einfg
  EXPECT_EQ(s.cell(56, 7).fg, 14);   // ←
  EXPECT_EQ(s.cell(80, 25).bg, 7);

  s.send(kCtrlRight);
  ASSERT_TRUE(s.wait_for_text(7, "1.30mm")) << s.screen_text();
  EXPECT_EQ(s.row_text(17),
            padded("  Bei eng anliegenden : 100.00 Windungen sind : 26.0 Spulen-Lagen"));

  // Del is bound on this screen only; back at the start page, then on F1 it is not.
  s.send(kDel);
  ASSERT_TRUE(s.wait_for_text(10, "53.59mm")) << s.screen_text();
  s.send(kF1);
  ASSERT_TRUE(s.wait_for_text(24, "Zurück zum DOS.")) << s.screen_text();

  s.send(kEsc);
  ASSERT_TRUE(console::testing::exits_with(s, 0));
}

}  // namespace
}  // namespace aircoil
