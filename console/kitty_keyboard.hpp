// kitty's keyboard protocol at start-up: the query, the answers that confirm it, and
// the push and pop of its disambiguation mode, under which a lone ESC arrives as
// `CSI 27 u` and needs no delay to tell it from the start of a sequence.
#pragma once

#include <cstdint>
#include <string_view>

namespace console {

// The flags query guarded by a primary device-attributes request: every terminal
// answers the latter, and one that knows the protocol answers the former first.
inline constexpr std::string_view kKittyKeyboardQuery = "\x1b[?u\x1b[c";
// Push disambiguation (flag 1) onto the terminal's stack, and pop it again. kitty keeps
// one stack per screen, so the pop must reach the terminal before the alternate screen
// is left.
inline constexpr std::string_view kKittyKeyboardPush = "\x1b[>1u";
inline constexpr std::string_view kKittyKeyboardPop = "\x1b[<u";

// Watches the terminal's input, in order and split anywhere, for the answers to
// kKittyKeyboardQuery. A flags report (`CSI ? <flags> u`) before the device attributes
// (`CSI ? ... c`) means supported; the device attributes alone mean unsupported. Until
// the device attributes arrive the answer stays open, for ever on a terminal that
// answers nothing (the caller never waits for it). Key presses in between change
// nothing; the bytes are only looked at, and still go to the key decoder.
class KittyKeyboardProbe {
 public:
  enum class Answer : std::uint8_t { kOpen, kSupported, kUnsupported };

  // Looks at the next input bytes; returns the answer as it stands after them.
  // Once decided, later bytes are not looked at.
  Answer watch(std::string_view bytes);
  Answer answer() const { return answer_; }

 private:
  enum class Scan : std::uint8_t { kGround, kEscape, kCsi, kPrivate };
  static constexpr int kMaxParameterBytes = 32;

  Answer answer_ = Answer::kOpen;
  Scan scan_ = Scan::kGround;
  int parameter_bytes_ = 0;
  bool flags_reported_ = false;
};

}  // namespace console
