// The circuit sketch panel. Each label has the colour of the value it chooses the
// unit of in the value panel: L yellow, C light blue, R light cyan.
#include "tankcircuit/sketch.hpp"

#include <initializer_list>
#include <string_view>

namespace tankcircuit {
namespace {

struct Piece {
  int colour;
  std::string_view text;
};

void pieces(console::Console& console, std::initializer_list<Piece> row) {
  for (const Piece& p : row) {
    console.text_colour(p.colour);
    console.text(p.text);
  }
}

}  // namespace

void txt(console::Console& console) {
  console.window(1, 4, 80, 14);
  console.text_colour(0);
  console.background(7);
  console.clear();
  console.text_colour(0);
  console.text("\r\n");
  pieces(console, {{0, "  ┌─┐ ┌─┐ ┌─┐  ││  ┌───┐    \r\n"}});
  pieces(console, {{0, " ─┘ └─┘ └─┘ └──┤├──┤   ├─ bei seriell  ==>"},
                   {12, " (A)"},
                   {14, "     L"},
                   {0, " in mH "},
                   {14, " (C)\r\n"}});
  pieces(console, {{0, "               ││  └───┘                          "},
                   {14, " L"},
                   {0, " in µH "},
                   {14, " (D)\r\n"}});
  pieces(console, {{0, "           │                                       "},
                   {9, "C"},
                   {0, " in nf "},
                   {9, " (E)\r\n"}});
  pieces(console, {{0, "      ┌────┼───┐                                  "},
                   {9, " C"},
                   {0, " in pf  "},
                   {9, "(F)\r\n"}});
  pieces(console, {{0, "      └┐  ─┴─ ┌┴┐                                 "},
                   {11, " R"},
                   {0, " in Kohm"},
                   {11, "(G)\r\n"}});
  pieces(console, {{0, "      ┌┘  ─┬─ │ │         bei parallel ==> "},
                   {12, "(B)    "},
                   {11, " R"},
                   {0, " in Ohm"},
                   {11, " (H)\r\n"}});
  pieces(console, {{0, "      └┐   │  └┬┘                            \r\n"}});
  pieces(console, {{0, "       └───┼───┘                 "},
                   {2, " Folgende Tasten betätigen oder in Ver-\r\n"}});
  pieces(console, {{0, "           │                     "},
                   {2, " bindung mit gedrückter Strg- oder Alt-Taste"}});
  console.text_colour(0);
}

}  // namespace tankcircuit
