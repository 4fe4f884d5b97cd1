// The tankcircuit program: the resonant-circuit calculator on the real terminal.
#include "console/program.hpp"
#include "tankcircuit/dialogue.hpp"

int main() {
  return console::run_program(tankcircuit::dialogue);
}
