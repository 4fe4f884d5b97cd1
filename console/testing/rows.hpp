// Whole screen rows for test expectations: the text a row starts with, padded with
// blanks to the 80 columns that Screen::row_text() and PtySession::row_text() return.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace console::testing {

// The number of code points in a UTF-8 text (each is one screen cell).
inline std::size_t code_points(std::string_view utf8) {
  std::size_t n = 0;
  for (const char ch : utf8) n += (static_cast<unsigned char>(ch) & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

// `text` followed by blanks up to `width` cells; a text as wide or wider comes back unchanged.
inline std::string padded(std::string_view text, std::size_t width = 80) {
  std::string out(text);
  const std::size_t have = code_points(text);
  if (have < width) out.append(width - have, ' ');
  return out;
}

}  // namespace console::testing
