// Real time from the operating system.
#include "platform/clock.h"

#include <time.h>

namespace zorp {

// Counts from an arbitrary start, so only the difference of two readings means anything; setting
// the system date does not make it jump.
double MonotonicNow() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

double SystemClock::Now() { return MonotonicNow(); }

namespace {

LocalTime Broken(const timespec& ts) {
  tm parts{};
  localtime_r(&ts.tv_sec, &parts);
  LocalTime t;
  // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
  t.year = parts.tm_year + 1900;
  t.month = parts.tm_mon + 1;
  t.day = parts.tm_mday;
  t.hour = parts.tm_hour;
  t.minute = parts.tm_min;
  // 5 s and 250000000 ns read 5.25.
  t.second = parts.tm_sec + ts.tv_nsec * 1e-9;
  return t;
}

}  // namespace

LocalTime SystemClock::Local() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  return Broken(ts);
}

LocalTime LocalTimeAt(int64_t nanoseconds) {
  timespec ts{};
  ts.tv_sec = static_cast<time_t>(nanoseconds / 1000000000);
  ts.tv_nsec = static_cast<long>(nanoseconds % 1000000000);
  return Broken(ts);
}

}  // namespace zorp
