// Mouse reports among the keys: each form, each button, cut anywhere, and
// never a byte of one taken for a key.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "support/events.h"
#include "terminal/keydecode.h"
#include "terminal/mousereport.h"

namespace zorp {
namespace {

constexpr Button kL = Button::kLeft, kM = Button::kMiddle, kR = Button::kRight;
constexpr ClickKind kPress = ClickKind::kPress, kRelease = ClickKind::kRelease, kDrag = ClickKind::kDrag;

Click At(Button b, ClickKind kind, int row, int col) { return {b, kind, row, col}; }

// The legacy form of a report: ESC [ M and three bytes of 32 + value.
std::string Legacy(int b, int col, int row) {
  return std::string("\x1b[M") + static_cast<char>(32 + b) + static_cast<char>(32 + col) +
         static_cast<char>(32 + row);
}

struct Case {
  const char* what;
  std::string bytes;
  std::vector<InputEvent> events;
};

const Case kCases[] = {
    {"SGR left press and release", "\x1b[<0;12;5M\x1b[<0;12;5m", {At(kL, kPress, 5, 12), At(kL, kRelease, 5, 12)}},
    {"SGR middle press and release", "\x1b[<1;1;1M\x1b[<1;1;1m", {At(kM, kPress, 1, 1), At(kM, kRelease, 1, 1)}},
    {"SGR right press and release", "\x1b[<2;80;25M\x1b[<2;80;25m", {At(kR, kPress, 25, 80), At(kR, kRelease, 25, 80)}},
    {"SGR wheel up and down", "\x1b[<64;3;4M\x1b[<65;3;4M",
     {At(Button::kWheelUp, kPress, 4, 3), At(Button::kWheelDown, kPress, 4, 3)}},
    {"SGR wheel sideways and extra buttons", "\x1b[<66;3;4M\x1b[<128;3;4M",
     {At(Button::kOther, kPress, 4, 3), At(Button::kOther, kPress, 4, 3)}},
    {"SGR drag with the left button", "\x1b[<32;7;8M", {At(kL, kDrag, 8, 7)}},
    {"SGR beyond column 223", "\x1b[<0;300;5M", {At(kL, kPress, 5, 300)}},
    {"SGR huge coordinates stay bounded", "\x1b[<0;99999999999;5Mx", {At(kL, kPress, 5, 100000), 'x'}},
    {"legacy left press and release", Legacy(0, 12, 5) + Legacy(3, 12, 5),
     {At(kL, kPress, 5, 12), At(Button::kNone, kRelease, 5, 12)}},
    {"legacy right press, wheel down", Legacy(2, 40, 20) + Legacy(65, 40, 20),
     {At(kR, kPress, 20, 40), At(Button::kWheelDown, kPress, 20, 40)}},
    {"legacy column 223, the last it can tell", Legacy(0, 223, 5), {At(kL, kPress, 5, 223)}},
    {"legacy beyond 223: a NUL byte, off the page", std::string("\x1b[M \0%", 6) + "x",
     {At(kL, kPress, 5, -32), 'x'}},
    {"legacy bytes that look like keys are the report's", "\x1b[M \x1b\x7f" "a", {At(kL, kPress, 95, -5), 'a'}},
    {"reports between keys keep their order", "a\x1b[<0;1;2Mb\x1b[Ac" + Legacy(0, 2, 3) + "\r",
     {'a', At(kL, kPress, 2, 1), 'b', kUp, 'c', At(kL, kPress, 3, 2), kEnter}},
    {"malformed SGR reports are dropped, keys after kept", "\x1b[<0;1M\x1b[<0;;1M\x1b[<0;1;1;1M\x1b[<0;1;1Xx", {'x'}},
    {"an SGR report cut by another report", "\x1b[<0;1\x1b[<0;2;3Mx", {At(kL, kPress, 3, 2), 'x'}},
};

TEST(MouseDecode, ReportTable) {
  for (const Case& c : kCases) EXPECT_EQ(DecodeEvents(c.bytes), c.events) << c.what;
}

TEST(MouseDecode, ModifiersComeWithTheClick) {
  const std::vector<InputEvent> got = DecodeEvents("\x1b[<4;1;1M\x1b[<8;1;1M\x1b[<16;1;1M");
  ASSERT_EQ(got.size(), 3u);
  EXPECT_TRUE(got[0].click->shift && !got[0].click->alt && !got[0].click->ctrl);
  EXPECT_TRUE(got[1].click->alt && !got[1].click->shift);
  EXPECT_TRUE(got[2].click->ctrl && got[2].click->button == kL);
}

// Bytes read in two parts, the second `gap` seconds after the first, and a
// key typed with the second.
std::vector<InputEvent> TwoReads(const std::string& first, const std::string& second, double gap) {
  KeyDecoder d;
  d.Feed(first, 0);
  d.Expire(gap);  // the reader settles what timed out before the rest came
  d.Feed(second + "x", gap);
  d.Expire(std::numeric_limits<double>::infinity());
  std::vector<InputEvent> events;
  for (InputEvent e = d.Next(); !e.empty(); e = d.Next()) events.push_back(e);
  return events;
}

// One report cut after byte `at`.
std::vector<InputEvent> Cut(const std::string& report, size_t at, double gap) {
  return TwoReads(report.substr(0, at), report.substr(at), gap);
}

// Within the Esc time limit a report cut anywhere is one click; past it, a
// lone ESC is the Esc key, and from ESC [ on an SGR report's tail is never
// typing (it waits for its own bytes only).
TEST(MouseDecode, AReportCutAcrossReadsIsOneClick) {
  const std::vector<InputEvent> want = {At(kL, kPress, 5, 12), 'x'};
  const std::string sgr = "\x1b[<0;12;5M";
  for (const std::string& report : {sgr, Legacy(0, 12, 5)})
    for (size_t at = 1; at < report.size(); ++at)
      EXPECT_EQ(Cut(report, at, 0.010), want) << "quick, cut after byte " << at << " of " << report.size();
  for (size_t at = 2; at < sgr.size(); ++at) EXPECT_EQ(Cut(sgr, at, 5.0), want) << "SGR, slow, cut after byte " << at;
}

// A legacy report's three bytes can be anything: its tail is taken only
// within the time limit, so a key typed later is the player's, and the
// bytes of a report cut for longer are typing.
TEST(MouseDecode, ALegacyReportTakesItsTailOnlyWithinTheTimeLimit) {
  const std::string opening(kLegacyReportOpening);  // then ' ', ',', '%': the left button at 12, 5
  const double limit = KeyDecoder::kEscTimeout;
  const struct {
    const char* what;
    std::string first, rest;
    double gap;
    std::vector<InputEvent> events;
  } kCuts[] = {
      {"the rest just within the limit", opening, " ,%", limit * 0.9, {At(kL, kPress, 5, 12), 'x'}},
      {"the rest just past the limit", opening, " ,%", limit * 1.1, {' ', ',', '%', 'x'}},
      {"cut after ESC [, the rest a second later", "\x1b[", "M ,%", 1.0, {'M', ' ', ',', '%', 'x'}},
      {"cut after its button, the rest a second later", opening + " ", ",%", 1.0, {',', '%', 'x'}},
      {"cut before its last byte, the rest a second later", opening + " ,", "%", 1.0, {'%', 'x'}},
      {"only the opening, then a key a second later", opening, "", 1.0, {'x'}},
  };
  for (const auto& c : kCuts) EXPECT_EQ(TwoReads(c.first, c.rest, c.gap), c.events) << c.what;
}

TEST(MouseDecode, AReportWhoseRestNeverComesGivesWayToTheNextKey) {
  KeyDecoder d;
  d.Feed("\x1b[<0;12", 0);
  d.Expire(1.0);
  EXPECT_EQ(d.deadline(), std::numeric_limits<double>::infinity()) << "nothing to wake up for";
  d.Feed("x", 2.0);  // no report goes on with an x
  EXPECT_EQ(d.Next(), InputEvent('x'));
  EXPECT_FALSE(d.pending());
}

TEST(MouseDecode, KeysAloneDecodeAsBefore) {
  // An ESC [ that times out and a letter: still nothing but the letter.
  KeyDecoder d;
  d.Feed("\x1b[", 0);
  d.Expire(1.0);
  d.Feed("A", 1.0);
  EXPECT_EQ(d.Next(), InputEvent('A'));
  EXPECT_EQ(DecodeAll("a\x1b[<0;1;1Mb"), (std::deque<int>{'a', 'b'})) << "keys alone, the click left out";
}

}  // namespace
}  // namespace zorp
