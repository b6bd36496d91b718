// Whole games, played headless with scripted keys on the virtual clock: the
// final round, the lone player, players who vanish while the game is on,
// the seed of every pass, and the winner's announcement at the end.
#include <gtest/gtest.h>

#include "game/settings.h"
#include "game/dice.h"
#include "game/game.h"
#include "game/playscreen.h"
#include "rules/random.h"
#include "game/turn.h"
#include "platform/keys.h"
#include "rules/machine.h"
#include "turn_fixture.h"

namespace zorp::test {
namespace {

TEST_F(TurnTest, TheFinalRoundGivesTheOthersOneTurnAndALaterPlayerMayWin) {
  Players({"ann", "bob"}, 10000);
  game.players[1].score = 9000;
  game.players[2].score = 9500;
  ScoreByHand("111234", "123");
  keys.Press(kCtrlQ);  // ann reaches exactly 10,000
  Probe([&] {
    EXPECT_TRUE(OnScreen("ATTENTION LAGGARDS!"));
    EXPECT_TRUE(OnScreen("ann has gone over the top!"));
    EXPECT_TRUE(OnScreen("All other players have one final shot"));
    EXPECT_TRUE(OnScreen("at beating this rascal's score!"));
    EXPECT_TRUE(OnScreen("This is your LAST TURN -- GO FOR IT!"));
    EXPECT_TRUE(OnScreen("press <any key> to continue"));
    EXPECT_EQ(ProgramSettings().helpNumber, 0);
  });
  keys.Type(" ");
  ScoreByHand("111234", "123");
  keys.Press(kCtrlQ);  // bob passes ann: no notice, the game ends before ann plays again
  EXPECT_TRUE(Run([&] { PlayTheGame(); }));
  EXPECT_TRUE(keys.empty());
  EXPECT_EQ(game.overTheTop, 1);
  EXPECT_EQ(game.players[1].score, 10000);
  EXPECT_EQ(game.players[2].score, 10500);

  EXPECT_FALSE(Run(EndOfGame));  // waits in the announcement
  EXPECT_TRUE(OnScreen("Well boys and girls, that about wraps this ZORP up!"));
  EXPECT_TRUE(OnScreen(std::string(51, '-')));
  EXPECT_TRUE(OnScreen("bob, you rascal, you pulled it off!"));
  EXPECT_EQ(DumpAttrs(Shown(), 10, 14, 10, 14), "6F");
  EXPECT_EQ(probesRun, 1);
  ExpectInvariants();
}

TEST_F(TurnTest, AZorpInTheFinalRoundEndsThatLastTurn) {
  Players({"ann", "bob", "cy"}, 10000);
  game.players[1].score = 9900;
  game.players[3].score = 100;  // on the board: may stop at any score
  ScoreByHand("152346", "1");
  keys.Press(kCtrlQ).Type(" ");  // ann 10,000; the notice
  SetDiceKeys("234662");
  keys.Type(" ");  // bob: ZORP!
  ScoreByHand("152346", "2");
  keys.Press(kCtrlQ);  // cy banks 50, and the game is over
  EXPECT_TRUE(Run([&] { PlayTheGame(); }));
  EXPECT_EQ(game.players[1].score, 10000);
  EXPECT_EQ(game.players[2].score, -500);
  EXPECT_EQ(game.players[3].score, 150);
  ExpectInvariants();
}

// The over-the-top test comes before the presence test: the game ends when
// the order reaches that player even if he has been deleted meanwhile, and
// with everyone else below 0 his score of 0 then wins.
TEST_F(TurnTest, TheGameEndsAtTheOverTheTopPlayerEvenWhenHeHasBeenDeleted) {
  Players({"ann", "bob", "cy"}, 10000);
  game.players[1].score = 9900;
  ScoreByHand("152346", "1");
  keys.Press(kCtrlQ).Type(" ");  // ann 10,000 and the notice
  Probe([] { DeletePlayer(1); });
  SetDiceKeys("234662");
  keys.Type(" ");  // bob: ZORP! on the first roll
  SetDiceKeys("234662");
  keys.Type(" ");  // cy too
  EXPECT_TRUE(Run([&] { PlayTheGame(); }));
  EXPECT_TRUE(keys.empty());
  EXPECT_EQ(probesRun, 1);
  EXPECT_EQ(game.players[2].score, -500);
  EXPECT_EQ(game.players[3].score, -500);
  EXPECT_FALSE(Run(EndOfGame));  // waits in the announcement
  EXPECT_TRUE(OnScreen("  , you rascal, you pulled it off!  "));
}

TEST_F(TurnTest, ALonePlayerReachingTheWinningScoreEndsTheGameAtOnce) {
  Players({"ann"}, 10000);
  game.players[1].score = 9000;
  ScoreByHand("111234", "123");
  keys.Press(kCtrlQ);
  EXPECT_TRUE(Run([&] { PlayTheGame(); }));  // no notice waits for a key
  EXPECT_TRUE(keys.empty());
  EXPECT_EQ(game.players[1].score, 10000);
  EXPECT_EQ(game.overTheTop, 0);
}

TEST_F(TurnTest, APlayerDeletedDuringHisPromptLosesTheTurnAndIsSkipped) {
  Players({"ann", "bob"});
  ScoreByHand("111234", "123");
  Probe([] { DeletePlayer(1); });
  keys.Press(kCtrlQ);  // accepted, but the turn ends unposted
  Probe([&] {
    EXPECT_EQ(InPlay().currentPlayer, 2);
    EXPECT_EQ(Row(11), "║          ║  ║                   Yo,   bob!                     ║              ");
    EXPECT_EQ(Row(13), "║        0 ║  ║          Press <T> to TOSS them bones!           ║              ");
  });
  ScoreByHand("111234", "123");
  keys.Press(kCtrlQ);
  Probe([&] {  // the next pass passes ann by
    EXPECT_EQ(InPlay().currentPlayer, 2);
    EXPECT_EQ(InPlay().players[2].score, 1000);
  });
  EXPECT_FALSE(Run([&] { PlayTheGame(); }));
  EXPECT_EQ(probesRun, 3);
  EXPECT_EQ(game.players[1].score, 0);
  EXPECT_EQ(game.numPlayers, 2);
  ExpectInvariants();
}

// A player deleted at another moment of his turn plays on to the next
// prompt, which greets an empty name, and then loses the turn.
TEST_F(TurnTest, APlayerDeletedDuringTheBreakdownPlaysOnToTheNextPrompt) {
  Players({"ann", "bob"});
  SetDiceKeys("152346");
  keys.Type("1s");
  Probe([] { DeletePlayer(1); });
  keys.Type(" ");
  Probe([&] {
    EXPECT_EQ(InPlay().currentPlayer, 1);
    EXPECT_EQ(Row(11), "║          ║  ║                   Yo, !                          ║              ");
  });
  keys.Type("t");
  Probe([&] { EXPECT_EQ(InPlay().currentPlayer, 2); });
  EXPECT_FALSE(Run([&] { PlayTheGame(); }));
  EXPECT_EQ(probesRun, 3);
}

TEST_F(TurnTest, WithNobodyLeftToPlayTheGameEnds) {
  Players({"ann", "bob"});
  Probe([] {
    DeletePlayer(1);
    DeletePlayer(2);
  });
  keys.Type("t");
  EXPECT_TRUE(Run([&] { PlayTheGame(); }));
  // Nobody entered at set-up: no turn at all.
  Players({"", "  "});
  EXPECT_TRUE(Run([&] { PlayTheGame(); }));
  EXPECT_FALSE(Run(EndOfGame));
  EXPECT_TRUE(OnScreen("  , you rascal, you pulled it off!  "));  // the winner has no name
}

// The generator is seeded from the clock at the start of every pass.
TEST_F(TurnTest, EveryPassSeedsTheGeneratorFromTheClock) {
  Players({"ann"});
  auto seededNow = [&] {
    const RandomState inGame = InPlay().rng;
    RandomState fresh;
    SeedRandom(fresh, SeedText(sys.clock.Local()));
    EXPECT_EQ(inGame.table, fresh.table);
    EXPECT_EQ(inGame.first, fresh.first);
    EXPECT_EQ(inGame.last, fresh.last);
  };
  Probe(seededNow);
  SetDiceKeys("234662");
  keys.Pause(2.0).Type(" ");  // two seconds on, a new pass
  Probe(seededNow);
  EXPECT_FALSE(Run([&] { PlayTheGame(); }));
  EXPECT_EQ(probesRun, 2);
}

// The announcement is looked at while it waits for its key (the hot keys
// are off by then, so no probe can run inside it).
// The game ends as cy's last turn does (a ZORP! on his first throw, 500
// off), ann having gone over the top; the machine names the winner.
Game EndedAt(const Game& table, const std::vector<int32_t>& scores) {
  Game g = table;
  for (size_t i = 0; i < scores.size(); ++i) g.players[i + 1].score = scores[i];
  g.players[3].score += 500;
  g.overTheTop = 1;
  Game zorp = ThrownTo(TurnOf(g, 3), "234662");
  return Advance(zorp, Do(Act::kClose)).game;
}

TEST_F(TurnTest, TheWinnerIsTheHighestScoreWithTiesToTheHigherNumber) {
  struct Case {
    std::vector<int32_t> scores;
    const char* line;
  };
  const Case kCases[] = {
      {{10000, 10300, 10200}, "bob, you rascal, you pulled it off!"},
      {{10300, 10300, 10200}, "bob, you rascal, you pulled it off!"},
      {{10300, 10200, 10300}, "cy, you rascal, you pulled it off!"},
      {{10000, 10000, 10000}, "cy, you rascal, you pulled it off!"},
      {{10000, 9500, 9500}, "ann, you rascal, you pulled it off!"},
  };
  for (const Case& c : kCases) {
    TheConsole() = Console();
    ResetProgram();
    Players({"ann", "bob", "cy"});
    game = EndedAt(game, c.scores);
    ASSERT_EQ(game.step, Step::kNewPass);
    SetUpPlayScreen(game);
    HotKeys(HotKeyState::kOn);
    EXPECT_TRUE(Run([&] { game = PlayGame(game); }));  // the new pass ends it at once
    EXPECT_FALSE(Run(EndOfGame));  // waits in the announcement
    EXPECT_TRUE(OnScreen(c.line)) << c.line;
    for (int p = 1; p <= 3; ++p) EXPECT_EQ(game.players[p].score, c.scores[p - 1]);  // the announcement only shows
    EXPECT_FALSE(HotKeyOn(1));
    EXPECT_FALSE(HotKeyOn(10));
  }
}

TEST_F(TurnTest, TheEndOfTheGameEmptiesTheBandAndTheLowerScreen) {
  Players({"ann", "bob", "cy"});
  game = EndedAt(game, {10000, 700, 0});
  EXPECT_TRUE(Run([&] { game = PlayGame(game); }));
  SetUpPlayScreen(game);
  ResetDice();
  ShowScoreboard(game);
  keys.Type(" ");
  EXPECT_TRUE(Run(EndOfGame));
  for (int i = 1; i <= 6; ++i) EXPECT_TRUE(DieBlank(Shown(), i)) << i;
  for (int r = 9; r <= 24; ++r) EXPECT_EQ(Row(r), std::string(80, ' ')) << r;
  EXPECT_EQ(DumpAttrs(Shown(), 9, 1, 9, 1).substr(0, 1), "1");
  EXPECT_EQ(TheConsole().shown(), 0);
  EXPECT_EQ(TheConsole().viewTop(), 9);
  EXPECT_EQ(TheConsole().viewBottom(), 24);
  EXPECT_EQ(game.players[2].score, 700);
  EXPECT_TRUE(OnScreen("Press"));  // the top bar stays
}

}  // namespace
}  // namespace zorp::test
