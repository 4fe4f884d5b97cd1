// Helpers shared by sectionfilter's screen tests: whole 80-column rows built from
// the text they should start with, and cell counts as the column arithmetic wants them.
#pragma once

#include <string>
#include <string_view>

#include "console/testing/rows.hpp"

namespace sectionfilter::test_support {

inline int glyphs(std::string_view utf8) {
  return static_cast<int>(console::testing::code_points(utf8));
}

inline std::string row80(std::string_view text) { return console::testing::padded(text); }

}  // namespace sectionfilter::test_support
