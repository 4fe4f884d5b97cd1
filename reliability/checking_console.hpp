// A console that checks the screen after every key press a dialogue takes, the keys
// coming from a generator (a seeded random source, or bytes through the key decoder).
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "reliability/screen_checks.hpp"

namespace reliability {

// A broken screen invariant; what() names the key press, the recent keys and the screen.
class CheckFailed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class CheckingConsole : public console::Console {
 public:
  // `next` gives the next key or nothing when the keys are used up.
  using KeySource = std::function<std::optional<console::Key>()>;

  CheckingConsole(const Program& program, KeySource next);

  // Checks the screen as the last key left it (the first time: as the dialogue drew it
  // before its first read), then returns the next key. Throws CheckFailed when a check
  // fails and console::EndOfInput when the keys are used up.
  console::Key read_key() override;

  // Checks the screen now (after the dialogue returned); throws CheckFailed.
  void check_now();

  std::size_t keys_read() const { return keys_read_; }

  // What the program's fields have shown on any checked screen so far, shared by
  // every console handed the same vector.
  void record_seen(std::vector<FieldStats>* stats) { seen_ = stats; }

 private:
  const Program& program_;
  std::vector<FieldStats>* seen_ = nullptr;
  KeySource next_;
  std::size_t keys_read_ = 0;
  std::deque<console::Key> recent_;
  std::optional<console::Screen> checked_;  // the screen as last checked
};

// Runs the program's dialogue again and again (each ESC ends one run) on keys from
// `next` until they are used up, checking after every key. Returns the keys read.
// Throws CheckFailed; a run that returns without having read a key is a failure too.
// When `stats` is given, it is sized to the program's fields and records what they showed.
std::size_t run_checked(const Program& program, const CheckingConsole::KeySource& next,
                        std::vector<FieldStats>* stats = nullptr);

}  // namespace reliability
