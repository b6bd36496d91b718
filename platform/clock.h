// The real clock: CLOCK_MONOTONIC for waits, the local time zone for dates.
#pragma once

#include "platform/platform.h"

namespace zorp {

class SystemClock : public Clock {
 public:
  double Now() override;
  LocalTime Local() override;
};

// Monotonic seconds, for code that needs the time without a Clock object.
double MonotonicNow();

}  // namespace zorp
