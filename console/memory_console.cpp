// The in-memory test console's key queue.
#include "memory_console.hpp"

namespace console {

Key MemoryConsole::read_key() {
  if (next_ >= keys_.size()) throw EndOfInput("no more test keys");
  return keys_[next_++];
}

}  // namespace console
