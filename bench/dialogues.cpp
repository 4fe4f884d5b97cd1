// Which calculators this build has: each is compiled in only when its folder exists.
#include "bench/dialogues.hpp"

#ifdef COILKIT_HAVE_TRACECOIL
#include "tracecoil/dialogue.hpp"
#endif
#ifdef COILKIT_HAVE_SECTIONFILTER
#include "sectionfilter/dialogue.hpp"
#endif
#ifdef COILKIT_HAVE_AIRCOIL
#include "aircoil/dialogue.hpp"
#endif
#ifdef COILKIT_HAVE_CORECOIL
#include "corecoil/dialogue.hpp"
#endif
#ifdef COILKIT_HAVE_TANKCIRCUIT
#include "tankcircuit/dialogue.hpp"
#endif

namespace bench {

DialogueFn dialogue_for(std::string_view name) {
#ifdef COILKIT_HAVE_TRACECOIL
  if (name == "tracecoil") return tracecoil::dialogue;
#endif
#ifdef COILKIT_HAVE_SECTIONFILTER
  if (name == "sectionfilter") return sectionfilter::dialogue;
#endif
#ifdef COILKIT_HAVE_AIRCOIL
  if (name == "aircoil") return aircoil::dialogue;
#endif
#ifdef COILKIT_HAVE_CORECOIL
  if (name == "corecoil") return corecoil::dialogue;
#endif
#ifdef COILKIT_HAVE_TANKCIRCUIT
  if (name == "tankcircuit") return tankcircuit::dialogue;
#endif
  static_cast<void>(name);
  return nullptr;
}

}  // namespace bench
