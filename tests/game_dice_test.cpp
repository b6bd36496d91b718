// The dice on screen: the fresh set, faces and blanks at their locations, and
// the throw: its frames, their notes and their pace on the virtual clock,
// which dice each frame draws, and the dice it leaves alone.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "game/settings.h"
#include "game/dice.h"
#include "rules/machine.h"
#include "game/playscreen.h"
#include "rules/random.h"
#include "platform/keys.h"
#include "support/reach.h"
#include "support/scenario.h"
#include "support/throw.h"

namespace zorp::test {
namespace {

constexpr double kNoteSeconds = 240.0 / (254 * 10);  // a tenth note at tempo 254
constexpr int kThrowHz = 208;                         // G sharp, octave 1

class DiceTest : public GameTest {
 protected:
  DiceTest() {
    Players({"ann"});
    game = TurnOf(game, 1);  // ann's prompt, six fresh dice
    SetUpPlayScreen(game);
  }
  const Page& page0() { return TheConsole().page(0); }
  std::string FaceArea(int i) { return DieArea(page0(), i); }
  bool Blank(int i) { return DieBlank(page0(), i); }
  int Tones(int hz) {
    int n = 0;
    for (const ToneSpan& s : sys.audio.spans) n += s.hz == hz;
    return n;
  }
  // Throws and gives back the virtual seconds it took.
  double TimedThrow() {
    double start = sys.clock.Now();
    ThrowShownDice(game);
    return sys.clock.Now() - start;
  }
};

// The picture only: the game shown is the machine's, fresh dice and all.
TEST_F(DiceTest, AFreshSetShowsOneToSixWhateverTheFaceValuesHold) {
  game = PromptWithout(game, 1, "-....-");  // two dice scored, faces 1 to 3 left
  for (int i = 1; i <= 6; ++i) BlankDie(i);
  ResetDice();
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(FaceArea(i), FaceText(i)) << "location " << i;
  ExpectInvariants();
}

TEST_F(DiceTest, ShowFaceAndBlankDieTouchOnlyTheirLocation) {
  ResetDice();
  const Page before = page0();
  ShowFace(2, 5);
  BlankDie(4);
  for (int i = 1; i <= 6; ++i) {
    if (i == 2) {
      EXPECT_EQ(FaceArea(i), FaceText(5));
    } else if (i == 4) {
      EXPECT_TRUE(Blank(i));
    } else {
      EXPECT_EQ(FaceArea(i), FaceText(i));
    }
  }
  // Frames, labels and everything else stay.
  Page expected = before;
  for (int r = 4; r <= 6; ++r)
    for (int c = 0; c < 7; ++c) {
      for (int i : {2, 4}) {
        expected.Char(r, kFaceCols[i] + c) = page0().Char(r, kFaceCols[i] + c);
        expected.Attr(r, kFaceCols[i] + c) = page0().Attr(r, kFaceCols[i] + c);
      }
    }
  EXPECT_EQ(page0().bytes, expected.bytes);
}

TEST_F(DiceTest, OutOfRangeArgumentsChangeNothing) {
  ResetDice();
  const Page before = page0();
  for (int which : {0, 7, -1, 98, 100, 199}) BlankDie(which);
  for (int bad : {0, 7, -3}) {
    ShowFace(bad, 3);
    ShowFace(3, bad);
  }
  EXPECT_EQ(page0().bytes, before.bytes);
  BlankDie(kAllDice);
  for (int i = 1; i <= 6; ++i) EXPECT_TRUE(Blank(i)) << i;
}

// The reference for a throw of one die at location 3: frames 1-15 always
// tumble; from frame 16 one draw of -12..12 decides, before the frame's
// note, whether the die stops; a stopped die keeps the face of the frame
// before, and the stopping frame neither sounds nor draws.
struct OneDieThrow {
  int frames = 0;
  int face = 0;
};
OneDieThrow ReferenceThrowOfDieThree(const std::string& seed) {
  RandomState rng;
  SeedRandom(rng, seed);
  OneDieThrow t;
  for (int frame = 1; frame <= 60; ++frame) {
    if (frame >= 16 && RandomRange(rng, -12, 12) == 3) break;
    ++t.frames;
    t.face = RandomRange(rng, 1, 6);
  }
  return t;
}

TEST_F(DiceTest, OneDieThrowFollowsTheStopRuleFrameForFrame) {
  ResetDice();
  game = PromptWithout(game, 1, "--.---");  // die 3 alone in play
  ProgramSettings().sound = true;
  int shortest = 99, longest = 0;
  for (int s = 0; s < 300; ++s) {
    const std::string seed = "seed " + std::to_string(s);
    const OneDieThrow expected = ReferenceThrowOfDieThree(seed);
    SeedRandom(game.rng, seed);
    sys.audio.spans.clear();
    const double took = TimedThrow();
    ASSERT_EQ(game.face[3], expected.face) << seed;
    ASSERT_EQ(Tones(kThrowHz), expected.frames) << seed;
    ASSERT_NEAR(took, expected.frames * kNoteSeconds, 1e-9) << seed;
    ASSERT_EQ(FaceArea(3), FaceText(expected.face));
    shortest = std::min(shortest, expected.frames);
    longest = std::max(longest, expected.frames);
  }
  EXPECT_EQ(shortest, 15);  // stopped in frame 16
  EXPECT_EQ(longest, 60);   // never stopped: the frame-60 face counts
}

TEST_F(DiceTest, AThrowOfSixTakesFifteenToSixtyNotesAndShowsWhatItStored) {
  ProgramSettings().sound = true;
  for (int s = 0; s < 100; ++s) {
    ResetDice();
    SeedRandom(game.rng, "six " + std::to_string(s));
    sys.audio.spans.clear();
    const double took = TimedThrow();
    const int frames = Tones(kThrowHz);
    ASSERT_GE(frames, 15);
    ASSERT_LE(frames, 60);
    ASSERT_NEAR(took, frames * kNoteSeconds, 1e-9);
    for (int i = 1; i <= 6; ++i) {
      ASSERT_GE(game.face[i], 1);
      ASSERT_LE(game.face[i], 6);
      ASSERT_EQ(FaceArea(i), FaceText(game.face[i]));
    }
  }
}

// The test's eyes on a throw. At each frame's note the screen is shown (a
// foreground wait); there the watcher leaves a mark in every face area, and
// at the next note it sees which areas lost it: the dice drawn in between.
// Marks that survive are taken out again, so the screen is the game's own.
class ThrowWatcher : public Display {
 public:
  struct Frame {
    std::set<int> drawn;  // locations drawn in this frame
    std::array<int, 7> shown{};  // faces on the screen after it (0: none)
  };
  ThrowWatcher() { Sys().display = this; }
  ~ThrowWatcher() override { Sys().display = previous_; }
  void Present(const Console&) override {
    double now = Sys().clock->Now();
    if (now == lastNote_) return;  // the same wait again
    lastNote_ = now;
    Look(true);
    ++notes;
  }
  // After the throw: what its last frame drew; no marks are left.
  void Finish() { Look(false); }

  std::vector<Frame> frames;  // frames[0]: before the first frame
  int notes = 0;

 private:
  static constexpr uint8_t kMark = 0x7F;  // an attribute no face or blank has
  void Look(bool markAgain) {
    Page& page = TheConsole().page(0);
    Frame f;
    for (int i = 1; i <= 6; ++i) {
      uint8_t& cell = page.Attr(5, kFaceColumn[i]);
      if (marked_[i] && cell == kMark) cell = kept_[i];
      else if (marked_[i]) f.drawn.insert(i);
      std::string area = Dump(page, 4, kFaceColumn[i], 6, kFaceColumn[i] + 6);
      for (int face = 1; face <= 6; ++face)
        if (area == FaceText(face)) f.shown[i] = face;
      marked_[i] = markAgain;
      if (!markAgain) continue;
      kept_[i] = cell;
      cell = kMark;
    }
    frames.push_back(f);
  }
  Display* previous_ = Sys().display;
  double lastNote_ = -1;
  std::array<bool, 7> marked_{};
  std::array<uint8_t, 7> kept_{};
};

// Frame by frame, for throws of six dice and of four (two scored): every
// die in play is drawn in frames 1 to 15; from frame 16 at most one die
// stops a frame, and a stopped die is never drawn again, so it keeps its
// face to the end and that face is its value; a throw that ends before
// frame 60 ends because its last tumbling die stopped; scored dice are
// never drawn.
TEST_F(DiceTest, AThrowOfSeveralDiceFollowsTheStopRuleFrameForFrame) {
  ProgramSettings().sound = true;
  int stopsSeen = 0;
  for (const std::set<int>& inPlay : {std::set<int>{1, 2, 3, 4, 5, 6}, std::set<int>{2, 3, 4, 6}}) {
    for (int s = 0; s < 60; ++s) {
      const std::string seed = "several " + std::to_string(s) + " of " + std::to_string(inPlay.size());
      SCOPED_TRACE(seed);
      ResetDice();
      std::string out = "......";
      for (int i = 1; i <= 6; ++i)
        if (!inPlay.count(i)) out[i - 1] = '-', BlankDie(i);
      game = PromptWithout(game, 1, out);
      SeedRandom(game.rng, seed);
      sys.audio.spans.clear();
      ThrowWatcher watch;
      ThrowShownDice(game);
      watch.Finish();
      const int frames = Tones(kThrowHz);
      ASSERT_EQ(watch.notes, frames) << "one look a note";
      ASSERT_EQ(watch.frames.size(), static_cast<size_t>(frames) + 1);
      for (int k = 1; k <= frames; ++k) {
        SCOPED_TRACE("frame " + std::to_string(k));
        const std::set<int>& drawn = watch.frames[k].drawn;
        if (k <= 15) {
          ASSERT_EQ(drawn, inPlay) << "a die stopped before frame 16";
        } else {
          const std::set<int>& before = watch.frames[k - 1].drawn;
          ASSERT_TRUE(std::includes(before.begin(), before.end(), drawn.begin(), drawn.end()))
              << "a stopped die was drawn again";
          ASSERT_LE(before.size() - drawn.size(), 1u) << "two dice stopped in one frame";
          stopsSeen += static_cast<int>(before.size() - drawn.size());
        }
        for (int i = 1; i <= 6; ++i) {
          if (!drawn.count(i)) {
            ASSERT_EQ(watch.frames[k].shown[i], watch.frames[k - 1].shown[i]) << "die " << i;
          }
        }
      }
      if (frames < 60) {
        EXPECT_EQ(watch.frames[frames].drawn.size(), 1u) << "the throw ended with dice tumbling";
      }
      for (int i = 1; i <= 6; ++i) {
        if (inPlay.count(i)) {
          EXPECT_EQ(game.face[i], watch.frames[frames].shown[i]) << "die " << i;
        } else {
          EXPECT_TRUE(Blank(i)) << "die " << i;
        }
      }
    }
  }
  EXPECT_GT(stopsSeen, 0);
}

TEST_F(DiceTest, WithSoundOffTheThrowRestsAtTheSamePace) {
  struct Result {
    double took;
    std::array<int16_t, 7> faces;
    int tones, rests;
  };
  auto throwWith = [&](bool sound) {
    ResetDice();
    ProgramSettings().sound = sound;
    SeedRandom(game.rng, "same seed");
    sys.audio.spans.clear();
    double took = TimedThrow();
    return Result{took, game.face, Tones(kThrowHz), Tones(0)};
  };
  const Result on = throwWith(true);
  const Result off = throwWith(false);
  EXPECT_DOUBLE_EQ(off.took, on.took);
  EXPECT_EQ(off.faces, on.faces);
  EXPECT_EQ(off.tones, 0);
  EXPECT_EQ(off.rests, on.tones);  // one rest a frame where a note sounded
}

TEST_F(DiceTest, ScoredDiceStayBlankAndKeepTheirValues) {
  ResetDice();
  game = PromptWithout(game, 1, "-...-.");  // ONEs scored there
  for (int i : {1, 5}) BlankDie(i);
  SeedRandom(game.rng, "blank");
  ThrowShownDice(game);
  for (int i : {1, 5}) {
    EXPECT_TRUE(Blank(i));
    EXPECT_EQ(game.face[i], 1);
  }
  for (int i : {2, 3, 4, 6}) EXPECT_EQ(FaceArea(i), FaceText(game.face[i]));
  ExpectInvariants();
}

// The sound flag is read once: F6 in the middle of a throw counts from the
// next throw on.
TEST_F(DiceTest, SoundSwitchedDuringAThrowTakesEffectAtTheNext) {
  BindHotKey(6, [] { ProgramSettings().sound = ProgramSettings().sound == true ? false : true; });
  HotKeys(HotKeyState::kOn);
  ProgramSettings().sound = true;
  keys.Pause(0.5).Press(FKey(6));
  ResetDice();
  SeedRandom(game.rng, "switch");
  const double took = TimedThrow();
  EXPECT_EQ(ProgramSettings().sound, false);
  EXPECT_TRUE(keys.empty());
  const int frames = static_cast<int>(std::lround(took / kNoteSeconds));
  EXPECT_EQ(Tones(kThrowHz), frames);
  for (const ToneSpan& span : sys.audio.spans) {  // only the notes' closing silences, no rests
    if (span.hz == 0) {
      EXPECT_LT(span.duration, kNoteSeconds / 2);
    }
  }
  sys.audio.spans.clear();
  ResetDice();
  ThrowShownDice(game);
  EXPECT_EQ(Tones(kThrowHz), 0);
  EXPECT_GE(Tones(0), 15);
}

}  // namespace
}  // namespace zorp::test
