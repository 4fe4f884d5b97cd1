// Fuzzes the key decoder with arbitrary bytes arriving in arbitrary pieces at
// arbitrary times. Checks that every key is one a PC can deliver, that pending()
// and deadline() agree with what next() then does, and that the keys do not depend
// on how the bytes were cut into reads as long as no ESC delay ran out between them.
//
// Input: byte 0 picks the ESC delay; then operations, one byte each:
//   00nnnnnn  feed the next n+1 bytes now
//   01nnnnnn  advance the clock by n milliseconds
//   10xxxxxx  take every key decided by now
//   11xxxxkk  advance to the deadline (kk: 1 ns before, at, 1 ms after, an hour after),
//             then take every key
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "console/key_decoder.hpp"
#include "fuzz/pc_keys.hpp"

namespace {

using console::Clock;
using console::Key;
using console::KeyDecoder;
using std::chrono::milliseconds;
using std::chrono::nanoseconds;

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "key decoder fuzz: %s\n", what);
  std::abort();
}

void check(bool ok, const char* what) {
  if (!ok) fail(what);
}

// Checks the invariants of a decoder at `now` that has been fed `fed` bytes so far.
void check_state(const KeyDecoder& d, Clock::time_point now, milliseconds delay) {
  const auto deadline = d.deadline();
  check(d.pending() == deadline.has_value(), "pending() and deadline() disagree");
  if (deadline)
    check(*deadline <= now + delay, "deadline beyond the ESC delay after the last byte");
}

void take(KeyDecoder& d, Clock::time_point now, std::vector<Key>& keys, std::size_t fed) {
  while (const auto key = d.next(now)) {
    check(fuzz::in_pc_model(*key), "a key outside the PC key model");
    keys.push_back(*key);
    check(keys.size() <= fed, "more keys than bytes");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static constexpr milliseconds kDelays[] = {milliseconds{0}, milliseconds{1}, milliseconds{50},
                                             milliseconds{700}};
  const milliseconds delay = kDelays[data[0] & 3];
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);

  KeyDecoder d(delay);
  Clock::time_point now{std::chrono::hours{1}};
  std::vector<Key> keys;
  std::size_t fed = 0;

  // The same bytes fed whole at each moment the clock stood still, taken only then.
  KeyDecoder whole(delay);
  std::vector<Key> whole_keys;
  std::string batch;
  std::size_t whole_fed = 0;
  const auto flush_batch = [&] {
    whole.feed(batch, now);
    whole_fed += batch.size();
    batch.clear();
    take(whole, now, whole_keys, whole_fed);
  };
  const auto advance = [&](Clock::time_point to) {
    if (to <= now) return;
    flush_batch();
    now = to;
  };

  std::size_t i = 0;
  while (i < input.size()) {
    const auto op = static_cast<std::uint8_t>(input[i++]);
    const unsigned arg = op & 63u;
    switch (op >> 6) {
      case 0: {
        const std::string_view bytes = input.substr(i, arg + 1);
        i += bytes.size();
        d.feed(bytes, now);
        fed += bytes.size();
        batch.append(bytes);
        break;
      }
      case 1:
        advance(now + milliseconds{arg});
        break;
      case 2:
        take(d, now, keys, fed);
        break;
      default: {
        if (const auto deadline = d.deadline()) {
          static constexpr nanoseconds kOffsets[] = {nanoseconds{-1}, nanoseconds{0},
                                                     milliseconds{1}, std::chrono::hours{1}};
          advance(*deadline + kOffsets[arg & 3]);
        }
        take(d, now, keys, fed);
        break;
      }
    }
    check_state(d, now, delay);
    if (!d.pending()) check(!d.next(now).has_value(), "a key from a decoder with nothing pending");
  }

  // Once the delay has run out, everything held is decided and nothing stays pending.
  advance(now + std::chrono::hours{1});
  take(d, now, keys, fed);
  flush_batch();
  check(!d.pending(), "still pending after the ESC delay ran out");
  check(!whole.pending(), "still pending after the ESC delay ran out (whole)");
  check(!d.deadline().has_value(), "a deadline with nothing pending");

  // With no delay every read boundary is a timeout, so only a real delay must give
  // the same keys however the bytes were cut.
  if (delay.count() > 0) check(keys == whole_keys, "keys depend on how the input was cut");
  return 0;
}
