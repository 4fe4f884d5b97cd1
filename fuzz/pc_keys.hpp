// The PC key model as a fuzz target checks it: which plain and extended codes a
// PC keyboard can deliver at all. A decoder that returns anything else invented a key.
#pragma once

#include <array>
#include <cstdint>

#include "console/keys.hpp"

namespace fuzz {

// The extended codes of the enhanced PC keyboard (what follows a 0): Alt with
// letters, digits and punctuation, F1-F12 in their four forms, the cursor block
// plain, with Ctrl and with Alt, the keypad's Ctrl and Alt forms, Shift+Tab,
// Ctrl+Tab, Alt+Tab, Alt+Esc, Alt+Backspace, Alt+Enter and Ctrl+@.
constexpr std::array<bool, 256> pc_extended_codes() {
  std::array<bool, 256> ok{};
  const auto mark = [&ok](int from, int to) {
    for (int c = from; c <= to; ++c) ok[static_cast<std::size_t>(c)] = true;
  };
  mark(1, 1);      // Alt+Esc
  mark(3, 3);      // Ctrl+@
  mark(14, 15);    // Alt+Backspace, Shift+Tab
  mark(16, 28);    // Alt+Q..P, Alt+[ ], Alt+Enter
  mark(30, 41);    // Alt+A..L, Alt+; ' `
  mark(43, 53);    // Alt+\, Alt+Z..M, Alt+, . /
  mark(55, 55);    // Alt+keypad *
  mark(59, 68);    // F1-F10
  mark(71, 83);    // the cursor block, keypad 5, keypad - and +
  mark(84, 113);   // Shift, Ctrl, Alt + F1-F10
  mark(114, 153);  // Ctrl+PrtSc .. Alt+PgUp (Ctrl cursor block, Alt+digits, F11/F12, keypad)
  mark(155, 155);  // Alt+Left
  mark(157, 157);  // Alt+Right
  mark(159, 166);  // Alt+End .. Alt+keypad Enter
  return ok;
}

inline bool in_pc_model(console::Key key) {
  static constexpr std::array<bool, 256> kExtended = pc_extended_codes();
  if (!key.extended) return key.code != 0;  // 1-255
  return kExtended[key.code];
}

}  // namespace fuzz
