// What a terminal without UTF-8 shows for a glyph the renderer sends in ASCII: the
// byte itself, or the character of the DEC line-drawing set that the byte selects.
#pragma once

#include "console/render.hpp"

namespace console::testing {

// The character a terminal draws for `byte` while the DEC line-drawing set is selected.
inline char32_t line_drawing_shown(char byte) {
  switch (byte) {
    case 'q':
      return U'─';
    case 'x':
      return U'│';
    case 'l':
      return U'┌';
    case 'k':
      return U'┐';
    case 'm':
      return U'└';
    case 'j':
      return U'┘';
    case 't':
      return U'├';
    case 'u':
      return U'┤';
    case 'w':
      return U'┬';
    case 'v':
      return U'┴';
    case 'n':
      return U'┼';
    case '`':
      return U'◆';
    case 'a':
      return U'▒';
    case 'f':
      return U'°';
    case 'g':
      return U'±';
    default:
      return U'?';
  }
}

// The character a terminal without UTF-8 shows where the screen holds `glyph`.
inline char32_t shown_on_ascii(char32_t glyph) {
  const AsciiGlyph g = ascii_glyph(glyph);
  return g.line_drawing ? line_drawing_shown(g.byte) : static_cast<char32_t>(g.byte);
}

}  // namespace console::testing
