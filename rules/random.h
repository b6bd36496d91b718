// The game's own random numbers: a subtractive lagged generator over a
// 55-entry table with a 42-entry shuffle table behind it, all 32-bit, seeded
// from a text. Everything lives in a RandomState (rules/game.h), so the same
// seed text gives the same sequence, value for value, on every machine.
// Table arithmetic wraps around in 32 bits; remainders take the dividend's
// sign.
//
// The turn machine seeds it from the clock (SeedText) at the start of every
// pass over the players; the dice's tumble draws from it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/localtime.h"
#include "rules/game.h"

namespace zorp {

// Resets the whole generator state from `seed` (code-page-437 bytes, 0..255)
// and keeps those bytes of it that count (the first 83) as its seed text.
void SeedRandom(RandomState& r, const std::string& seed);

// The next raw value; 0..999,999,999 when the seeding text held only codes
// below 123 (which every clock seed text does). Counted in r.draws while
// the seed text is known.
int32_t NextRandom(RandomState& r);

// A whole number lo..hi for lo <= hi, from one raw value (no rejection).
// A span that is 0 in 16 bits (hi = lo - 1, or the full 16-bit range) has no
// remainder to take: the draw is still made and lo comes back.
int16_t RandomRange(RandomState& r, int lo, int hi);

// The clock's seed text: date mm-dd-yyyy, time hh:mm:ss with the seconds
// rounded to the nearest second, then the seconds since midnight with
// hundredths written as BASIC writes a single-precision number (" 55575.52",
// " 100", " .5"). Hundredths are those that have passed (the reading is cut,
// not rounded, to hundredths). A reading that rounds up to a whole minute
// carries into the minutes and hours; one that rounds up to midnight is
// written as 00:00:00 of the next day, while the seconds since midnight stay
// those of the reading (86399.99 at most).
std::string SeedText(const LocalTime& now);

// True when `text` is one SeedText writes for some reading of the clock.
bool IsSeedText(std::string_view text);

}  // namespace zorp
