// The scan for the answers to the kitty keyboard query among the input bytes.
#include "kitty_keyboard.hpp"

namespace console {

KittyKeyboardProbe::Answer KittyKeyboardProbe::watch(std::string_view bytes) {
  for (const char byte : bytes) {
    if (answer_ != Answer::kOpen) break;
    if (byte == '\x1b') {
      scan_ = Scan::kEscape;
      continue;
    }
    switch (scan_) {
      case Scan::kGround:
        break;
      case Scan::kEscape:
        scan_ = byte == '[' ? Scan::kCsi : Scan::kGround;
        break;
      case Scan::kCsi:
        // Only the terminal's replies start with "CSI ?"; no key does.
        scan_ = byte == '?' ? Scan::kPrivate : Scan::kGround;
        parameter_bytes_ = 0;
        break;
      case Scan::kPrivate:
        if ((byte >= '0' && byte <= '9') || byte == ';') {
          if (++parameter_bytes_ > kMaxParameterBytes) scan_ = Scan::kGround;
          break;
        }
        if (byte == 'u') flags_reported_ = true;
        if (byte == 'c') answer_ = flags_reported_ ? Answer::kSupported : Answer::kUnsupported;
        scan_ = Scan::kGround;
        break;
    }
  }
  return answer_;
}

}  // namespace console
