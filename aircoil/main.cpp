// aircoil: the air-core coil calculator, run on the terminal.
#include "aircoil/dialogue.hpp"
#include "console/program.hpp"

int main() {
  return console::run_program(aircoil::dialogue);
}
