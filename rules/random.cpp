// The generator: seeding mixes a 97-character text into the table, drawing
// subtracts two lagged entries and swaps the difference into the shuffle
// table. Table arithmetic goes through unsigned 32-bit values so that the
// wrap-around on overflow is defined; signed % already keeps the dividend's
// sign, which the shuffle index relies on.
#include "rules/random.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>


namespace zorp {

namespace {

const char kSeedPrefix[] = "Abra Ca Da Bra";
constexpr int kSeedLength = 97;       // seeding text, table size, seeding wrap index
constexpr int kPadding = 83;          // spaces behind the seed text
constexpr uint32_t kCodeFactor = 8171717;
constexpr uint32_t kIndexFactor = 997;
constexpr int kMixSteps = 997;
constexpr int32_t kModulus = 1000000000;  // added once to a negative difference
constexpr int kLagTop = 55;           // first lag index after seeding, drawing wrap
constexpr int kLagSecond = 24;
constexpr int32_t kFirstLast = 77;    // last output after seeding
constexpr int kShuffleBase = 56;
constexpr int kShuffleSize = 42;

int32_t Wrap(uint32_t v) { return static_cast<int32_t>(v); }  // modular since C++20

// a - b, with a negative result lifted once by 10^9 (it may stay negative
// only when the table holds values from high character codes).
int32_t LaggedDifference(int32_t a, int32_t b) {
  int32_t x = Wrap(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
  if (x < 0) x = Wrap(static_cast<uint32_t>(x) + static_cast<uint32_t>(kModulus));
  return x;
}

int Previous(int index, int top) { return index == 1 ? top : index - 1; }

void FillTable(RandomState& r, const std::string& text) {
  for (int i = 1; i <= kSeedLength; ++i) {
    const uint32_t code = static_cast<unsigned char>(text[i - 1]);
    r.table[i] = Wrap(code * kCodeFactor + static_cast<uint32_t>(i) * kIndexFactor);
  }
}

void MixTable(RandomState& r) {
  int j = kSeedLength, k = 12;
  for (int step = 0; step < kMixSteps; ++step) {
    r.table[j] = LaggedDifference(r.table[j], r.table[k]);
    j = Previous(j, kSeedLength);
    k = Previous(k, kSeedLength);
  }
}

// BASIC's STR$ of a single-precision value: a space (or the minus sign), at
// most 7 significant digits, no trailing zeros, no point for a whole number
// and no zero before the point below 1.
std::string SingleText(float value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(value));
  std::string digits = buf[0] == '-' ? buf + 1 : buf;
  const bool exponent = digits.find_first_of("eE") != std::string::npos;
  if (!exponent && digits.find('.') != std::string::npos) {
    digits.erase(digits.find_last_not_of('0') + 1);
    if (digits.back() == '.') digits.pop_back();
  }
  if (digits.size() > 1 && digits[0] == '0' && digits[1] == '.') digits.erase(0, 1);
  return (buf[0] == '-' ? "-" : " ") + digits;
}

std::string TwoDigits(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", v);
  return buf;
}

// The date as mm-dd-yyyy, `extraDays` after the given one.
std::string DateText(const LocalTime& now, int extraDays) {
  using namespace std::chrono;
  year_month_day date{year{now.year}, month{static_cast<unsigned>(now.month)},
                      day{static_cast<unsigned>(now.day)}};
  if (extraDays != 0) date = year_month_day{sys_days{date} + days{extraDays}};
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02u-%02u-%04d", static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()), static_cast<int>(date.year()));
  return buf;
}

}  // namespace

void SeedRandom(RandomState& r, const std::string& seed) {
  std::string text = kSeedPrefix + seed + std::string(kPadding, ' ');
  text.resize(kSeedLength);
  FillTable(r, text);
  MixTable(r);
  r.first = kLagTop;
  r.second = kLagSecond;
  r.last = kFirstLast;
  r.seed = seed.substr(0, kPadding);
  r.draws = 0;
}

int32_t NextRandom(RandomState& r) {
  const int j = r.first, k = r.second;
  const int32_t x = LaggedDifference(r.table[j], r.table[k]);
  r.table[j] = x;
  r.first = static_cast<int16_t>(Previous(j, kLagTop));
  r.second = static_cast<int16_t>(Previous(k, kLagTop));
  // 56..97 for ordinary seeds; a negative last output (high character codes
  // only) reaches down to 15, still inside the table.
  const int s = kShuffleBase + r.last % kShuffleSize;
  const int32_t result = r.table[s];
  r.table[s] = x;
  r.last = result;
  if (r.seed) ++r.draws;  // a table without its seed has nothing to count from
  return result;
}

int16_t RandomRange(RandomState& state, int lo, int hi) {
  const int32_t r = NextRandom(state);
  const int16_t span = static_cast<int16_t>(hi - lo + 1);
  if (span == 0) return static_cast<int16_t>(lo);
  // In 64 bits, so that even INT32_MIN % -1 (possible only from high seed
  // codes and a reversed range) is defined.
  return static_cast<int16_t>(lo + static_cast<int64_t>(r) % span);
}

std::string SeedText(const LocalTime& now) {
  // Hundredths since midnight; the tiny allowance undoes the binary
  // representation of readings such as 15.52 (15.519999...).
  const long hundredths = (now.hour * 3600L + now.minute * 60L) * 100L +
                          static_cast<long>(std::floor(now.second * 100.0 + 1e-6));
  const long rounded = (hundredths + 50) / 100;  // whole seconds, to the nearest
  const int extraDays = static_cast<int>(rounded / 86400);
  const long inDay = rounded % 86400;
  const std::string time = TwoDigits(static_cast<int>(inDay / 3600)) + ":" +
                           TwoDigits(static_cast<int>(inDay / 60 % 60)) + ":" +
                           TwoDigits(static_cast<int>(inDay % 60));
  const float sinceMidnight = static_cast<float>(hundredths) / 100.0f;
  return DateText(now, extraDays) + time + SingleText(sinceMidnight);
}

namespace {

// The number in text[at, at + width), all digits, or -1.
int Digits(std::string_view text, size_t at, size_t width) {
  int n = -1;
  auto [end, ec] = std::from_chars(text.data() + at, text.data() + at + width, n);
  return ec == std::errc() && end == text.data() + at + width ? n : -1;
}

// The hundredths since midnight a seed text's last part writes, or -1.
long WrittenHundredths(std::string_view tail) {
  double seconds = -1;
  auto [end, ec] = std::from_chars(tail.data(), tail.data() + tail.size(), seconds);
  if (ec != std::errc() || end != tail.data() + tail.size() || !(seconds >= 0 && seconds < 86400)) return -1;
  return std::lround(seconds * 100);
}

}  // namespace

// The reading a seed text stands for, from its last part (the hundredths
// since midnight) and its date (the day before when the time written has
// rounded up to midnight); SeedText of that reading must give the text back.
bool IsSeedText(std::string_view text) {
  using namespace std::chrono;
  constexpr size_t kDateTime = 18;  // mm-dd-yyyyhh:mm:ss
  if (text.size() <= kDateTime + 1 || text[kDateTime] != ' ') return false;
  const long hundredths = WrittenHundredths(text.substr(kDateTime + 1));
  const int m = Digits(text, 0, 2), d = Digits(text, 3, 2), y = Digits(text, 6, 4);
  const year_month_day written{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}};
  if (hundredths < 0 || m < 0 || d < 0 || y < 0 || !written.ok()) return false;
  const year_month_day read{sys_days{written} - days{(hundredths + 50) / 100 / 86400}};
  LocalTime now;
  now.year = static_cast<int>(read.year());
  now.month = static_cast<int>(static_cast<unsigned>(read.month()));
  now.day = static_cast<int>(static_cast<unsigned>(read.day()));
  now.hour = static_cast<int>(hundredths / 360000);
  now.minute = static_cast<int>(hundredths / 6000 % 60);
  now.second = static_cast<double>(hundredths % 6000) / 100.0;
  return SeedText(now) == text;
}

}  // namespace zorp
