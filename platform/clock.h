// The real clock: CLOCK_MONOTONIC for waits, the local time zone for dates.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace zorp {

class SystemClock : public Clock {
 public:
  double Now() override;
  LocalTime Local() override;
};

// The local wall-clock reading of a file time (nanoseconds since 1970).
LocalTime LocalTimeAt(int64_t nanoseconds);

// Monotonic seconds, for code that needs the time without a Clock object.
double MonotonicNow();

}  // namespace zorp
