// The key decoder: terminal input bytes in, PC key presses out. Pure: it never
// touches a file descriptor and learns the time only from its caller, so a lone
// ESC (which might begin a sequence) is decided by a deadline the caller reports.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "keys.hpp"

namespace console {

using Clock = std::chrono::steady_clock;

inline constexpr std::chrono::milliseconds kDefaultEscDelay{50};

// The ESC delay from the value of ESCDELAY (milliseconds). A null, empty,
// non-numeric or negative value gives kDefaultEscDelay.
std::chrono::milliseconds esc_delay_from(const char* escdelay);

class KeyDecoder {
 public:
  explicit KeyDecoder(std::chrono::milliseconds esc_delay = kDefaultEscDelay);

  // Appends bytes that arrived from the terminal at time `now`.
  void feed(std::string_view bytes, Clock::time_point now);

  // The next whole key press that the bytes fed so far decide by `now`, or nothing.
  // Sequences that name no key (unknown or malformed sequences, pastes, terminal
  // replies) are swallowed whole and never come out as keys.
  std::optional<Key> next(Clock::time_point now);

  // When next() will decide the pending bytes without more input (a lone ESC
  // becoming ESC, an unfinished sequence being dropped); nothing when no bytes are pending.
  std::optional<Clock::time_point> deadline() const;

  // True when bytes are held that have not yet been decided.
  bool pending() const { return !buffer_.empty(); }

 private:
  std::chrono::milliseconds esc_delay_;
  std::string buffer_;
  Clock::time_point last_input_{};
};

}  // namespace console
