// The computer at the table, headless on the virtual clock: the keys it
// presses at the prompt, in the selection and at the any-key moments, each
// after its pause; a person's key hurrying it and used for nothing else; a
// whole turn of its own with no key pressed; F9 moving a seat between a
// person and the computer from its next prompt on; the final-round notice
// among computers alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/actions.h"
#include "app/menus.h"
#include "game/breakdown.h"
#include "game/game.h"
#include "game/hand.h"
#include "game/playscreen.h"
#include "rules/random.h"
#include "rules/rules.h"
#include "rules/scoring.h"
#include "game/selection.h"
#include "game/turn.h"
#include "platform/keys.h"
#include "turn_fixture.h"

namespace zorp::test {
namespace {

// Every picture the player was shown, with the virtual time it went up.
class Timeline : public Display {
 public:
  explicit Timeline(Headless& sys) : sys_(sys) {}
  void Present(const Console& console) override {
    sys_.display.Present(console);
    const Page& page = console.page(console.shown());
    if (shots.empty() || shots.back().page.bytes != page.bytes) shots.push_back({sys_.clock.Now(), page});
  }
  struct Shot {
    double at;
    Page page;
  };
  std::vector<Shot> shots;

 private:
  Headless& sys_;
};

// The SAVED marks a page shows, a character a location: S marked, . not.
std::string Marks(const Page& page) {
  std::string marks;
  for (int i = 1; i <= 6; ++i) marks += Text(page, kMarkerRow, kFrameColumn[i], 9) == "│ SAVED │" ? 'S' : '.';
  return marks;
}

bool Shows(const Page& page, const std::string& text) {
  return Dump(page, 1, 1, 25, 80).find(text) != std::string::npos;
}

class ComputerTest : public TurnTest {
 protected:
  ComputerTest() { InstallPlatform({&timeline, &checking, &sys.clock, &sys.audio}); }

  // Each change of the SAVED marks from `start` on: (seconds after it, marks).
  std::vector<std::pair<double, std::string>> MarkChanges(double start) const {
    std::vector<std::pair<double, std::string>> changes;
    for (const Timeline::Shot& shot : timeline.shots)
      if (shot.at >= start && (changes.empty() || changes.back().second != Marks(shot.page)))
        changes.emplace_back(shot.at - start, Marks(shot.page));
    return changes;
  }
  // The game's own hot keys, the probe bound again over F4.
  void GameKeys() {
    DefineMenus();
    BindGameHotKeys();
    BindProbeKey();
    HotKeys(HotKeyState::kOn);
  }

  Timeline timeline{sys};

 public:
  // The any-key moments of seat 1's turn from the throw in `game`: the
  // breakdown of its ONE at location 1, and the ZORP! box.
  void ScoreTheOneAndShowTheBreakdown() {
    std::array<bool, 7> one{};
    one[1] = true;
    game = Advance(Advance(game, SetMarks(one)).game, Do(Act::kScore)).game;
    ShowBreakdown(game, Hand::OfSeat(game, 1));
  }
  void ShowTheZorpBox() { ZorpBox(true, Hand::OfSeat(game, 1)); }
};

// The cases a person can check by hand, each answered after the
// pause; the probe (a hot key) runs in the pause and does not shorten it.
TEST_F(ComputerTest, AtThePromptItThrowsOrBanksAfterItsPause) {
  struct Case {
    const char* what;
    std::string name;
    int32_t score, turn;
    int dice;
    TossAnswer answer;
  };
  const Case kCases[] = {
      {"six dice are always a throw", "COMPUTER", 0, 0, 6, TossAnswer::kToss},
      {"one die at 300: a scoring die brings six fresh dice", "computer", 3000, 300, 1, TossAnswer::kToss},
      {"one die at 350", "Computer", 3000, 350, 1, TossAnswer::kQuit},
      {"not on the board at 950", "COMPUTER", 0, 950, 1, TossAnswer::kToss},
  };
  for (const Case& c : kCases) {
    ResetProgram();
    Players({c.name, "ann", "bob"});  // three players: it plays for points
    game.players[1].score = c.score;
    AtPrompt(game, 1, c.dice, c.turn);
    const double start = sys.clock.Now();
    probesRun = 0;
    Probe([&] { EXPECT_EQ(Text(Shown(), 11, 35, 13), "Yo, " + c.name + "!") << c.what; });
    TossAnswer answer = TossAnswer::kSetDice;
    EXPECT_TRUE(Run([&] { answer = TossPrompt(game); })) << c.what;
    EXPECT_EQ(answer, c.answer) << c.what;
    EXPECT_DOUBLE_EQ(sys.clock.Now() - start, kComputerPause) << c.what;
    EXPECT_EQ(probesRun, 1) << c.what;
  }
  // Any other name is a person's, who is waited for.
  Players({"COMPUTE", "ann"});
  AtPrompt(game, 1, 6);
  EXPECT_FALSE(Run([&] { TossPrompt(game); }));
}

// The key is chosen when the pause ends, so a change made through F9 in
// the pause counts: both at 0 with 1,000 in hand and four dice, a game to
// 10,000 is banked, but the winning score raised to 50,000 in the pause
// makes it a game for points, which throws on.
TEST_F(ComputerTest, AtThePromptAChangeMadeThroughF9InThePauseCounts) {
  struct Case {
    const char* what;
    bool raised;
    TossAnswer answer;
  };
  const Case kCases[] = {
      {"to 10,000", false, TossAnswer::kQuit},
      {"raised to 50,000 in the pause", true, TossAnswer::kToss},
  };
  GameKeys();
  for (const Case& c : kCases) {
    ResetProgram();
    Players({"COMPUTER", "ann"});
    game.winningScore = 10000;
    AtPrompt(game, 1, 4, 1000);
    keys.clear();
    if (c.raised) {
      keys.Press(FKey(9)).Press(kDown).Press(kDown).Press(kEnter).Type("50").Press(kEnter);
      keys.Type(" ");  // closes the notice
    }
    const double start = sys.clock.Now();
    TossAnswer answer = TossAnswer::kSetDice;
    GameInPlayScope play(game);  // what F9 changes, and the computer reads
    EXPECT_TRUE(Run([&] { answer = TossPrompt(InPlay()); })) << c.what;
    EXPECT_EQ(answer, c.answer) << c.what;
    EXPECT_EQ(InPlay().winningScore, c.raised ? 50000 : 10000) << c.what;
    EXPECT_DOUBLE_EQ(sys.clock.Now() - start, kComputerPause) << c.what;
    EXPECT_TRUE(keys.empty()) << c.what;
  }
}

// A straight: all six kept, one SAVED mark a pause, then S. A person's Esc
// and 3 in the third and fourth pauses end them at once and neither clears
// nor unmarks anything.
TEST_F(ComputerTest, InTheSelectionTheMarksComeOneAPauseAndAPersonsKeyHurriesIt) {
  using Changes = std::vector<std::pair<double, std::string>>;
  struct Case {
    bool hurried;
    Changes changes;
    double scoredAt;
  };
  const Case kCases[] = {
      {false,
       {{0, "......"}, {0.5, "S....."}, {1.0, "SS...."}, {1.5, "SSS..."}, {2.0, "SSSS.."}, {2.5, "SSSSS."},
        {3.0, "SSSSSS"}},
       3.5},
      {true,
       {{0, "......"}, {0.5, "S....."}, {1.0, "SS...."}, {1.1, "SSS..."}, {1.3, "SSSS.."}, {1.8, "SSSSS."},
        {2.3, "SSSSSS"}},
       2.8},
  };
  for (const Case& c : kCases) {
    ResetProgram();
    Players({"COMPUTER", "ann", "bob"});
    ThrownAt(game, 1, "213456");
    PrintAt(kMarkerRow, 1, std::string(80, ' '));  // the marks of the case before
    keys.clear();
    if (c.hurried) keys.Pause(1.1).Press(kEsc).Pause(0.2).Type("3");
    const double start = sys.clock.Now();
    GameInPlayScope play(game);  // the computer reads its marks there
    EXPECT_TRUE(Run([&] { game = SelectionLoop(InPlay(), Hand::OfSeat(InPlay(), 1)); }));
    const Changes changes = MarkChanges(start);
    ASSERT_EQ(changes.size(), c.changes.size()) << c.hurried;
    for (size_t k = 0; k < changes.size(); ++k) {
      EXPECT_NEAR(changes[k].first, c.changes[k].first, 1e-9) << c.hurried << " mark " << k;
      EXPECT_EQ(changes[k].second, c.changes[k].second) << c.hurried;
    }
    EXPECT_NEAR(sys.clock.Now() - start, c.scoredAt, 1e-9) << c.hurried;
    EXPECT_TRUE(keys.empty());
    EXPECT_EQ(MarkedTally(game)[kLargeStraight], 1);
    ExpectInvariants();
  }
}

// The breakdown and the ZORP! box: a space after the pause, or at once
// when a person presses a key.
TEST_F(ComputerTest, AtTheAnyKeyMomentsItPressesAKeyAfterItsPause) {
  struct Moment {
    const char* what;
    const char* faces;  // the throw before it
    void (ComputerTest::*show)();
  };
  const Moment kMoments[] = {
      {"breakdown", "152346", &ComputerTest::ScoreTheOneAndShowTheBreakdown},
      {"ZORP! box", "223466", &ComputerTest::ShowTheZorpBox},
  };
  for (const auto& [what, faces, moment] : kMoments)
    for (double hurry : {0.0, 0.2}) {
      ResetProgram();
      Players({"COMPUTER", "ann"});
      ThrownAt(game, 1, faces);
      if (hurry > 0) keys.Pause(hurry).Type("x");
      const double start = sys.clock.Now();
      EXPECT_TRUE(Run([&] { (this->*moment)(); })) << what;
      EXPECT_NEAR(sys.clock.Now() - start, hurry > 0 ? hurry : kComputerPause, 1e-9) << what;
      EXPECT_TRUE(keys.empty()) << what;
    }
}

// A whole turn of the computer's with no key pressed, as a person's would
// show it: the prompt greeting it, the marks one at a time, the breakdown,
// and the turn's end by a ZORP! or by banking.
TEST_F(ComputerTest, AWholeTurnRunsWithoutAKey) {
  Players({"COMPUTER", "ann"});
  game.players[1].score = 2000;
  SeedRandom(game.rng, "a turn of the computer's");
  EXPECT_TRUE(Run([&] { PlayTurn(game, 1); }));
  int greetings = 0, breakdowns = 0, zorps = 0;
  std::string marks = "......";
  for (const Timeline::Shot& shot : timeline.shots) {
    greetings += Text(shot.page, 11, 35, 13) == "Yo, COMPUTER!";
    breakdowns += Shows(shot.page, "POINTS THIS ROLL");
    zorps += Shows(shot.page, "FLUSHED!") || Shows(shot.page, "you loose 500 points!");
    const std::string now = Marks(shot.page);
    const int added = static_cast<int>(std::count(now.begin(), now.end(), 'S') -
                                       std::count(marks.begin(), marks.end(), 'S'));
    EXPECT_TRUE(added == 1 || added <= 0) << marks << " then " << now;  // one at a time
    marks = now;
  }
  EXPECT_GE(breakdowns, 2) << "the seed's turn scores twice or more";
  EXPECT_EQ(greetings, breakdowns + 1);  // a prompt before each throw and after each scoring
  if (zorps == 0) {
    EXPECT_GT(game.players[1].score, 2000);  // it banked
  }
  EXPECT_TRUE(keys.empty());
  ExpectInvariants();
}

// Renaming through F9 moves a seat between a person and the computer from
// that player's next prompt on: the step in play keeps its hand.
TEST_F(ComputerTest, RenamingThroughF9HandsTheSeatOverFromItsNextPrompt) {
  GameKeys();
  // Taken back: at the computer's first prompt it is renamed "ann"; it
  // still throws and scores that throw, and ann's own prompt then waits.
  Players({"COMPUTER", "bob"});
  keys.Press(FKey(9)).Press(kEnter).Type("1").Press(kEnter).Type("ann     ").Press(kEnter);
  keys.Type(" ");  // closes the notice
  EXPECT_FALSE(Run([&] { PlayTheGame(); }));
  EXPECT_EQ(game.currentPlayer, 1) << "the seed's first throw scores";
  EXPECT_GT(game.turnScore, 0);
  EXPECT_EQ(Text(Shown(), 11, 35, 10), "Yo,   ann!");
  // Handed over: ann renames herself COMPUTER at her prompt and sets the
  // dice herself; from her next prompt on the computer plays the turn out.
  ResetProgram();
  Players({"ann", "bob"});
  keys.Press(FKey(9)).Press(kEnter).Type("1").Press(kEnter).Type("computer").Press(kEnter);
  keys.Type(" ");
  SetDiceKeys("111234");
  keys.Type("123s ");
  EXPECT_FALSE(Run([&] { PlayTheGame(); }));
  EXPECT_EQ(game.currentPlayer, 2) << "bob's prompt waits";
  EXPECT_EQ(Text(Shown(), 11, 35, 10), "Yo,   bob!");
  EXPECT_TRUE(PlayedByComputer(game, 1));
  ExpectInvariants();
}

// The final-round notice waits for a person's key while anyone at the
// table is one; among computers alone it closes itself after the pause.
TEST_F(ComputerTest, TheFinalRoundNoticeClosesItselfAmongComputersAlone) {
  struct Case {
    std::vector<std::string> names;
    bool waits;
  };
  const Case kCases[] = {
      {{"COMPUTER", "computer"}, false},
      {{"COMPUTER", ""}, false},  // the other seat deleted
      {{"COMPUTER", "ann"}, true},
  };
  for (const Case& c : kCases) {
    ResetProgram();
    Players(c.names);
    game.players[1].score = 9000;
    AtPrompt(game, 1, 2, 1050);
    game = Advance(game, Do(Act::kBank)).game;  // 10,050: the notice's step
    ASSERT_EQ(game.step, Step::kFinalRound);
    const double start = sys.clock.Now();
    EXPECT_EQ(Run([&] { FinalRoundNotice(game); }), !c.waits) << c.names[1];
    if (!c.waits) {
      EXPECT_DOUBLE_EQ(sys.clock.Now() - start, kComputerPause);
    }
    EXPECT_TRUE(Shows(timeline.shots.back().page, "COMPUTER has gone over the top!"));
  }
}

}  // namespace
}  // namespace zorp::test
