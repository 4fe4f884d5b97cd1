// coilkit_accuracy: prints how far each calculator's formulas lie from better
// references for the same inputs; the help documents quote these tables.
#include <cstdio>

#include "report.hpp"
#include "under_test.hpp"

int main() {
  std::fputs(under_test::sources().c_str(), stderr);
  std::fputs(accuracy::report().c_str(), stdout);
  return 0;
}
