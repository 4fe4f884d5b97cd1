// corecoil: inductance of a coil on an AL-rated core, and the winding space it needs.
#include "console/program.hpp"
#include "dialogue.hpp"

int main() {
  return console::run_program(corecoil::dialogue);
}
