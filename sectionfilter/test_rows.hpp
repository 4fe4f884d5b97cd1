// Helpers shared by sectionfilter's screen tests: whole 80-column rows built from
// the text they should start with.
#pragma once

#include <string>
#include <string_view>

namespace sectionfilter::test_support {

// Code points in a UTF-8 text.
inline int glyphs(std::string_view utf8) {
  int n = 0;
  for (const char ch : utf8) n += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
  return n;
}

// `text` followed by blanks up to 80 columns, as MemoryConsole::row() returns a row.
inline std::string row80(std::string_view text) {
  std::string out(text);
  out.append(static_cast<std::size_t>(80 - glyphs(text)), ' ');
  return out;
}

}  // namespace sectionfilter::test_support
