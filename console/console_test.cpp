// Formatted writing: printf formats on double and long double, the arrow codes,
// UTF-8 text and the line-break controls.
#include "console/console.hpp"

#include <gtest/gtest.h>

#include "console/memory_console.hpp"

namespace console {
namespace {

std::string trimmed(const MemoryConsole& c, int row) {
  std::string r = c.row(row);
  return r.substr(0, r.find_last_not_of(' ') + 1);
}

TEST(ConsoleWrite, FormatsDoubleAndLongDouble) {
  MemoryConsole c;
  c.write("%3.2lf|%3.3lf|%lf", 3.0, 0.2, 2.1008161);
  c.write("\r\n%.2Lf|%.1Lf|%Lf|%8.3Lf|%.0Lf", 100.0L, 10.0L, 0.1L, 1.67L, 62.83L);
  EXPECT_EQ(trimmed(c, 1), "3.00|0.200|2.100816");
  EXPECT_EQ(trimmed(c, 2), "100.00|10.0|0.100000|   1.670|63");
}

TEST(ConsoleWrite, ArrowCodesAndUtf8) {
  MemoryConsole c;
  c.write("%c und %c  %c und %c", 27, 26, 25, 24);
  c.write("\r\nBild%c Länge µH", 25);
  EXPECT_EQ(trimmed(c, 1), "← und →  ↓ und ↑");
  EXPECT_EQ(trimmed(c, 2), "Bild↓ Länge µH");
}

TEST(ConsoleWrite, LongOutputIsWrittenWhole) {
  MemoryConsole c;
  const std::string long_text(300, 'x');
  c.write("%s|", long_text.c_str());
  EXPECT_EQ(c.row(4).substr(0, 61), std::string(60, 'x') + "|");
}

TEST(MemoryConsole, EndsWhenKeysRunOut) {
  MemoryConsole c({Key::plain('a'), Key::ext(Extended::kF1)});
  EXPECT_EQ(c.read_key(), Key::plain('a'));
  EXPECT_EQ(c.read_key(), Key::ext(Extended::kF1));
  EXPECT_THROW(c.read_key(), EndOfInput);
  EXPECT_EQ(c.keys_read(), 2u);
}

}  // namespace
}  // namespace console
