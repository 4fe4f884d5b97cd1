// tracecoil: the printed spiral-coil calculator on the real terminal.
#include "console/program.hpp"
#include "tracecoil/dialogue.hpp"

int main() {
  return console::run_program(tracecoil::dialogue);
}
