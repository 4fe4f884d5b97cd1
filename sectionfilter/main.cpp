// sectionfilter: composes LC low-pass and high-pass filters from T and π sections
// and turns their factors into capacitor and coil values.
#include "console/program.hpp"
#include "sectionfilter/dialogue.hpp"

int main() {
  return console::run_program(sectionfilter::dialogue);
}
