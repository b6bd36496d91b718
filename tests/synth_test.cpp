// The square-wave synthesiser rendered into buffers: pitch (counted zero
// crossings), where tones begin and end, the level, and the fades that keep
// notes from clicking.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "sound/synth.h"

namespace zorp {
namespace {

constexpr int kRate = kSampleRate;

std::vector<int16_t> RenderSpans(const std::vector<ToneSpan>& spans, double seconds) {
  ToneTrack track;
  for (const ToneSpan& s : spans) track.Add(s);
  SquareSynth synth(kRate);
  std::vector<int16_t> out(static_cast<size_t>(seconds * kRate));
  RenderTrack(track, synth, 0.0, out.data(), out.size());
  return out;
}

// Sign changes between samples [from, to), zeros skipped.
int Crossings(const std::vector<int16_t>& s, size_t from, size_t to) {
  int count = 0, last = 0;
  for (size_t i = from; i < to && i < s.size(); ++i) {
    int sign = (s[i] > 0) - (s[i] < 0);
    if (sign != 0 && last != 0 && sign != last) ++count;
    if (sign != 0) last = sign;
  }
  return count;
}

// First and one past the last non-zero sample.
std::pair<size_t, size_t> Heard(const std::vector<int16_t>& s) {
  size_t first = 0, last = 0;
  while (first < s.size() && s[first] == 0) ++first;
  for (size_t i = first; i < s.size(); ++i) {
    if (s[i] != 0) last = i + 1;
  }
  return {first, last};
}

int Peak(const std::vector<int16_t>& s, size_t from, size_t to) {
  int peak = 0;
  for (size_t i = from; i < to && i < s.size(); ++i) peak = std::max(peak, std::abs(int{s[i]}));
  return peak;
}

TEST(Synth, PitchAndLengthOfTheGamesTones) {
  struct Case {
    int hz;
    double seconds;
  } const kCases[] = {{208, 0.0827}, {392, 0.1458}, {311, 0.5833}, {349, 0.1458},
                      {294, 0.5833}, {999, 1 / 18.2}, {37, 1.0},  {7902, 0.25}};
  for (const Case& c : kCases) {
    std::vector<int16_t> s = RenderSpans({{0.010, c.seconds, c.hz}}, c.seconds + 0.030);
    auto [first, last] = Heard(s);
    EXPECT_NEAR(first, 0.010 * kRate, 1) << c.hz;
    // the tone stops on time; its fade-out follows
    EXPECT_NEAR(last, (0.010 + c.seconds + kRampSeconds) * kRate, 2) << c.hz;
    const size_t toneEnd = static_cast<size_t>((0.010 + c.seconds) * kRate);
    EXPECT_NEAR(Crossings(s, first, toneEnd), 2 * c.hz * c.seconds, 2) << c.hz;
  }
}

TEST(Synth, SilencesAndPitchesTheRateCannotCarryAreSilent) {
  const std::vector<ToneSpan> kSilent[] = {
      {{0.0, 0.1, 0}},
      {{0.0, 0.1, kRate / 2}},
      {{0.0, 0.1, 30000}},
      {},
  };
  for (const auto& spans : kSilent) {
    std::vector<int16_t> s = RenderSpans(spans, 0.1);
    EXPECT_EQ(Peak(s, 0, s.size()), 0);
  }
}

TEST(Synth, TheLevelIsModest) {
  std::vector<int16_t> s = RenderSpans({{0.0, 0.5, 440}}, 0.5);
  const int peak = Peak(s, 0, s.size());
  EXPECT_LE(peak, static_cast<int>(kVolume * 32767) + 1);
  EXPECT_GE(peak, static_cast<int>(kVolume * 32767) - 1);
}

TEST(Synth, ToneStartsAndStopsFadeInsteadOfClicking) {
  std::vector<int16_t> s = RenderSpans({{0.0, 0.1, 440}}, 0.12);
  const int full = static_cast<int>(kVolume * 32767);
  const size_t ramp = static_cast<size_t>(kRampSeconds * kRate);
  // out of silence: the level climbs over the ramp, sample by sample
  for (size_t i = 0; i < ramp; ++i) {
    EXPECT_LE(std::abs(int{s[i]}), full * (i + 1.0) / ramp + 1) << "sample " << i;
  }
  // into silence: the level falls away after the tone's end, then nothing
  const size_t end = static_cast<size_t>(0.1 * kRate);
  for (size_t i = 0; i < ramp; ++i) {
    EXPECT_LE(std::abs(int{s[end + i]}), full * (ramp - i) / double(ramp) + 1) << "sample " << i;
  }
  EXPECT_EQ(Peak(s, end + ramp, s.size()), 0);
}

TEST(Synth, TouchingTonesFollowWithoutAFadeAndKeepTheirPitches) {
  // a legato pair: 440 Hz then 660 Hz, no silence between
  std::vector<int16_t> s = RenderSpans({{0.0, 0.1, 440}, {0.1, 0.1, 660}}, 0.2);
  const int full = static_cast<int>(kVolume * 32767);
  const size_t ms = kRate / 1000, boundary = kRate / 10;
  for (size_t at = boundary - 5 * ms; at < boundary + 5 * ms; at += ms) {
    EXPECT_GE(Peak(s, at, at + ms), full * 0.95) << "around " << at;
  }
  EXPECT_NEAR(Crossings(s, kRate / 100, boundary), 2 * 440 * 0.09, 2);
  EXPECT_NEAR(Crossings(s, boundary, 2 * boundary - kRate / 100), 2 * 660 * 0.09, 2);
}

TEST(Synth, RenderingTellsWhereAToneBeginsOutOfSilence) {
  ToneTrack track;
  track.Add({0.010, 0.020, 440});
  track.Add({0.030, 0.020, 660});  // touching the first: no new beginning
  SquareSynth synth;
  std::vector<int16_t> block(kRate / 100);  // 10 ms
  const size_t none = block.size();
  EXPECT_EQ(RenderTrack(track, synth, 0.000, block.data(), block.size()), none);
  EXPECT_NEAR(RenderTrack(track, synth, 0.005, block.data(), block.size()), 0.005 * kRate, 1);
  EXPECT_EQ(RenderTrack(track, synth, 0.015, block.data(), block.size()), none);
  EXPECT_EQ(RenderTrack(track, synth, 0.025, block.data(), block.size()), none);
  EXPECT_EQ(RenderTrack(track, synth, 0.045, block.data(), block.size()), none);  // fading out
}

TEST(Synth, ALaterSpanTakesOverFromItsStart) {
  ToneTrack track;
  track.Add({0.5, 0.2, 660});  // arrives first, starts later
  track.Add({0.0, 1.0, 440});
  struct Case {
    double t;
    int hz;
  } const kCases[] = {{0.0, 440}, {0.49, 440}, {0.5, 660}, {0.69, 660}, {0.7, 440}, {1.0, 0}};
  for (const Case& c : kCases) EXPECT_EQ(track.ToneAt(c.t), c.hz) << c.t;
  EXPECT_TRUE(track.empty());  // everything has been heard
}

TEST(Synth, AHugeQueueDropsNewSpansInsteadOfGrowing) {
  ToneTrack track;
  for (size_t i = 0; i < ToneTrack::kMaxSpans + 100; ++i) track.Add({i * 0.1, 0.1, 440});
  EXPECT_EQ(track.size(), ToneTrack::kMaxSpans);
  EXPECT_EQ(track.ToneAt(0.05), 440);
  EXPECT_EQ(track.ToneAt(ToneTrack::kMaxSpans * 0.1 + 0.05), 0);  // a dropped span
}

}  // namespace
}  // namespace zorp
