// The turn machine step by step: a table of games at a step, an action, and
// what the next game and the outcome must be; then the tumble, which must
// depend on the value alone.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "rules/invariants.h"
#include "rules/machine.h"
#include "rules/rules.h"
#include "rules/random.h"
#include "rules/scoring.h"

namespace zorp {
namespace {

// A game of `players` seats ("ann", "bob", "cy"; "-" for a deleted one) to
// 10,000 at `step`, player 1's turn, the dice with these faces (digits by
// location, "." for a die out of play) and SAVED marks ("S" by location).
Game At(Step step, const std::string& seats, const std::string& faces, const std::string& marks = "......") {
  std::array<std::string, 7> names;
  // There are three names, so seats may hold at most three characters. Its letters aren't read,
  // just whether one is '-', which gives the blank name of a deleted seat.
  const char* kNames[] = {"", "  ann   ", "  bob   ", "   cy   "};
  for (int p = 1; p <= static_cast<int>(seats.size()); ++p)
    names[p] = seats[p - 1] == '-' ? std::string(8, ' ') : kNames[p];
  Game g = NewGame(names, static_cast<int>(seats.size()), 10000);
  g.step = step;
  g.currentPlayer = 1;
  // Cleared, then counted up in the loop over dice in play without a mark, so the count agrees
  // with the two strings: "152346" with "S....." gives 5.
  g.diceRemaining = 0;
  for (int i = 1; i <= 6; ++i) {
    g.inPlay[i] = faces[i - 1] != '.';
    g.face[i] = static_cast<int16_t>(g.inPlay[i] ? faces[i - 1] - '0' : 3);
    g.saved[i] = marks[i - 1] == 'S';
    if (g.inPlay[i] && !g.saved[i]) ++g.diceRemaining;
  }
  SeedRandom(g.rng, "machine test");
  return g;
}

Action MarksOf(const std::string& marks) {
  std::array<bool, 7> m{};
  for (int i = 1; i <= 6; ++i) m[i] = marks[i - 1] == 'S';
  return SetMarks(m);
}

// The digits aren't checked, so a row can ask for a 7 or a 0 and see it refused. A '.' becomes 46
// - 48 = -2; ".....2" sends that for the five dice out of play, and the row still expects the
// action to be accepted.
Action FacesOf(const std::string& faces) {
  std::array<int16_t, 7> f{};
  for (int i = 1; i <= 6; ++i) f[i] = static_cast<int16_t>(faces[i - 1] - '0');
  return SetFaces(f);
}

// For the actions that need more than their kind: kDelete and kRename take a seat, kRename a name
// as well, kWinningScore the points.
Action Named(Act act, int player, const std::string& text = "", int32_t points = 0) {
  Action a = Do(act);
  a.player = player;
  a.text = text;
  a.points = points;
  return a;
}

// The largest set of marks on the dice in play that scores whole.
Action ScoringMarks(const Game& g) {
  // Each set is a six-bit mask, die 1 the lowest bit and die 6 the highest, tried downwards from
  // 63 (all six). The order is by mask value: 32, die 6 alone, comes before 31, dice 1 to 5.
  for (int set = 63; set > 0; --set) {
    Game marked = g;
    for (int i = 1; i <= 6; ++i) marked.saved[i] = g.inPlay[i] && (set >> (i - 1) & 1);
    TallyCounts tally{};
    if (SavedDiceScore(marked, tally)) return SetMarks(marked.saved);
  }
  return SetMarks({});
}

// Rows fill this by position. The flags default to an accepted action with nothing further
// reported, so a row lists them only up to the last one that differs: true, false, true means
// accepted, no turn begun, a ZORP!. A field added in the middle would shift the meaning of the
// rows.
struct Case {
  const char* what;
  Game from;
  Action action;
  // the next game
  Step step;
  int current;
  int32_t turnScore;
  int32_t score1;  // player 1's game score
  // the outcome
  bool accepted = true, turnBegun = false, zorp = false, notScorable = false, finalRound = false,
       gameOver = false;
};

// Takes and returns the game by value, so calls nest around At without touching another row. Only
// player 1 gets a score. firstThrow defaults to true, so a row later in a turn must pass false.
// overTheTop is the seat that reached the winning score first; 0 means the final round isn't on.
Game With(Game g, int32_t turnScore, int32_t score1 = 0, bool firstThrow = true, int overTheTop = 0) {
  g.turnScore = turnScore;
  g.players[1].score = score1;
  g.firstThrow = firstThrow;
  g.overTheTop = static_cast<int16_t>(overTheTop);
  return g;
}

// At gives the turn to player 1; this moves it, even to a seat that doesn't exist, as the broken
// game with player 3 of 2 needs.
Game Current(Game g, int p) {
  g.currentPlayer = static_cast<int16_t>(p);
  return g;
}

// A ZORP! on the first throw costs 500 when the box opens; closing it only passes the turn, so the
// charge doesn't fall twice. A marked 1 adds 100: 50 becomes 150, while 2147483600 + 100 would
// pass 2147483647 and stops there. A bank that reaches the winning score (9500 + 1000 = 10500)
// posts at once but keeps currentPlayer and turnScore until the notice closes, and only then is
// the final round reported.
const Case kCases[] = {
    {"dice set with no scoring die on the first throw: the ZORP! box, its 500 charged",
     At(Step::kPrompt, "ab", "111111"), FacesOf("234662"), Step::kZorp, 1, 0, -500, true, false, true},
    {"the ZORP! box closed on the first throw: the charge stays, the next player's turn",
     With(At(Step::kZorp, "ab", "234662"), 0, -500), Do(Act::kClose), Step::kPrompt, 2, 0, -500, true, true},
    {"a ZORP! later in the turn: no charge, the turn's points still shown",
     With(At(Step::kPrompt, "ab", ".....1"), 300, 700, false), FacesOf(".....2"), Step::kZorp, 1, 300, 700,
     true, false, true},
    {"the ZORP! box closed later in the turn: the turn's points flushed, the score kept",
     With(At(Step::kZorp, "ab", ".22346"), 100, 700, false), Do(Act::kClose), Step::kPrompt, 2, 0, 700, true,
     true},
    {"marks set in the selection", At(Step::kSelection, "ab", "152346"), MarksOf("S....."), Step::kSelection, 1,
     0, 0},
    {"marks that do not all score: refused, the selection stays",
     At(Step::kSelection, "ab", "152346", ".SS..."), Do(Act::kScore), Step::kSelection, 1, 0, 0, true, false,
     false, true},
    {"marks that score: the breakdown, its points added",
     With(At(Step::kSelection, "ab", "152346", "S....."), 50, 0, false), Do(Act::kScore), Step::kBreakdown, 1,
     150, 0},
    {"the breakdown closed: its dice leave play, the points as they were",
     With(At(Step::kBreakdown, "ab", "152346", "S....."), 150), Do(Act::kClose), Step::kPrompt, 1, 150, 0},
    {"the breakdown's points saturate at the 32-bit limit",
     With(At(Step::kSelection, "ab", "152346", "S....."), 2147483600, 0, false), Do(Act::kScore),
     Step::kBreakdown, 1, 2147483647, 0},
    {"a bank below the winning score posts the points and passes the dice",
     With(At(Step::kPrompt, "ab", ".23.4."), 400, 2000, false), Do(Act::kBank), Step::kPrompt, 2, 0, 2400, true,
     true},
    {"a bank that reaches the winning score: the bank posted, the notice to be shown",
     With(At(Step::kPrompt, "ab", ".23.4."), 1000, 9500, false), Do(Act::kBank), Step::kFinalRound, 1, 1000,
     10500},
    {"the notice closed: the final round on",
     With(At(Step::kFinalRound, "ab", ".23.4."), 1000, 10500, false), Do(Act::kClose), Step::kPrompt, 2, 0,
     10500, true, true, false, false, true},
    {"a lone player who reaches the winning score ends the game at once",
     With(At(Step::kPrompt, "a", ".23.4."), 1000, 9500, false), Do(Act::kBank), Step::kOver, 1, 1000, 10500,
     true, false, false, false, false, true},
    {"a bank over the winning score in the final round: no second notice",
     With(At(Step::kPrompt, "abc", ".23.4."), 1000, 9500, false, 3), Do(Act::kBank), Step::kPrompt, 2, 0, 10500,
     true, true},
    {"the order come round to the player over the top ends the game",
     With(At(Step::kZorp, "abc", "234662"), 0, 0, false, 2), Do(Act::kClose), Step::kOver, 1, 0, 0, true, false,
     false, false, false, true},
    {"a new pass that starts at the player over the top ends the game, deleted or not",
     With(At(Step::kNewPass, "-bc", "234662"), 0, 0, true, 1), Seed("01-01-2000 00:00:00 0"), Step::kOver, 1, 0,
     0, true, false, false, false, false, true},
    {"a player deleted during his prompt loses the turn whatever he asks",
     With(At(Step::kPrompt, "-b", "111111"), 300), Do(Act::kThrow), Step::kPrompt, 2, 0, 0, true, true},
    {"the last seat's turn over: a new pass is due", Current(At(Step::kZorp, "ab", "234662"), 2),
     Do(Act::kClose), Step::kNewPass, 2, 0, 0},
    {"a new pass seeded: the first present player's turn", At(Step::kNewPass, "-b", "111111"),
     Seed("01-01-2000 00:00:00 0"), Step::kPrompt, 2, 0, 0, true, true},
    {"a new pass with nobody to play ends the game", At(Step::kNewPass, "--", "111111"),
     Seed("01-01-2000 00:00:00 0"), Step::kOver, 1, 0, 0, true, false, false, false, false, true},
    {"a bank asked in the selection is refused", At(Step::kSelection, "ab", "152346", "S....."),
     Do(Act::kBank), Step::kSelection, 1, 0, 0, false},
    {"nothing is taken once the game is over", At(Step::kOver, "ab", "152346"), Do(Act::kThrow), Step::kOver, 1,
     0, 0, false},
    {"F9's deletion in the ZORP! box: the seat empty, its score 0, the box still up",
     With(At(Step::kZorp, "ab", "234662"), 0, 700), Named(Act::kDelete, 1), Step::kZorp, 1, 0, 0},
    {"the ZORP! box of a seat deleted meanwhile closed: no charge on the empty seat",
     At(Step::kZorp, "-b", "234662"), Do(Act::kClose), Step::kPrompt, 2, 0, 0, true, true},
    {"the notice of a seat deleted meanwhile closed: the bank lost, the final round on",
     With(At(Step::kFinalRound, "-b", ".23.4."), 1000, 0, false), Do(Act::kClose), Step::kPrompt, 2, 0, 0, true,
     true, false, false, true},
    {"a bank on the first throw is refused", At(Step::kPrompt, "ab", "123456"), Do(Act::kBank), Step::kPrompt,
     1, 0, 0, false},
    {"a bank of six fresh dice is refused", With(At(Step::kPrompt, "ab", "123456"), 1500, 2000, false),
     Do(Act::kBank), Step::kPrompt, 1, 1500, 2000, false},
    {"a bank off the board under 1,000 is refused", With(At(Step::kPrompt, "ab", ".23.4."), 950, 0, false),
     Do(Act::kBank), Step::kPrompt, 1, 950, 0, false},
    {"marks on a die out of play are refused", At(Step::kSelection, "ab", ".52346"), MarksOf("SS...."),
     Step::kSelection, 1, 0, 0, false},
    {"a face of 7 set at the prompt is refused", At(Step::kPrompt, "ab", "123456"), FacesOf("723456"),
     Step::kPrompt, 1, 0, 0, false},
    {"a face of 0 set in the selection is refused", At(Step::kSelection, "ab", "152346"), FacesOf("152340"),
     Step::kSelection, 1, 0, 0, false},
    {"a winning score below 10,000 is refused", At(Step::kPrompt, "ab", "123456"),
     Named(Act::kWinningScore, 0, "", 9000), Step::kPrompt, 1, 0, 0, false},
    {"a winning score of no whole thousands is refused", At(Step::kPrompt, "ab", "123456"),
     Named(Act::kWinningScore, 0, "", 20500), Step::kPrompt, 1, 0, 0, false},
    {"a winning score a player has reached is refused", With(At(Step::kPrompt, "ab", "123456"), 0, 12000),
     Named(Act::kWinningScore, 0, "", 12000), Step::kPrompt, 1, 0, 12000, false},
    {"a winning score above every player's is taken", With(At(Step::kPrompt, "ab", "123456"), 0, 12000),
     Named(Act::kWinningScore, 0, "", 13000), Step::kPrompt, 1, 0, 12000},
    {"a name of fewer than 8 bytes is refused", At(Step::kPrompt, "ab", "123456"), Named(Act::kRename, 1, "ann"),
     Step::kPrompt, 1, 0, 0, false},
    {"a name not centred is refused", At(Step::kPrompt, "ab", "123456"), Named(Act::kRename, 1, "ann     "),
     Step::kPrompt, 1, 0, 0, false},
    {"a name with a control byte is refused", At(Step::kPrompt, "ab", "123456"),
     Named(Act::kRename, 1, "  a\tn   "), Step::kPrompt, 1, 0, 0, false},
    {"a seat past the players is not renamed", At(Step::kPrompt, "ab", "123456"),
     Named(Act::kRename, 3, "   cy   "), Step::kPrompt, 1, 0, 0, false},
    {"a rename to blank is taken (the seat counts as deleted, its score kept)",
     With(At(Step::kPrompt, "ab", "123456"), 0, 700), Named(Act::kRename, 1, "        "), Step::kPrompt, 1, 0,
     700},
    {"a seat already empty is not deleted again", At(Step::kPrompt, "-b", "123456"), Named(Act::kDelete, 1),
     Step::kPrompt, 1, 0, 0, false},
};

TEST(MachineTest, EachStepTakesItsActionsAndGivesTheNextGame) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const Moved next = Advance(c.from, c.action);
    const Outcome& o = next.outcome;
    EXPECT_EQ(o.accepted, c.accepted);
    if (!c.accepted) {
      EXPECT_EQ(next.game, c.from) << "a refused action changed the game";
    }
    // Cast to int so that a failure prints a step number; a scoped enum has no stream output of
    // its own.
    EXPECT_EQ(static_cast<int>(next.game.step), static_cast<int>(c.step));
    EXPECT_EQ(next.game.currentPlayer, c.current);
    EXPECT_EQ(next.game.turnScore, c.turnScore);
    EXPECT_EQ(next.game.players[1].score, c.score1);
    EXPECT_EQ(o.turnBegun, c.turnBegun);
    EXPECT_EQ(o.zorp, c.zorp);
    EXPECT_EQ(o.notScorable, c.notScorable);
    EXPECT_EQ(o.finalRound, c.finalRound);
    EXPECT_EQ(o.gameOver, c.gameOver);
    // Marks that don't score aren't a refusal: the action is accepted and reports notScorable, yet
    // the game must stay as it was. Hence a second whole-game check apart from the one above.
    if (c.notScorable) {
      EXPECT_EQ(next.game, c.from) << "refused marks changed the game";
    }
  }
}

// What the steps leave beside the fields the table looks at.
TEST(MachineTest, TheStepsKeepTheirDiceAndFlagsInOrder) {
  // Marking counts the dice remaining; the breakdown's tally and points.
  const Game marked = Advance(At(Step::kSelection, "ab", "111236"), MarksOf("SSS...")).game;
  EXPECT_EQ(marked.diceRemaining, 3);
  const Moved scored = Advance(marked, Do(Act::kScore));
  // Three 1s score 1000 as a triple, not 3 * 100 as single dice.
  EXPECT_EQ(scored.outcome.points, 1000);
  EXPECT_EQ(scored.outcome.tally[kFirstTriple], 1);
  // The tally can be had again from the scored game alone, so its marks have to stay until the
  // breakdown is closed.
  EXPECT_EQ(MarkedTally(scored.game), scored.outcome.tally);
  // Closing it: the scored dice out of play, the first throw behind.
  const Game after = Advance(scored.game, Do(Act::kClose)).game;
  EXPECT_EQ(after.inPlay, (std::array<bool, 7>{false, false, false, false, true, true, true}));
  EXPECT_FALSE(after.firstThrow);
  // All six scored: six fresh dice, showing and worth 1 to 6.
  const Moved six = Advance(Advance(At(Step::kSelection, "ab", "555555"), MarksOf("SSSSSS")).game,
                            Do(Act::kScore));
  const Moved fresh = Advance(six.game, Do(Act::kClose));
  EXPECT_TRUE(fresh.outcome.freshDice);
  // The points were added on scoring; closing the breakdown leaves them, and fresh dice don't
  // reset the turn.
  EXPECT_EQ(fresh.game.turnScore, 4000);
  EXPECT_EQ(fresh.game.diceRemaining, 6);
  // The fresh faces come in order, not from a throw. Index 0 is no die but must hold 0 for the
  // arrays to compare equal.
  EXPECT_EQ(fresh.game.face, (std::array<int16_t, 7>{0, 1, 2, 3, 4, 5, 6}));
  // A new turn: fresh dice, first throw due, turn score 0.
  const Game next = Advance(With(At(Step::kZorp, "ab", ".2.4.6"), 300, 0, false), Do(Act::kClose)).game;
  EXPECT_TRUE(next.firstThrow);
  EXPECT_EQ(next.diceRemaining, 6);
  EXPECT_EQ(next.inPlay, (std::array<bool, 7>{false, true, true, true, true, true, true}));
}

// The standing facts: every game the steps reach holds them, and each one
// broken names itself.
TEST(MachineTest, TheInvariantsHoldAtEveryStepAndNameWhatIsBroken) {
  // No die is in play and the pass isn't seeded yet, so the loop's first action is Seed.
  Game g = At(Step::kNewPass, "ab", "......");
  for (int step = 0; step < 400 && g.step != Step::kOver; ++step) {
    ASSERT_EQ(Invariants(g), "") << "step " << step;
    // Banks as soon as the rules allow, else throws. The ZORP! box, the breakdown and the final
    // round's notice are all left by kClose; the two lines below replace it for a new pass and the
    // selection.
    Action a = Do(g.step == Step::kPrompt ? (MayBank(g) ? Act::kBank : Act::kThrow) : Act::kClose);
    if (g.step == Step::kNewPass) a = Seed("pass " + std::to_string(step));
    // The selection takes two actions: the marks go in here and the Advance below scores them. A
    // throw leads to this step only when HasScoringDie holds, so there is a set to find.
    if (g.step == Step::kSelection) g = Advance(g, ScoringMarks(g)).game, a = Do(Act::kScore);
    const Moved next = Advance(g, a);
    ASSERT_TRUE(next.outcome.accepted) << "step " << step;
    g = next.game;
  }
  struct Broken {
    const char* what;
    Game game;
    // A piece of the message, not all of it, as Invariants may name other broken facts of the same
    // game.
    const char* named;
  };
  Game uncounted = At(Step::kSelection, "ab", "152346");
  uncounted.diceRemaining = 5;
  Game noFace = At(Step::kSelection, "ab", "152346");
  noFace.face[3] = 7;
  // Several rows give At a step and dice that contradict each other: 152346 holds a 1 and a 5, so
  // it can't be a ZORP!, and .SS... marks the 5 and the 2, of which the 2 scores nothing.
  const Broken kBroken[] = {
      {"dice remaining miscounted", uncounted, "dice remaining 5 but 6"},
      {"a face of 7", noFace, "face outside 1 to 6"},
      {"a negative turn score", With(At(Step::kPrompt, "ab", ".23.4."), -50, 0, false), "turn score -50"},
      {"a ZORP! that scores", At(Step::kZorp, "ab", "152346"), "a ZORP! whose dice score"},
      {"a first throw's prompt with points", With(At(Step::kPrompt, "ab", "123456"), 300), "first throw's prompt"},
      {"a breakdown of unscorable marks", At(Step::kBreakdown, "ab", "152346", ".SS..."), "do not score"},
      {"nobody's turn", Current(At(Step::kPrompt, "ab", "123456"), 3), "current player 3"},
  };
  for (const Broken& b : kBroken)
    EXPECT_NE(Invariants(b.game).find(b.named), std::string::npos) << b.what << ": " << Invariants(b.game);
}

// The tumble is the value's: the same game throws the same frames, dice out
// of play are never drawn, each die ends on the last face drawn for it, and
// every die in play tumbles through the first 15 frames.
TEST(MachineTest, TheTumbleDependsOnTheGameAlone) {
  for (int s = 0; s < 50; ++s) {
    Game g = At(Step::kPrompt, "ab", "1.3.56");
    // Replaces the fixed seed that At gave, which would make all fifty tumbles alike.
    SeedRandom(g.rng, "tumble " + std::to_string(s));
    const Moved a = Advance(g, Do(Act::kThrow));
    // A second throw from the same value. Random numbers from anywhere but g.rng, such as a global
    // generator, would make the two differ.
    const Moved b = Advance(g, Do(Act::kThrow));
    ASSERT_EQ(a.game, b.game);
    ASSERT_EQ(a.outcome.frames, b.outcome.frames);
    // No die may stop before kFirstStopFrame, so the frames before it must all exist.
    ASSERT_GE(a.outcome.frames.size(), static_cast<size_t>(kFirstStopFrame - 1));
    ASSERT_LE(a.outcome.frames.size(), static_cast<size_t>(kMaxFrames));
    // The generator must have moved on, or the next throw would start from the same numbers.
    EXPECT_FALSE(a.game.rng == g.rng);
    std::array<int16_t, 7> last{};
    for (size_t f = 0; f < a.outcome.frames.size(); ++f) {
      const Frame& frame = a.outcome.frames[f];
      for (int i = 1; i <= 6; ++i) {
        if (!g.inPlay[i]) {
          EXPECT_EQ(frame[i], 0) << "die " << i << " out of play was drawn";
        } else if (f + 1 < kFirstStopFrame) {
          EXPECT_NE(frame[i], 0) << "die " << i << " stopped early";
        }
        // A stopped die is 0 in the frames after, so only non-zero entries count and last keeps
        // the face it came to rest on.
        if (frame[i] != 0) last[i] = frame[i];
      }
    }
    // These are the dice in play in "1.3.56"; the two lists have to change together.
    for (int i : {1, 3, 5, 6}) EXPECT_EQ(a.game.face[i], last[i]);
    // The throw itself decides the step from the new faces: a scoring die leads to the selection,
    // none to the ZORP! box.
    EXPECT_EQ(a.game.step, HasScoringDie(a.game) ? Step::kSelection : Step::kZorp);
  }
}

}  // namespace
}  // namespace zorp
