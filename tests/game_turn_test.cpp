// Whole turns and games, played headless with scripted keys on the virtual
// clock: dice set by hand (Insert, the faces, Ctrl+Q), the breakdown and the
// fields it changes, ZORP! on the first and on a later throw, the must-throw
// rule, fresh dice after six scored, the final round, the lone player, and
// players who vanish while the game is on.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/dice.h"
#include "game/game.h"
#include "game/playscreen.h"
#include "game/random.h"
#include "game/turn.h"
#include "platform/keys.h"
#include "support/scenario.h"

namespace zorp::test {
namespace {


std::string Text(const Page& page, int row, int col, int width) {
  return Dump(page, row, col, row, col + width - 1);
}
// A whole row of the screen as the player sees it.
std::string Row(int row) { return Text(Shown(), row, 1, 80); }
std::string ScreenText() { return Dump(Shown(), 1, 1, 25, 80); }
bool OnScreen(const std::string& text) { return ScreenText().find(text) != std::string::npos; }

// The pips of the face shown at location i, as the 21 cells read in order.
std::string DieFace(int i) { return DieArea(Shown(), i); }

int Spans(const SilentAudio& audio, int hz) {
  return static_cast<int>(std::count_if(audio.spans.begin(), audio.spans.end(),
                                        [hz](const ToneSpan& s) { return s.hz == hz; }));
}

void DeletePlayer(int p) {
  G.players[p].name = std::string(8, ' ');
  G.players[p].score = 0;
}

// n dice in play and none saved (the others scored earlier in the turn).
void DiceInPlay(int n) {
  for (int i = 1; i <= 6; ++i) {
    G.inPlay[i] = i <= n;
    G.saved[i] = false;
  }
  G.diceRemaining = static_cast<int16_t>(n);
}

class TurnTest : public GeneratedScreenTest {
 protected:
  TurnTest() : GeneratedScreenTest(ZORP_DATA_DIR) { G.sound = true; }

  // One player's dice set by hand, the marked locations scored.
  void ScoreByHand(const std::string& faces, const std::string& marks) {
    SetDiceKeys(faces);
    keys.Type(marks + "s").Type(" ");  // the key after the breakdown
  }
};

TEST_F(TurnTest, ScoringASetByHandShowsTheBreakdownThenTakesTheDice) {
  Players({"ann", "bob"});
  SetDiceKeys("152346");
  keys.Type("12s");
  Probe([&] {  // the breakdown, before its key
    EXPECT_EQ(Row(16), "║   bob    ║   ╔═══════▌   ANN    is the Current Player ▐═══════╗               ");
    EXPECT_EQ(Row(17), "║──────────╢   ║ 1 ONE  =============>  100 points              ║               ");
    EXPECT_EQ(Row(18), "║        0 ║   ║ 1 FIVE  ============>   50 points              ║               ");
    EXPECT_EQ(Row(19), "╚══════════╝   ║                                                ║               ");
    EXPECT_EQ(Row(20), "               ║ POINTS THIS ROLL ===>  150                     ║               ");
    EXPECT_EQ(DumpAttrs(Shown(), 17, 18, 17, 19), "5F 5F");
    EXPECT_EQ(Row(22), "               ║ Points this turn:    150 │ Dice remaining -> 4 ║               ");
    EXPECT_EQ(Row(24), "                         press <any key> to continue                            ");
    EXPECT_EQ(G.turnScore, 150);  // raised before the key
    EXPECT_EQ(G.inPlay[1], true);
    EXPECT_EQ(G.helpNumber, 0);
  });
  keys.Type(" ");
  Probe([&] {  // the next prompt
    EXPECT_TRUE(DieBlank(Shown(), 1));
    EXPECT_TRUE(DieBlank(Shown(), 2));
    for (int i = 3; i <= 6; ++i) EXPECT_EQ(DieFace(i), FaceText(G.face[i]));
    EXPECT_EQ(G.face, (std::array<int16_t, 7>{0, 1, 5, 2, 3, 4, 6}));
    EXPECT_EQ(Row(9), std::string(80, ' '));
    EXPECT_EQ(Row(11), "║   ann    ║  ║                   Yo,   ann!                     ║              ");
    EXPECT_EQ(Row(12), "║──────────╢  ║                                                  ║              ");
    EXPECT_EQ(Row(13), "║        0 ║  ║          Press <T> to TOSS them bones!           ║              ");
    EXPECT_EQ(Row(16), "║   bob    ║   ╔═══════▌   ANN    is the Current Player ▐═══════╗               ");
    for (int row = 17; row <= 20; ++row)  // the breakdown left no trace
      EXPECT_EQ(Text(Shown(), row, 13, 68), "   ║" + std::string(48, ' ') + "║               ");
    EXPECT_EQ(Row(22), "               ║ Points this turn:    150 │ Dice remaining -> 4 ║               ");
    EXPECT_EQ(Row(24), std::string(80, ' '));
    EXPECT_EQ(G.helpNumber, 1);
  });
  EXPECT_FALSE(Run([] { PlayTurn(1); }));  // waits at the prompt
  EXPECT_EQ(probesRun, 2);
  EXPECT_EQ(G.diceRemaining, 4);
  EXPECT_EQ(G.inPlay, (std::array<bool, 7>{false, false, false, true, true, true, true}));
  ExpectInvariants();
}

// A first-throw ZORP! costs 500 points and plays the tune with sound on only.
TEST_F(TurnTest, AFirstRollZorpCostsFiveHundredAndPlaysTheTuneWithSoundOn) {
  for (bool sound : {true, false}) {
    ResetGameState();
    G.sound = sound;
    Players({"ann", "bob"});
    sys.audio.spans.clear();
    SetDiceKeys("234662");
    const double start = sys.clock.Now();
    Probe([&] {
      EXPECT_EQ(sys.clock.Now(), start);  // the tune plays in the background: the box is up at once
      EXPECT_EQ(Row(11), "║   ann    ║  ║            ZORP!  on your first roll --          ║              ");
      EXPECT_EQ(Row(12), "║──────────╢  ║               you loose 500 points!              ║              ");
      EXPECT_EQ(Row(13), "║        0 ║  ║       Press <any key> to pass on the dice!       ║              ");
      EXPECT_EQ(DumpAttrs(Shown(), 10, 15, 10, 15), "4F");
      EXPECT_EQ(G.players[1].score, -500);
      EXPECT_EQ(G.helpNumber, 5);
    });
    keys.Type(" ");
    probesRun = 0;
    EXPECT_TRUE(Run([] { PlayTurn(1); }));
    EXPECT_EQ(probesRun, 1);
    EXPECT_EQ(G.players[1].score, -500);
    EXPECT_EQ(G.helpNumber, 0);
    // The tune: G three times, E flat, F three times, D.
    const bool tune = sound == true;
    EXPECT_EQ(Spans(sys.audio, 392), tune ? 3 : 0);
    EXPECT_EQ(Spans(sys.audio, 311), tune ? 1 : 0);
    EXPECT_EQ(Spans(sys.audio, 349), tune ? 3 : 0);
    EXPECT_EQ(Spans(sys.audio, 294), tune ? 1 : 0);
    ExpectInvariants();
  }
}

TEST_F(TurnTest, ALaterZorpFlushesTheTurnSilentlyAndKeepsTheScore) {
  Players({"ann", "bob"});
  G.players[1].score = 700;
  ScoreByHand("152346", "1");  // 100 points, five dice left
  SetDiceKeys("22346");
  Probe([&] {
    EXPECT_EQ(Row(11), "║   ann    ║  ║                     ZORP!                        ║              ");
    EXPECT_EQ(Row(12), "║──────────╢  ║       Your score for this turn is FLUSHED!       ║              ");
    EXPECT_EQ(Row(13), "║      700 ║  ║       Press <any key> to pass on the dice!       ║              ");
    EXPECT_EQ(G.turnScore, 100);
  });
  keys.Type(" ");
  EXPECT_TRUE(Run([] { PlayTurn(1); }));
  EXPECT_EQ(probesRun, 1);
  EXPECT_EQ(G.players[1].score, 700);
  EXPECT_EQ(Spans(sys.audio, 392), 0);
  ExpectInvariants();
}

// Who must throw at the prompt, and which keys answer it.
TEST_F(TurnTest, TheThrowPromptOffersCtrlQOnlyWhenThePlayerMayStop) {
  struct Case {
    int dice;
    int32_t score, turn;
    bool must;
  };
  constexpr Case kCases[] = {
      {6, 5000, 2000, true},  // a full set must be thrown
      {4, 0, 999, true},      // not on the board, under 1,000
      {4, 0, 1000, false},    // exactly 1,000 may stop
      {4, -500, 1500, false},
      {4, -500, 999, true},
      {1, 1, 0, false},  // on the board: any time below six dice
      {5, 20, 50, false},
  };
  Players({"ann", "Dorothea"});
  for (const Case& c : kCases) {
    DiceInPlay(c.dice);
    G.players[2].score = c.score;
    G.turnScore = c.turn;
    Probe([&] {
      EXPECT_EQ(G.helpNumber, c.must ? 1 : 2);
      EXPECT_EQ(Row(11), "              ║                   Yo, Dorothea!                  ║              ");
      if (c.must) {
        EXPECT_EQ(Row(12), "              ║                                                  ║              ");
        EXPECT_EQ(Row(13), "              ║          Press <T> to TOSS them bones!           ║              ");
      } else {
        EXPECT_EQ(Row(12), "              ║  Press <^Q> to QUIT and keep this turn's points  ║              ");
        EXPECT_EQ(DumpAttrs(Shown(), 12, 18, 12, 18), "24");
        EXPECT_EQ(Row(13), "              ║         or press <T> to TOSS them bones!         ║              ");
      }
    });
    keys.Type("Qq x").Press(kCtrlQ).Type("t");
    TossAnswer answer = TossAnswer::kSetDice;
    EXPECT_LEAVES_NO_TRACE(answer = TossPrompt(2));
    EXPECT_EQ(answer, c.must ? TossAnswer::kToss : TossAnswer::kQuit) << c.dice << " " << c.score << " " << c.turn;
    EXPECT_EQ(G.helpNumber, 0);
    keys.clear();
  }
  EXPECT_EQ(probesRun, 7);
}

TEST_F(TurnTest, TheThrowPromptTakesTInsertAndNothingElse) {
  struct Case {
    std::vector<int> keys;
    TossAnswer answer;
  };
  const Case kCases[] = {
      {{'T'}, TossAnswer::kToss},
      {{'t'}, TossAnswer::kToss},
      {{kInsert}, TossAnswer::kSetDice},
      {{kEnter, kEsc, 'y', 'Q', 's', '1', kUp, 'T'}, TossAnswer::kToss},
  };
  Players({"ann"});
  DiceInPlay(6);
  for (const Case& c : kCases) {
    for (int k : c.keys) keys.Press(k);
    EXPECT_EQ(TossPrompt(1), c.answer);
    EXPECT_TRUE(keys.empty());
  }
}

TEST_F(TurnTest, ANameShortOfEightLettersStandsFurtherRightInTheGreeting) {
  Players({"Al", "Dorothea"});
  DiceInPlay(6);
  Probe([&] {
    EXPECT_EQ(Row(11), "              ║                   Yo,    Al!                     ║              ");
  }).Type("t");
  TossPrompt(1);
  Probe([&] {
    EXPECT_EQ(Row(11), "              ║                   Yo, Dorothea!                  ║              ");
  }).Type("t");
  TossPrompt(2);
  EXPECT_EQ(probesRun, 2);
}

TEST_F(TurnTest, ExactlyOneThousandMayBeBankedAndLessMayNot) {
  Players({"ann", "bob"});
  ScoreByHand("111234", "123");  // 1,000
  keys.Press(kCtrlQ);
  EXPECT_TRUE(Run([] { PlayTurn(1); }));
  EXPECT_EQ(G.players[1].score, 1000);

  ScoreByHand("555123", "1234");  // 600: Ctrl+Q is ignored
  keys.Press(kCtrlQ);
  Probe([&] { EXPECT_EQ(G.helpNumber, 1); });
  SetDiceKeys("23");  // the two dice left make a ZORP!
  keys.Type(" ");
  EXPECT_TRUE(Run([] { PlayTurn(2); }));
  EXPECT_EQ(G.players[2].score, 0);
  EXPECT_EQ(probesRun, 1);
  ExpectInvariants();
}

TEST_F(TurnTest, SixDiceScoredGiveAFreshSetThatMustBeThrown) {
  Players({"ann", "bob"});
  G.players[1].score = 5000;
  SetDiceKeys("111111");
  keys.Press(kCtrlS).Type(" ");
  keys.Press(kCtrlQ);  // ignored: six fresh dice
  Probe([&] {
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(DieFace(i), FaceText(i)) << i;
    EXPECT_EQ(G.diceRemaining, 6);
    EXPECT_EQ(Row(22), "               ║ Points this turn:  8,000 │ Dice remaining -> 6 ║               ");
    EXPECT_EQ(G.helpNumber, 1);
    EXPECT_EQ(Row(13), "║    5,000 ║  ║          Press <T> to TOSS them bones!           ║              ");
  });
  SetDiceKeys("234662");
  Probe([&] {
    EXPECT_EQ(Row(12), "║──────────╢  ║       Your score for this turn is FLUSHED!       ║              ");
  });
  keys.Type(" ");
  EXPECT_TRUE(Run([] { PlayTurn(1); }));
  EXPECT_EQ(G.players[1].score, 5000);
  EXPECT_EQ(probesRun, 2);
  ExpectInvariants();
}

TEST_F(TurnTest, TheFinalRoundGivesTheOthersOneTurnAndALaterPlayerMayWin) {
  Players({"ann", "bob"}, 10000);
  G.players[1].score = 9000;
  G.players[2].score = 9500;
  ScoreByHand("111234", "123");
  keys.Press(kCtrlQ);  // ann reaches exactly 10,000
  Probe([&] {
    EXPECT_TRUE(OnScreen("ATTENTION LAGGARDS!"));
    EXPECT_TRUE(OnScreen("ann has gone over the top!"));
    EXPECT_TRUE(OnScreen("All other players have one final shot"));
    EXPECT_TRUE(OnScreen("at beating this rascal's score!"));
    EXPECT_TRUE(OnScreen("This is your LAST TURN -- GO FOR IT!"));
    EXPECT_TRUE(OnScreen("press <any key> to continue"));
    EXPECT_EQ(G.helpNumber, 0);
  });
  keys.Type(" ");
  ScoreByHand("111234", "123");
  keys.Press(kCtrlQ);  // bob passes ann: no notice, the game ends before ann plays again
  EXPECT_TRUE(Run(PlayGame));
  EXPECT_TRUE(keys.empty());
  EXPECT_EQ(G.overTheTop, 1);
  EXPECT_EQ(G.players[1].score, 10000);
  EXPECT_EQ(G.players[2].score, 10500);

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
  G.players[1].score = 9900;
  G.players[3].score = 100;  // on the board: may stop at any score
  ScoreByHand("152346", "1");
  keys.Press(kCtrlQ).Type(" ");  // ann 10,000; the notice
  SetDiceKeys("234662");
  keys.Type(" ");  // bob: ZORP!
  ScoreByHand("152346", "2");
  keys.Press(kCtrlQ);  // cy banks 50, and the game is over
  EXPECT_TRUE(Run(PlayGame));
  EXPECT_EQ(G.players[1].score, 10000);
  EXPECT_EQ(G.players[2].score, -500);
  EXPECT_EQ(G.players[3].score, 150);
  ExpectInvariants();
}

// The over-the-top test comes before the presence test: the game ends when
// the order reaches that player even if he has been deleted meanwhile, and
// with everyone else below 0 his score of 0 then wins.
TEST_F(TurnTest, TheGameEndsAtTheOverTheTopPlayerEvenWhenHeHasBeenDeleted) {
  Players({"ann", "bob", "cy"}, 10000);
  G.players[1].score = 9900;
  ScoreByHand("152346", "1");
  keys.Press(kCtrlQ).Type(" ");  // ann 10,000 and the notice
  Probe([] { DeletePlayer(1); });
  SetDiceKeys("234662");
  keys.Type(" ");  // bob: ZORP! on the first roll
  SetDiceKeys("234662");
  keys.Type(" ");  // cy too
  EXPECT_TRUE(Run(PlayGame));
  EXPECT_TRUE(keys.empty());
  EXPECT_EQ(probesRun, 1);
  EXPECT_EQ(G.players[2].score, -500);
  EXPECT_EQ(G.players[3].score, -500);
  EXPECT_FALSE(Run(EndOfGame));  // waits in the announcement
  EXPECT_TRUE(OnScreen("  , you rascal, you pulled it off!  "));
}

TEST_F(TurnTest, ALonePlayerReachingTheWinningScoreEndsTheGameAtOnce) {
  Players({"ann"}, 10000);
  G.players[1].score = 9000;
  ScoreByHand("111234", "123");
  keys.Press(kCtrlQ);
  EXPECT_TRUE(Run(PlayGame));  // no notice waits for a key
  EXPECT_TRUE(keys.empty());
  EXPECT_EQ(G.players[1].score, 10000);
  EXPECT_EQ(G.overTheTop, 0);
}

TEST_F(TurnTest, APlayerDeletedDuringHisPromptLosesTheTurnAndIsSkipped) {
  Players({"ann", "bob"});
  ScoreByHand("111234", "123");
  Probe([] { DeletePlayer(1); });
  keys.Press(kCtrlQ);  // accepted, but the turn ends unposted
  Probe([&] {
    EXPECT_EQ(G.currentPlayer, 2);
    EXPECT_EQ(Row(11), "║          ║  ║                   Yo,   bob!                     ║              ");
    EXPECT_EQ(Row(13), "║        0 ║  ║          Press <T> to TOSS them bones!           ║              ");
  });
  ScoreByHand("111234", "123");
  keys.Press(kCtrlQ);
  Probe([&] {  // the next pass passes ann by
    EXPECT_EQ(G.currentPlayer, 2);
    EXPECT_EQ(G.players[2].score, 1000);
  });
  EXPECT_FALSE(Run(PlayGame));
  EXPECT_EQ(probesRun, 3);
  EXPECT_EQ(G.players[1].score, 0);
  EXPECT_EQ(G.numPlayers, 2);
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
    EXPECT_EQ(G.currentPlayer, 1);
    EXPECT_EQ(Row(11), "║          ║  ║                   Yo, !                          ║              ");
  });
  keys.Type("t");
  Probe([&] { EXPECT_EQ(G.currentPlayer, 2); });
  EXPECT_FALSE(Run(PlayGame));
  EXPECT_EQ(probesRun, 3);
}

TEST_F(TurnTest, WithNobodyLeftToPlayTheGameEnds) {
  Players({"ann", "bob"});
  Probe([] {
    DeletePlayer(1);
    DeletePlayer(2);
  });
  keys.Type("t");
  EXPECT_TRUE(Run(PlayGame));
  // Nobody entered at set-up: no turn at all.
  Players({"", "  "});
  EXPECT_TRUE(Run(PlayGame));
  EXPECT_FALSE(Run(EndOfGame));
  EXPECT_TRUE(OnScreen("  , you rascal, you pulled it off!  "));  // the winner has no name
}

// The generator is seeded from the clock at the start of every pass.
TEST_F(TurnTest, EveryPassSeedsTheGeneratorFromTheClock) {
  Players({"ann"});
  auto seededNow = [&] {
    RandomState inGame = G.rng;
    SeedRandom(SeedText(sys.clock.Local()));
    RandomState fresh = G.rng;
    G.rng = inGame;
    EXPECT_EQ(inGame.table, fresh.table);
    EXPECT_EQ(inGame.first, fresh.first);
    EXPECT_EQ(inGame.last, fresh.last);
  };
  Probe(seededNow);
  SetDiceKeys("234662");
  keys.Pause(2.0).Type(" ");  // two seconds on, a new pass
  Probe(seededNow);
  EXPECT_FALSE(Run(PlayGame));
  EXPECT_EQ(probesRun, 2);
}

// The announcement is looked at while it waits for its key (the hot keys
// are off by then, so no probe can run inside it).
TEST_F(TurnTest, TheWinnerIsTheHighestScoreWithTiesToTheHigherNumber) {
  struct Case {
    std::vector<int32_t> scores;
    const char* line;
  };
  const Case kCases[] = {
      {{100, 300, 200}, "bob, you rascal, you pulled it off!"},
      {{300, 300, 200}, "bob, you rascal, you pulled it off!"},
      {{300, 200, 300}, "cy, you rascal, you pulled it off!"},
      {{-500, -500, -1500}, "bob, you rascal, you pulled it off!"},
      {{0, -500, -500}, "ann, you rascal, you pulled it off!"},
  };
  for (const Case& c : kCases) {
    TheConsole() = Console();
    ResetGameState();
    Players({"ann", "bob", "cy"});
    SetUpPlayScreen();
    HotKeys(HotKeyState::kOn);
    for (size_t i = 0; i < c.scores.size(); ++i) G.players[i + 1].score = c.scores[i];
    EXPECT_FALSE(Run(EndOfGame));  // waits in the announcement
    EXPECT_TRUE(OnScreen(c.line)) << c.line;
    for (int p = 1; p <= 3; ++p) EXPECT_EQ(G.players[p].score, 0);
    EXPECT_FALSE(HotKeyOn(1));
    EXPECT_FALSE(HotKeyOn(10));
  }
}

TEST_F(TurnTest, TheEndOfTheGameEmptiesTheBandAndTheLowerScreen) {
  Players({"ann", "bob"});
  G.players[2].score = 700;
  SetUpPlayScreen();
  ResetDice();
  ShowScoreboard();
  keys.Type(" ");
  EXPECT_TRUE(Run(EndOfGame));
  for (int i = 1; i <= 6; ++i) EXPECT_TRUE(DieBlank(Shown(), i)) << i;
  for (int r = 9; r <= 24; ++r) EXPECT_EQ(Row(r), std::string(80, ' ')) << r;
  EXPECT_EQ(DumpAttrs(Shown(), 9, 1, 9, 1).substr(0, 1), "1");
  EXPECT_EQ(TheConsole().shown(), 0);
  EXPECT_EQ(TheConsole().viewTop(), 9);
  EXPECT_EQ(TheConsole().viewBottom(), 24);
  EXPECT_EQ(G.players[2].score, 0);
  EXPECT_TRUE(OnScreen("Press"));  // the top bar stays
}

}  // namespace
}  // namespace zorp::test
