// The calculators' dialogues linked into this build, by program name, so the
// in-process benchmarks and the measuring program can replay their frames.
#pragma once

#include <string_view>

#include "console/console.hpp"

namespace bench {

using DialogueFn = void (*)(console::Console&);

// The dialogue of `name` ("corecoil" ...), or nullptr when that program is not built.
DialogueFn dialogue_for(std::string_view name);

}  // namespace bench
