// Music strings: what a string turns into (pitches, lengths, the closing
// silences, bad values), and how the queue paces its caller on the virtual
// clock (foreground, background, chaining, waits with keys and hot keys).
#include <cmath>
#include <string>
#include <vector>

#include "game/dice.h"
#include "game/turn.h"
#include "platform/keys.h"
#include "sound/music.h"
#include "sound/musicparse.h"
#include "support/fixture.h"

namespace zorp::test {
namespace {

// Items as "hz@microseconds", space separated (hz 0 is a silence).
std::string Describe(const std::vector<MusicItem>& items) {
  std::string out;
  for (const MusicItem& item : items) {
    if (!out.empty()) out += ' ';
    // Rounding to whole microseconds lets the tests compare plain strings: a quarter note's 0.4375
    // seconds of sound and 0.0625 of silence print as 437500 and 62500, free of floating-point
    // noise.
    out += std::to_string(item.hz) + '@' + std::to_string(std::lround(item.seconds * 1e6));
  }
  return out;
}

std::string Parse(const std::string& text) {
  // A fresh state for each call, so no tempo, octave or articulation carries over from one parsed
  // string to the next.
  MusicState state;
  return Describe(ParseMusic(text, state).items);
}

// The game's own strings (kThrowNote, kThrowRest, kZorpTune) come from the
// game itself.
constexpr double kThrowSeconds = 240.0 / (254 * 10);

// At tempo 254 and length 10 a note lasts 240 / 2540 = 0.094488 seconds. Normal articulation
// splits it into 7/8 sound (0.082677) and 1/8 silence (0.011811), while a rest stays one undivided
// item.
TEST(MusicParse, TheGamesStrings) {
  EXPECT_EQ(Parse(kThrowNote), "208@82677 0@11811");
  EXPECT_EQ(Parse(kThrowRest), "0@94488");
  EXPECT_EQ(Parse(kZorpTune),
            "0@666667 0@166667 "
            "392@145833 0@20833 392@145833 0@20833 392@145833 0@20833 "
            "311@583333 0@83333 "
            "0@55556 0@166667 "
            "349@145833 0@20833 349@145833 0@20833 349@145833 0@20833 "
            "294@583333 0@83333");
}

// N counts semitones from 1 at the C of octave 0, twelve to an octave: N32 is 31 steps up, two
// octaves and seven semitones, the G of octave 2 (392 Hz). A sharp or flat may step past the
// octave range, as O6 B+ and O0 C- do.
TEST(MusicParse, Pitches) {
  struct Case {
    const char* text;
    int hz;
  } const kCases[] = {
      {"O6 C", 4186},   {"O6 B", 7902},  {"O2 C", 262},   {"O2 A", 440},
      {"O2 B", 494},    {"O2 G", 392},   {"O2 F", 349},   {"O2 E-", 311},
      {"O2 D#", 311},   {"O1 G+", 208},  {"O4 C", 1047},  {"O0 C", 65},
      {"O3 A", 880},    {"O6 B+", 8372}, {"O0 C-", 62},   {"O2 E+", 349},
      {"N1", 65},       {"N84", 7902},   {"N32", 392},    {"N25", 262},
      {"O5 N32", 392},  // N chooses its own octave
  };
  for (const Case& c : kCases) {
    MusicState state;
    // Legato drops the closing silence, so each note gives a single item and the size check below
    // can insist on one.
    state.articulation = Articulation::kLegato;
    std::vector<MusicItem> items = ParseMusic(c.text, state).items;
    ASSERT_EQ(items.size(), 1u) << c.text;
    EXPECT_EQ(items[0].hz, c.hz) << c.text;
  }
}

// A length in seconds is 240 / (tempo * length), and each dot adds half of what was last added.
// For C+16. at tempo 120 that is 240 / 1920 = 0.125, times 1.5 = 0.1875. Staccato sounds for 3/4
// of the time, normal for 7/8, legato for all of it.
TEST(MusicParse, LengthsTempoDotsAndArticulation) {
  struct Case {
    const char* text;
    const char* items;
  } const kCases[] = {
      {"ML C", "1047@500000"},                 // start-up T120 L4 O4
      {"ML C8", "1047@250000"},                // this note's own length
      {"ML C8 D", "1047@250000 1175@500000"},  // ...and this note's alone
      {"ML L8 C D", "1047@250000 1175@250000"},
      {"ML C.", "1047@750000"},
      {"ML C..", "1047@875000"},
      {"ML C+16.", "1109@187500"},
      {"ML T32 L1 C", "1047@7500000"},
      {"ML T255 L64 C", "1047@14706"},
      {"C", "1047@437500 0@62500"},  // normal: 7/8 sounds
      {"MS C", "1047@375000 0@125000"},
      {"MS ML MN C", "1047@437500 0@62500"},
      {"P4", "0@500000"},
      {"P1 P64", "0@2000000 0@31250"},
      {"L2 N0", "0@1000000"},
      {"MS L2 N0", "0@1000000"},  // a rest is one item whatever the articulation
      {"T60 L8 N25", "262@437500 0@62500"},
      {"", ""},
      {" \t ", ""},
  };
  for (const Case& c : kCases) EXPECT_EQ(Parse(c.text), c.items) << c.text;
}

TEST(MusicParse, BlanksTabsAndCase) {
  const std::string canonical = Parse("T254O1L10G+MBMLC");
  EXPECT_EQ(Parse("t254 o1\tl10  g+ mb ml c"), canonical);
  EXPECT_EQ(Parse("  T254\t\tO1 L10 G+ Mb mL C  "), canonical);
}

// The stop position is the index where the bad command's letter stands, not its number: in "ML C
// T31 D" the T is at 5. In "ML C D 8" the blank ends the D, which plays at the default length, and
// the stray 8 at index 7 is what fails.
TEST(MusicParse, ABadValueStopsTheStringAtThatCommand) {
  struct Case {
    const char* text;
    const char* items;  // what still plays
    size_t stoppedAt;
  } const kCases[] = {
      {"ML C T31 D", "1047@500000", 5},   {"ML C T256 D", "1047@500000", 5},
      {"ML C L0 D", "1047@500000", 5},    {"ML C L65 D", "1047@500000", 5},
      {"ML C O7 D", "1047@500000", 5},    {"ML C O-1 D", "1047@500000", 5},
      {"ML C N85 D", "1047@500000", 5},   {"ML C P0 D", "1047@500000", 5},
      {"ML C P65 D", "1047@500000", 5},   {"ML C D0 E", "1047@500000", 5},
      {"ML C D65 E", "1047@500000", 5},   {"ML C T D", "1047@500000", 5},
      {"ML C X D", "1047@500000", 5},     {"ML C MX D", "1047@500000", 5},
      {"ML C D 8", "1047@500000 1175@500000", 7},
      {"ML C T99999999999 D", "1047@500000", 5},
      {"ML C N", "1047@500000", 5},       {"ML C M", "1047@500000", 5},
  };
  for (const Case& c : kCases) {
    MusicState state;
    ParsedMusic parsed = ParseMusic(c.text, state);
    EXPECT_FALSE(parsed.ok) << c.text;
    EXPECT_EQ(parsed.stoppedAt, c.stoppedAt) << c.text;
    EXPECT_EQ(Describe(parsed.items), c.items) << c.text;
  }
}

TEST(MusicParse, ABadValueLeavesTheStateAsItWas) {
  MusicState state;
  // T300 fails only after the five commands before it have taken effect, so their values are what
  // the later bad strings must leave alone.
  ParseMusic("T200 L8 O2 MS MB T300", state);
  EXPECT_EQ(state.tempo, 200);
  ParseMusic("L99", state);
  EXPECT_EQ(state.length, 8);
  ParseMusic("O9", state);
  EXPECT_EQ(state.octave, 2);
  EXPECT_EQ(state.articulation, Articulation::kStaccato);
  EXPECT_FALSE(state.foreground);
  EXPECT_TRUE(ParseMusic("T200 L8 O2", state).ok);
}

// --- the queue on the virtual clock -----------------------------------------

class MusicTest : public ZorpTest {
 protected:
  double Now() { return sys.clock.Now(); }
  const std::vector<ToneSpan>& spans() { return sys.audio.spans; }

  // Spans as "hz@microseconds" with the first start as time 0, checking on
  // the way that they follow one another without gap or overlap.
  std::string Chain(size_t from = 0) {
    std::vector<MusicItem> items;
    for (size_t i = from; i < spans().size(); ++i) {
      if (i > from) {
        // Each span must start where the one before it ended; the first one looked at has no
        // predecessor to check within this chain.
        EXPECT_NEAR(spans()[i].start, spans()[i - 1].start + spans()[i - 1].duration, 1e-9)
            << "span " << i;
      }
      items.push_back({spans()[i].hz, spans()[i].duration});
    }
    return Describe(items);
  }
  // Needs at least one recorded span, since back() on an empty vector is undefined.
  double SpansEnd() { return spans().back().start + spans().back().duration; }
};

TEST_F(MusicTest, AForegroundNoteOrRestTakesExactlyItsLength) {
  // The order matters: the spans are cleared for each string, so after the loop only those of the
  // rest are left for the silence check at the end.
  for (const char* text : {kThrowNote, kThrowRest}) {
    ResetMusic();
    sys.audio.spans.clear();
    const double t0 = Now();
    for (int k = 1; k <= 15; ++k) {
      PlayMusic(text);
      // Measured from t0 rather than from the previous call, so a small error in each note would
      // add up and show.
      EXPECT_NEAR(Now(), t0 + k * kThrowSeconds, 1e-9) << text << " call " << k;
    }
    EXPECT_NEAR(Now() - t0, 15 * kThrowSeconds, 1e-9) << text;
    EXPECT_NEAR(spans().front().start, t0, 1e-12);
    EXPECT_NEAR(SpansEnd(), t0 + 15 * kThrowSeconds, 1e-9);
    // Called only for its checks that the spans join up; the text it returns is not needed.
    Chain();
  }
  // The rest makes no sound at all.
  for (const ToneSpan& s : spans()) EXPECT_EQ(s.hz, 0);
}

// In background mode the whole tune is handed to the audio at once with start times in the future,
// and the clock does not move. Its length is 0.833333 of opening rest, two phrases of 1.166667 and
// 0.222222 between them: 3.388889 seconds.
TEST_F(MusicTest, TheZorpTuneReturnsAtOnceAndSoundsOn) {
  const double t0 = Now();
  PlayMusic(kZorpTune);
  EXPECT_EQ(Now(), t0);
  EXPECT_EQ(spans().front().start, t0);
  EXPECT_NEAR(SpansEnd() - t0, 3.388889, 1e-6);
  EXPECT_EQ(Chain(), Parse(kZorpTune));
}

TEST_F(MusicTest, AForegroundStringWaitsForTheNotesQueuedBeforeIt) {
  const double t0 = Now();
  PlayMusic(kZorpTune);
  sys.clock.Advance(1.0);  // the player reads the box for a second
  PlayMusic(kThrowNote);
  // The second already spent is part of the tune's 3.388889, not added to it. The tune leaves
  // background mode in force, so the throw note must switch to foreground itself for this call to
  // wait.
  EXPECT_NEAR(Now(), t0 + 3.388889 + kThrowSeconds, 1e-6);
  EXPECT_EQ(Chain(), Parse(kZorpTune) + " 208@82677 0@11811");
}

TEST_F(MusicTest, TheStateLastsFromOneStringToTheNext) {
  PlayMusic("MB T254 O1 L10 MS");
  const double t0 = Now();
  PlayMusic("G+");
  PlayMusic("N0");
  EXPECT_EQ(Now(), t0);  // still background
  // G+ lasts 0.094488 seconds, split by the staccato into 3/4 sound (0.070866) and 1/4 silence
  // (0.023622). The N0 keeps the same tempo and length but is not split.
  EXPECT_EQ(Chain(), "208@70866 0@23622 0@94488");
}

TEST_F(MusicTest, ResetMusicRestoresTheStartUpValues) {
  // Every value set here differs from its start-up value, so one that survived the reset would
  // change the pitch, the lengths or the wait checked below.
  PlayMusic("MB T200 L8 O1 MS");
  ResetMusic();
  sys.audio.spans.clear();
  const double t0 = Now();
  PlayMusic("C");  // T120 L4 O4 MN, foreground, starting now
  EXPECT_NEAR(Now(), t0 + 0.5, 1e-9);
  EXPECT_EQ(spans().front().start, t0);
  EXPECT_EQ(Chain(), "1047@437500 0@62500");
}

TEST_F(MusicTest, WhatPrecedesABadCommandStillPlaysInItsMode) {
  const double t0 = Now();
  PlayMusic("MF ML C D65 E");
  // The C alone is waited for: a quarter note at tempo 120, half a second. The bad D65 neither
  // cancels it nor adds time.
  EXPECT_NEAR(Now(), t0 + 0.5, 1e-9);
  EXPECT_EQ(Chain(), "1047@500000");
  PlayMusic("T300");  // nothing queued, nothing to wait for
  EXPECT_NEAR(Now(), t0 + 0.5, 1e-9);
}

TEST_F(MusicTest, TheBeep) {
  const double t0 = Now();
  PlayTone(999, 1);
  // A tick is 1/18.2 second, so one tick is 0.054945 seconds, and the tone is one span with no
  // closing silence. Like a note, it waits or returns according to the mode the last string left.
  EXPECT_NEAR(Now(), t0 + 1 / 18.2, 1e-9);
  EXPECT_EQ(Chain(), "999@54945");
  // after the ZORP! tune the mode left in force is background
  PlayMusic(kZorpTune);
  const double t1 = Now();
  PlayTone(999, 1);
  EXPECT_EQ(Now(), t1);
  EXPECT_NEAR(spans().back().start, t1 + 3.388889, 1e-6);
}

// A tone too low to hear still takes its full time as silence, while zero or negative ticks queue
// nothing and take no time; hence the max with 0 in the expected clock.
TEST_F(MusicTest, ToneEdges) {
  struct Case {
    int hz;
    double ticks;
    const char* spans;
  } const kCases[] = {
      {37, 18.2, "37@1000000"}, {36, 18.2, "0@1000000"},  // below 37 Hz is silent
      {0, 9.1, "0@500000"},     {-5, 9.1, "0@500000"},
      {440, 0, ""},             {440, -3, ""},
  };
  for (const Case& c : kCases) {
    ResetMusic();
    sys.audio.spans.clear();
    const double t0 = Now();
    PlayTone(c.hz, c.ticks);
    EXPECT_EQ(Chain(), c.spans) << c.hz << " Hz " << c.ticks;
    EXPECT_NEAR(Now(), t0 + std::max(c.ticks, 0.0) / 18.2, 1e-9) << c.hz << " Hz " << c.ticks;
  }
}

// Within the slack the next note is timed from the end of the last one, so lateness does not add
// up: a caller 0.029 late waits only 0.094488 - 0.029 = 0.065488 seconds. At 0.031 late the note
// starts at the current time instead.
TEST_F(MusicTest, ALateCallerKeepsTheGridWithinTheSlackAndStartsAfreshBeyondIt) {
  struct Case {
    double late;
    bool onGrid;
  } const kCases[] = {{0.0, true}, {0.010, true}, {0.029, true}, {0.031, false}, {2.0, false}};
  for (const Case& c : kCases) {
    ResetMusic();
    PlayMusic(kThrowNote);
    const double end = Now();
    sys.clock.Advance(c.late);
    PlayMusic(kThrowNote);
    const double start = c.onGrid ? end : end + c.late;
    // The last span is the note's closing silence, so its end, not its start, tells where the
    // whole note was placed.
    EXPECT_NEAR(spans().back().start + spans().back().duration, start + kThrowSeconds, 1e-9)
        << c.late;
    EXPECT_NEAR(Now(), start + kThrowSeconds, 1e-9) << c.late;
  }
}

TEST_F(MusicTest, KeysDuringAForegroundNoteAreKeptForLater) {
  // The key arrives at 0.05, in the middle of a note of 0.094488 seconds, and must neither cut the
  // wait short nor be lost.
  keys.Pause(0.05).Press('x');
  const double t0 = Now();
  PlayMusic(kThrowNote);
  EXPECT_NEAR(Now(), t0 + kThrowSeconds, 1e-9);
  EXPECT_EQ(GetKeyNoWait(), 'x');
}

TEST_F(MusicTest, AHotKeyRunsInsideTheWaitAndTheNextNoteStartsAfresh) {
  double ranAt = 0;
  BindHotKey(6, [&] {
    ranAt = Now();
    // A wait inside the wait of the note: it runs until 1.05, past the note's own end at 0.094488,
    // so the outer wait has nothing left to do and returns at once.
    WaitUntil(Now() + 1.0);  // the action keeps its window up a while
  });
  HotKeys(HotKeyState::kOn);
  keys.Pause(0.05).Press(FKey(6));
  const double t0 = Now();
  PlayMusic(kThrowNote);
  EXPECT_NEAR(ranAt, t0 + 0.05, 1e-9);
  EXPECT_NEAR(Now(), t0 + 1.05, 1e-9);
  PlayMusic(kThrowNote);  // too late for the grid: starts now
  EXPECT_NEAR(spans().back().start + spans().back().duration, t0 + 1.05 + kThrowSeconds, 1e-9);
  EXPECT_NEAR(Now(), t0 + 1.05 + kThrowSeconds, 1e-9);
}

}  // namespace
}  // namespace zorp::test
