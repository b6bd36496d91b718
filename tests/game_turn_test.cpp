// Whole turns, played headless with scripted keys on the virtual clock:
// dice set by hand (Insert, the faces, Ctrl+Q), the breakdown and the fields
// it changes, ZORP! on the first and on a later throw, the throw prompt and
// the must-throw rule, and fresh dice after six scored.
#include <gtest/gtest.h>

#include "game/settings.h"
#include "game/dice.h"
#include "game/game.h"
#include "game/playscreen.h"
#include "game/turn.h"
#include "platform/keys.h"
#include "turn_fixture.h"

namespace zorp::test {
namespace {

// Probes and keys stand in one script and are taken in order, so each probe sees the screen at the
// moment the turn comes to read its next key. The two probes here bracket the key that closes the
// breakdown: the points are added before it, the dice leave play after it.
TEST_F(TurnTest, ScoringASetByHandShowsTheBreakdownThenTakesTheDice) {
  Players({"ann", "bob"});
  // One face per die, in order: die 1 shows 1, die 2 shows 5, and dice 3 to 6 show 2, 3, 4 and 6.
  SetDiceKeys("152346");
  // The digits pick dice by position, not by face: 1 and 2 mark the ONE and the FIVE, worth 100 +
  // 50 = 150.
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
    EXPECT_EQ(InPlay().turnScore, 150);  // raised before the key
    // Die 1 is already scored but still in play here; it is given up only once the key is pressed.
    EXPECT_EQ(InPlay().inPlay[1], true);
    EXPECT_EQ(ProgramSettings().helpNumber, 0);
  });
  keys.Type(" ");
  Probe([&] {  // the next prompt
    EXPECT_TRUE(DieBlank(Shown(), 1));
    EXPECT_TRUE(DieBlank(Shown(), 2));
    for (int i = 3; i <= 6; ++i) EXPECT_EQ(DieFace(i), FaceText(InPlay().face[i]));
    // Scored dice keep their old faces, 1 and 5, in the array. Only inPlay tells which dice still
    // count, and index 0 is unused.
    EXPECT_EQ(InPlay().face, (std::array<int16_t, 7>{0, 1, 5, 2, 3, 4, 6}));
    EXPECT_EQ(Row(9), std::string(80, ' '));
    EXPECT_EQ(Row(11), "║   ann    ║  ║                   Yo,   ann!                     ║              ");
    EXPECT_EQ(Row(12), "║──────────╢  ║                                                  ║              ");
    EXPECT_EQ(Row(13), "║        0 ║  ║          Press <T> to TOSS them bones!           ║              ");
    EXPECT_EQ(Row(16), "║   bob    ║   ╔═══════▌   ANN    is the Current Player ▐═══════╗               ");
    for (int row = 17; row <= 20; ++row)  // the breakdown left no trace
      EXPECT_EQ(Text(Shown(), row, 13, 68), "   ║" + std::string(48, ' ') + "║               ");
    EXPECT_EQ(Row(22), "               ║ Points this turn:    150 │ Dice remaining -> 4 ║               ");
    EXPECT_EQ(Row(24), std::string(80, ' '));
    EXPECT_EQ(ProgramSettings().helpNumber, 1);
  });
  // The script runs out at the second prompt, so the turn does not finish and the checks below see
  // the game in mid-turn.
  EXPECT_FALSE(Run([&] { PlayTurn(game, 1); }));  // waits at the prompt
  // Without this count a probe that was never reached would let its checks pass unnoticed.
  EXPECT_EQ(probesRun, 2);
  EXPECT_EQ(game.diceRemaining, 4);
  EXPECT_EQ(game.inPlay, (std::array<bool, 7>{false, false, false, true, true, true, true}));
  ExpectInvariants();
}

// A first-throw ZORP! costs 500 points and plays the tune with sound on only.
TEST_F(TurnTest, AFirstRollZorpCostsFiveHundredAndPlaysTheTuneWithSoundOn) {
  for (bool sound : {true, false}) {
    ResetProgram();
    ProgramSettings().sound = sound;
    Players({"ann", "bob"});
    // Each pass counts only its own notes; those left from the pass with sound would spoil the
    // zeros expected of the silent one.
    sys.audio.spans.clear();
    // Two 2s, two 6s, a 3 and a 4: no ONE, no FIVE and no three alike, so nothing scores.
    SetDiceKeys("234662");
    const double start = sys.clock.Now();
    Probe([&] {
      EXPECT_EQ(sys.clock.Now(), start);  // the tune plays in the background: the box is up at once
      EXPECT_EQ(Row(11), "║   ann    ║  ║            ZORP!  on your first roll --          ║              ");
      EXPECT_EQ(Row(12), "║──────────╢  ║               you loose 500 points!              ║              ");
      EXPECT_EQ(Row(13), "║        0 ║  ║       Press <any key> to pass on the dice!       ║              ");
      EXPECT_EQ(DumpAttrs(Shown(), 10, 15, 10, 15), "4F");
      // The penalty is charged before the key, and a score may fall below zero. The score panel in
      // row 13 still shows the old 0 at this moment.
      EXPECT_EQ(InPlay().players[1].score, -500);
      EXPECT_EQ(ProgramSettings().helpNumber, 5);
    });
    keys.Type(" ");
    probesRun = 0;
    EXPECT_TRUE(Run([&] { PlayTurn(game, 1); }));
    EXPECT_EQ(probesRun, 1);
    EXPECT_EQ(game.players[1].score, -500);
    EXPECT_EQ(ProgramSettings().helpNumber, 0);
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
  game.players[1].score = 700;
  // Only die 1 is marked. The FIVE beside it would score too, but the player may leave it, so five
  // dice stay in play.
  ScoreByHand("152346", "1");  // 100 points, five dice left
  // Five faces this time, because setting by hand takes one face for each die still in play.
  SetDiceKeys("22346");
  Probe([&] {
    EXPECT_EQ(Row(11), "║   ann    ║  ║                     ZORP!                        ║              ");
    EXPECT_EQ(Row(12), "║──────────╢  ║       Your score for this turn is FLUSHED!       ║              ");
    EXPECT_EQ(Row(13), "║      700 ║  ║       Press <any key> to pass on the dice!       ║              ");
    // The turn's points still stand while the box is up; what matters is that they never reach the
    // player's score, which stays 700 with no 500 taken off.
    EXPECT_EQ(InPlay().turnScore, 100);
  });
  keys.Type(" ");
  EXPECT_TRUE(Run([&] { PlayTurn(game, 1); }));
  EXPECT_EQ(probesRun, 1);
  EXPECT_EQ(game.players[1].score, 700);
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
      {4, 0, 950, true},      // not on the board, under 1,000
      {4, 0, 1000, false},    // exactly 1,000 may stop
      {4, -500, 1500, false},
      {4, -500, 950, true},
      {1, 50, 250, false},  // on the board: any time below six dice
      {5, 50, 50, false},
  };
  // Dorothea, in the second seat, is the one at the prompt; her eight letters leave no padding in
  // the greeting.
  Players({"ann", "Dorothea"});
  for (const Case& c : kCases) {
    game.players[2].score = c.score;
    AtPrompt(game, 2, c.dice, c.turn);
    Probe([&] {
      EXPECT_EQ(ProgramSettings().helpNumber, c.must ? 1 : 2);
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
    // The plain letters Q and q, the space and x are passed over in each case. Ctrl+Q then answers
    // if stopping is allowed; if not, it is passed over too and the t answers.
    keys.Type("Qq x").Press(kCtrlQ).Type("t");
    // Starts as an answer that no case expects, so a prompt that set nothing would fail the check.
    TossAnswer answer = TossAnswer::kSetDice;
    EXPECT_LEAVES_NO_TRACE(answer = TossPrompt(game));
    EXPECT_EQ(answer, c.must ? TossAnswer::kToss : TossAnswer::kQuit) << c.dice << " " << c.score << " " << c.turn;
    EXPECT_EQ(ProgramSettings().helpNumber, 0);
    // Where Ctrl+Q answered, the t behind it is still unread and would otherwise leak into the
    // next case.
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
  AtPrompt(game, 1, 6);
  for (const Case& c : kCases) {
    for (int k : c.keys) keys.Press(k);
    EXPECT_EQ(TossPrompt(game), c.answer);
    // A key left over would mean that the prompt had answered too early, on one of the keys it
    // should pass over.
    EXPECT_TRUE(keys.empty());
  }
}

TEST_F(TurnTest, ANameShortOfEightLettersStandsFurtherRightInTheGreeting) {
  Players({"Al", "Dorothea"});
  AtPrompt(game, 1, 6);
  Probe([&] {
    // "Yo," keeps its column and the padding goes before the name: four spaces ahead of Al,
    // against one ahead of Dorothea.
    EXPECT_EQ(Row(11), "              ║                   Yo,    Al!                     ║              ");
  }).Type("t");
  TossPrompt(game);
  Probe([&] {
    EXPECT_EQ(Row(11), "              ║                   Yo, Dorothea!                  ║              ");
  }).Type("t");
  TossPrompt(TurnOf(game, 2));
  EXPECT_EQ(probesRun, 2);
}

TEST_F(TurnTest, ExactlyOneThousandMayBeBankedAndLessMayNot) {
  Players({"ann", "bob"});
  // Dice 1 to 3 are three ONEs, which make exactly the 1,000 needed by a player with no score yet.
  ScoreByHand("111234", "123");  // 1,000
  keys.Press(kCtrlQ);
  EXPECT_TRUE(Run([&] { PlayTurn(game, 1); }));
  EXPECT_EQ(game.players[1].score, 1000);

  // Three FIVEs give 500 and the ONE on die 4 another 100, leaving two dice.
  ScoreByHand("555123", "1234");  // 600: Ctrl+Q is ignored
  keys.Press(kCtrlQ);
  // Help number 1 belongs to the prompt that demands a throw, so bob is still there after his
  // Ctrl+Q.
  Probe([&] { EXPECT_EQ(ProgramSettings().helpNumber, 1); });
  SetDiceKeys("23");  // the two dice left make a ZORP!
  keys.Type(" ");
  EXPECT_TRUE(Run([&] { PlayTurn(game, 2); }));
  // No 500 penalty here: the ZORP came after a scoring throw, so bob loses only the 600 of this
  // turn.
  EXPECT_EQ(game.players[2].score, 0);
  EXPECT_EQ(probesRun, 1);
  ExpectInvariants();
}

TEST_F(TurnTest, SixDiceScoredGiveAFreshSetThatMustBeThrown) {
  Players({"ann", "bob"});
  game.players[1].score = 5000;
  SetDiceKeys("111111");
  // Ctrl+S scores all six dice without marking them first, where a plain s scores the dice marked
  // by number.
  keys.Press(kCtrlS).Type(" ");
  keys.Press(kCtrlQ);  // ignored: six fresh dice
  Probe([&] {
    // The fresh set lies as 1 to 6 in order, not as the six ONEs just scored.
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(DieFace(i), FaceText(i)) << i;
    EXPECT_EQ(InPlay().diceRemaining, 6);
    EXPECT_EQ(Row(22), "               ║ Points this turn:  8,000 │ Dice remaining -> 6 ║               ");
    EXPECT_EQ(ProgramSettings().helpNumber, 1);
    // With 5,000 banked ann could stop at any prompt with fewer dice; the full set overrides that.
    EXPECT_EQ(Row(13), "║    5,000 ║  ║          Press <T> to TOSS them bones!           ║              ");
  });
  // Worthless faces again, but with 8,000 points in the turn this counts as a later throw: the
  // turn is flushed and the 5,000 stays untouched.
  SetDiceKeys("234662");
  Probe([&] {
    EXPECT_EQ(Row(12), "║──────────╢  ║       Your score for this turn is FLUSHED!       ║              ");
  });
  keys.Type(" ");
  EXPECT_TRUE(Run([&] { PlayTurn(game, 1); }));
  EXPECT_EQ(game.players[1].score, 5000);
  EXPECT_EQ(probesRun, 2);
  ExpectInvariants();
}

}  // namespace
}  // namespace zorp::test
