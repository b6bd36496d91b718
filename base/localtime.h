// A local wall-clock reading as plain data: the clock (platform/) gives it,
// the generator's seed text (rules/random.h) and the saved games' menu
// write it out.
#pragma once

namespace zorp {

struct LocalTime {
  int year = 2000, month = 1, day = 1;
  int hour = 0, minute = 0;
  double second = 0;  // with fractions, 0 <= second < 60
};

}  // namespace zorp
