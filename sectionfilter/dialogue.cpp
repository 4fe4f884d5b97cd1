// The fixed sequence of pages and the hand-over between the two screens.
#include "sectionfilter/dialogue.hpp"

#include "console/frame.hpp"
#include "sectionfilter/pages.hpp"
#include "sectionfilter/screens.hpp"

namespace sectionfilter {
namespace {

using console::Console;

// One pass through the intro page and the element pages; false when ESC ended it.
bool show_pages(Console& console) {
  console.window(1, 1, 80, 25);
  console.clear();
  console.hide_cursor();
  console::draw_banner(console, kTitleLine);
  bild1(console);
  if (console::wait_any_key(console)) return false;
  for (void (*bild)(Console&) : {bild2, bild3, bild4, bild5}) {
    bild(console);
    if (console::wait_any_key(console)) return false;
  }
  return true;
}

}  // namespace

void dialogue(Console& console) {
  // Owned here rather than program-wide, so every run of the dialogue starts clean.
  State state;
  Result a = Result::kStart;
  while (a == Result::kStart) {
    if (!show_pages(console)) break;
    state = kStartValues;
    do {
      a = berc(console, state);
      if (a == Result::kEnd) break;
      a = berl(console, state);
    } while (a == Result::kCapacitorScreen);
  }
  console::sign_off(console);
}

}  // namespace sectionfilter
