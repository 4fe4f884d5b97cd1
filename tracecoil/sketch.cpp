// The coil sketch: yellow marks the outer sides and light red the inner ones, the
// same colours the value lines below give the words Breite and Länge.
#include "tracecoil/sketch.hpp"

namespace tracecoil {

void txt(console::Console& c) {
  c.text_colour(1);
  c.text("                 ┌──");
  c.text_colour(12);
  c.text("Länge");
  c.text_colour(1);
  c.text("──┐       \r\n");

  c.text("                 │         │");
  c.text_colour(0);
  c.text("              Die Innere");
  c.text_colour(12);
  c.text(" Breite/Länge");
  c.text_colour(0);
  c.text(" und\r\n");

  c.text("               ┌─────────────┐");
  c.text_colour(1);
  c.text("  ──┐");
  c.text_colour(0);
  c.text("       die Äußere ");
  c.text_colour(14);
  c.text("Breite/Länge");
  c.text_colour(0);
  c.text(" ist\r\n");

  c.text_colour(12);
  c.text("     Breite");
  c.text_colour(1);
  c.text(" ┌─");
  c.text_colour(0);
  c.text(" │ ┌─────────┐ │");
  c.text_colour(1);
  c.text("    │");
  c.text_colour(0);
  c.text("       durch eine entsprechnede Farbe\r\n");

  c.text_colour(1);
  c.text("            └─");
  c.text_colour(0);
  c.text(" │ │ ■───────┘ │    ");
  c.text_colour(14);
  c.text("Breite");
  c.text_colour(0);
  c.text("  gekennzeichnet !!\r\n");

  c.text("               │ └───────────┘  ");
  c.text_colour(1);
  c.text("  │\r\n");

  c.text_colour(0);
  c.text("               └────────────■ ");
  c.text_colour(1);
  c.text("  ──┘");
  c.text_colour(2);
  c.text("   <=== SPULEN-DARSTELLUNG (mit 2.25 Wind.)\r\n");

  c.text_colour(1);
  c.text("               │             │");
  c.text_colour(2);
  c.text("\r\n");

  c.text_colour(1);
  c.text("               └────");
  c.text_colour(14);
  c.text("Länge");
  c.text_colour(1);
  c.text("────┘     ");
  c.text_colour(2);
  c.text(" Folgende Taste betätigen oder in Ver-\r\n");

  c.text("   BERECHNUNG:                      ");
  c.text("bindung mit gedrückter Strg- oder Alt-Taste");
}

}  // namespace tracecoil
