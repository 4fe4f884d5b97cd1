// coilkit_accuracy: prints how far each calculator's formulas lie from better
// references for the same inputs; the help documents quote these tables.
#include <cstdio>

#include "report.hpp"

int main() {
  std::fputs(accuracy::report().c_str(), stdout);
  return 0;
}
