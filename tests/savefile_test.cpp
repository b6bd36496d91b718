// The saved game's text: a game written and read back is the same value,
// files of the first version are still taken (their windows' effects made
// on loading), and every kind of bad file, unreachable games among them, is
// refused whole, with what is wrong in words. The games are made by play
// through the turn machine, the dice set by hand where a test needs faces.
#include "saves/savefile.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "rules/machine.h"
#include "rules/random.h"
#include "rules/rules.h"
#include "rules/scoring.h"

namespace zorp::test {
namespace {

const std::string kClockSeed = "03-04-202411:22:33 40953.17";

Action Faces(const char* digits) {
  std::array<int16_t, 7> f{};
  for (int i = 1; i <= 6; ++i) f[i] = static_cast<int16_t>(digits[i - 1] - '0');
  return SetFaces(f);
}

Action Marks(const char* marks) {
  std::array<bool, 7> m{};
  for (int i = 1; i <= 6; ++i) m[i] = marks[i - 1] == 'S';
  return SetMarks(m);
}

Action Deleted(int player) {
  Action a = Do(Act::kDelete);
  a.player = player;
  return a;
}

Action Renamed(int player, const std::string& name) {
  Action a = Do(Act::kRename);
  a.player = player;
  a.text = name;
  return a;
}

// The game after the actions, each of which must be taken.
Game Played(Game g, std::initializer_list<Action> actions) {
  for (const Action& a : actions) {
    Moved next = Advance(g, a);
    EXPECT_TRUE(next.outcome.accepted) << static_cast<int>(a.act) << " at step " << static_cast<int>(g.step);
    g = next.game;
  }
  return g;
}

// Three players (KIM, a seat deleted by F9, JÖRG) to 25,000 in the first
// pass: KIM has banked three ONEs, JÖRG scored a FIVE and has thrown his
// five other dice again, and marks one.
Game MidGame() {
  const std::array<std::string, 7> names = {"", "  KIM   ", "  BEA   ", std::string("  J\x99RG  ", 8)};
  Game g = Played(NewGame(names, 3, 25000), {Seed(kClockSeed), Faces("111234"), Marks("SSS..."), Do(Act::kScore),
                                             Do(Act::kClose), Do(Act::kBank), Deleted(2), Do(Act::kThrow)});
  g = Played(g, {Faces("522346"), Marks("S....."), Do(Act::kScore), Do(Act::kClose), Do(Act::kThrow)});
  EXPECT_EQ(g.step, Step::kSelection);  // the throw of this seed scores
  g = Played(g, {Faces("015326"), Marks(".S....")});
  g.id = "0123456789abcdef";  // as a kept game is given one when it begins
  return g;
}

// A scoring that gave away what the coach weighed: 12.25 points, and 1.25%
// of the chance to win.
Action ScoredGivingAway() {
  Action a = Do(Act::kScore);
  a.gives = {12.25, 0.0125, 1};
  return a;
}

// A game at its first throw's ZORP! box.
Game AtZorp() {
  const std::array<std::string, 7> names = {"", "  ANN   "};
  return Played(NewGame(names, 1, 10000), {Seed(kClockSeed), Faces("223346")});
}

// ANN of two has scored six ONEs, then four, and banks 10,000 of 10,000.
Game AtFinalRound() {
  const std::array<std::string, 7> two = {"", "  ANN   ", "  BOB   "};
  return Played(NewGame(two, 2, 10000),
                {Seed(kClockSeed), Faces("111111"), Marks("SSSSSS"), Do(Act::kScore), Do(Act::kClose),
                 Faces("111155"), Marks("SSSS.."), Do(Act::kScore), Do(Act::kClose), Do(Act::kBank)});
}

// One line of a good file replaced (or the text changed otherwise).
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The game's generator as its table, as version 1 and a game without a
// seed text write it.
std::string TableLines(const RandomState& r) {
  std::string text = "random first " + std::to_string(r.first) + "\nrandom second " + std::to_string(r.second) +
                     "\nrandom last " + std::to_string(r.last) + "\n";
  for (int i = 1; i <= 97; ++i) text += "random table " + std::to_string(i) + " " + std::to_string(r.table[i]) + "\n";
  return text;
}

// The file a version-2 program wrote of the game: no id, nothing counted.
std::string Version2Text(const Game& g) {
  std::string text = Replace(SaveText(g), "version 3\n", "version 2\n");
  return text.substr(0, text.find("computer's turn")) + "end\n";
}

// The file a version-1 program wrote of the game.
std::string Version1Text(const Game& g) {
  std::string text = Replace(SaveText(g), "version 3\n", "version 1\n");
  return text.substr(0, text.find("random seed")) + TableLines(g.rng) + "end\n";
}

// What a game read from a file before version 3 lacks: it counts from the
// load on, and gets its id as it is played on.
Game WithoutTallies(Game g) {
  g.id.clear();
  g.diceSetByHand = false;
  g.turns = {};
  g.bestTurn = {};
  g.givenAway = {};
  return g;
}

TEST(SaveFile, AGameWrittenAndReadBackIsTheSameValue) {
  const Game g = Played(MidGame(), {ScoredGivingAway()});
  const std::string text = SaveText(g);
  SaveParse back = ParseSave(text);
  ASSERT_TRUE(back.game) << back.error;
  EXPECT_EQ(*back.game, g);
  EXPECT_EQ(SaveText(*back.game), text);
  // a person can read it: the name in UTF-8, one value a line, the
  // generator as the pass's seed and the draws since it
  EXPECT_NE(text.find("player 3 name \"  J\u00d6RG  \"\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nstep breakdown\n"), std::string::npos);
  EXPECT_NE(text.find("\nrandom seed \"" + kClockSeed + "\"\nrandom draws " + std::to_string(g.rng.draws) + "\n"),
            std::string::npos);
  EXPECT_GT(g.rng.draws, 0);
  // the id, the records' counts and the coach's tally, to the last digit
  EXPECT_NE(text.find("\ngame id 0123456789abcdef\ndice set by hand yes\nplayer 1 turns 1\nplayer 1 best turn 1000\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find("\nplayer 3 given points 12.25\nplayer 3 given chance 0.0125\nplayer 3 choices 1\nend\n"),
            std::string::npos)
      << text;
  EXPECT_TRUE(text.starts_with("ZORP saved game\nversion 3\n"));
}

// A version-2 file loads with no id and nothing counted or given away;
// saved again it is a version-3 file of the same game.
TEST(SaveFile, AVersion2FileLoadsWithTheTalliesFromZero) {
  const Game g = Played(MidGame(), {ScoredGivingAway()});
  SaveParse back = ParseSave(Version2Text(g));
  ASSERT_TRUE(back.game) << back.error;
  EXPECT_EQ(*back.game, WithoutTallies(g));
  SaveParse again = ParseSave(SaveText(*back.game));
  ASSERT_TRUE(again.game) << again.error;
  EXPECT_EQ(*again.game, *back.game);
}

// Whose hand plays the turn is the one its prompt settled, also when F9
// renamed the seat since; a file before version 3 leaves it to the name.
TEST(SaveFile, TheTurnsHandIsKeptAsItsPromptSettledIt) {
  struct Case {
    const char* seat;
    const char* renamed;  // by F9 in the turn's selection
    bool computers;       // as saved, and taken back from version 3
    bool fromName;        // taken back from version 2
  };
  constexpr Case kCases[] = {
      {"COMPUTER", "  ANN   ", true, false},
      {"  ANN   ", "COMPUTER", false, true},
      {"computer", "computer", true, true},
      {"  ANN   ", "  BOB   ", false, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.seat) + " to " + c.renamed);
    const std::array<std::string, 7> names = {"", c.seat, "   CY   "};
    const Game g = Played(NewGame(names, 2, 10000), {Seed(kClockSeed), Faces("152346"), Renamed(1, c.renamed)});
    ASSERT_EQ(g.step, Step::kSelection);
    EXPECT_EQ(g.computersTurn, c.computers);
    SaveParse back = ParseSave(SaveText(g));
    ASSERT_TRUE(back.game) << back.error;
    EXPECT_EQ(*back.game, g);
    SaveParse older = ParseSave(Version2Text(g));
    ASSERT_TRUE(older.game) << older.error;
    EXPECT_EQ(older.game->computersTurn, c.fromName);
  }
}

// A new game before its first pass has an untouched generator and no dice.
TEST(SaveFile, AGameBeforeItsFirstPassIsASavedGameToo) {
  const std::array<std::string, 7> names = {"", "  ANN   "};
  const Game g = NewGame(names, 1, 10000);
  SaveParse back = ParseSave(SaveText(g));
  ASSERT_TRUE(back.game) << back.error;
  EXPECT_EQ(*back.game, g);
}

// A game at a window's step as version 1 saved it: the window's effect
// (which play has made on entering it) not yet made.
Game AsVersion1Saved(const Game& g) {
  Game old = g;
  const int p = g.currentPlayer;
  if (g.step == Step::kZorp && g.firstThrow) old.players[p].score += kFirstRollZorp;
  if (g.step == Step::kFinalRound) old.players[p].score -= g.turnScore;
  if (g.step == Step::kBreakdown) old.turnScore -= RollPoints(MarkedTally(g));
  return old;
}

// Version 1 kept the table; its ZORP!, final-round and breakdown steps
// were before their effects, which loading makes: the game comes back as
// play makes it now. Until its next pass it has no seed text, and is
// written with its table in place of the seed text.
TEST(SaveFile, AVersion1FileLoadsWithItsWindowsEffectsMade) {
  struct Case {
    const char* what;
    Game game;
    Step step;
  };
  const Case kCases[] = {
      {"ZORP! on a first throw", AtZorp(), Step::kZorp},
      {"final round", AtFinalRound(), Step::kFinalRound},
      {"breakdown", Played(MidGame(), {Do(Act::kScore)}), Step::kBreakdown},
      {"selection", MidGame(), Step::kSelection},
  };
  for (const Case& c : kCases) {
    ASSERT_EQ(c.game.step, c.step) << c.what;
    SaveParse back = ParseSave(Version1Text(AsVersion1Saved(c.game)));
    ASSERT_TRUE(back.game) << c.what << ": " << back.error;
    Game expected = WithoutTallies(c.game);
    expected.rng.seed.reset();
    expected.rng.draws = 0;
    EXPECT_EQ(*back.game, expected) << c.what;
    const std::string again = SaveText(*back.game);
    EXPECT_NE(again.find("random seed none\nrandom first"), std::string::npos) << c.what;
    SaveParse reread = ParseSave(again);
    ASSERT_TRUE(reread.game) << c.what << ": " << reread.error;
    EXPECT_EQ(*reread.game, *back.game) << c.what;
  }
}

// A game that drew more than a replay takes is written with its table.
TEST(SaveFile, AGeneratorDrawnPastTheReplayBoundIsWrittenAsItsTable) {
  Game g = MidGame();
  while (g.rng.draws <= kMostReplayedDraws) NextRandom(g.rng);
  const std::string text = SaveText(g);
  EXPECT_NE(text.find("random seed none\n"), std::string::npos);
  SaveParse back = ParseSave(text);
  ASSERT_TRUE(back.game) << back.error;
  EXPECT_EQ(back.game->rng.table, g.rng.table);
  EXPECT_EQ(NextRandom(back.game->rng), NextRandom(g.rng));
}

TEST(SaveFile, EveryBadFileIsRefusedWithWhatIsWrong) {
  const Game mid = MidGame();
  const std::string good = SaveText(mid);
  const std::string v1 = Version1Text(mid);
  const std::array<std::string, 7> one = {"", "  ANN   "};
  const std::string prompt = SaveText(Played(NewGame(one, 1, 10000), {Seed(kClockSeed)}));
  std::string sixOnes = SaveText(AtZorp());
  for (int d = 1; d <= 6; ++d)
    sixOnes = Replace(sixOnes, "die " + std::to_string(d) + " face " + "223346"[d - 1], "die " + std::to_string(d) + " face 1");
  const std::string draws = "random draws " + std::to_string(mid.rng.draws);
  const std::string seedLine = "random seed \"" + kClockSeed + "\"";
  std::string zeros = v1.substr(0, v1.find("random table 1 "));
  for (int i = 1; i <= 97; ++i) zeros += "random table " + std::to_string(i) + " 0\n";
  zeros += "end\n";
  struct Case {
    const char* what;
    std::string text;
    const char* message;  // a part of the error
  };
  const Case kCases[] = {
      {"empty", "", "empty"},
      {"cut mid-line", good.substr(0, good.size() / 2), "cut short"},
      {"cut at a line end", good.substr(0, good.rfind("random seed")), "cut short"},
      {"foreign text", "[Desktop Entry]\nName=zorp\n", "not a ZORP saved game"},
      {"binary", std::string("ZORP saved game\nversion 3\n\0\x01\xff", 30), "binary"},
      {"huge", good + std::string(70 * 1024, '#') + "\n", "too large"},
      {"a control byte in the file", Replace(good, "\"  KIM   \"", "\"  K\x1bM   \""), "control characters"},
      {"a control byte in a name", Replace(good, "\"  KIM   \"", "\"  K\u263aM   \""), "name is not one the game takes"},
      {"a name of a glyph outside the set", Replace(good, "\"  KIM   \"", "\"  K\u20acM   \""), "name"},
      {"a name not centred", Replace(good, "\"  KIM   \"", "\"KIM     \""), "name"},
      {"a name too long", Replace(good, "\"  KIM   \"", "\"  KIMBERLY\""), "name"},
      {"a name without quotes", Replace(good, "\"  KIM   \"", "  KIM   "), "double quotes"},
      {"a future version", Replace(good, "version 3\n", "version 4\n"), "newer version"},
      {"a far future version", Replace(good, "version 3\n", "version 99999999999999999999\n"), "newer version"},
      {"no version", Replace(good, "version 3\n", "release 3\n"), "format version"},
      {"version 0", Replace(good, "version 3\n", "version 0\n"), "no format version 0"},
      {"counts inconsistent", Replace(good, "dice remaining 4", "dice remaining 5"), "dice remaining"},
      {"a mark that breaks the count", Replace(good, "die 4 saved no", "die 4 saved yes"), "dice remaining"},
      {"a thrown die in play without a face", Replace(good, "die 3 face 5", "die 3 face 0"), "face"},
      {"no players", Replace(good, "players 3", "players 0"), "players 0 is out of range"},
      {"seven players", Replace(good, "players 3", "players 7"), "players 7 is out of range"},
      {"a winning score off the thousands", Replace(good, "winning score 25000", "winning score 25500"),
       "multiple of 1,000"},
      {"a winning score too small", Replace(good, "winning score 25000", "winning score 9000"), "out of range"},
      {"a winning score too large", Replace(good, "winning score 25000", "winning score 901000"), "out of range"},
      {"a score past 32 bits", Replace(good, "player 1 score 1000", "player 1 score 2147483648"), "out of range"},
      {"a score the next bank could overflow", Replace(good, "player 1 score 1000", "player 1 score 2147483000"),
       "out of range"},
      {"a score not a number", Replace(good, "player 1 score 1000", "player 1 score 1,000"), "whole number"},
      {"a face of 7", Replace(good, "die 3 face 5", "die 3 face 7"), "out of range"},
      {"a current player beyond the table", Replace(good, "current player 3", "current player 4"),
       "current player"},
      {"over the top beyond the players", Replace(good, "over the top 0", "over the top 4"), "over the top"},
      {"a step the game does not know", Replace(good, "step selection", "step dancing"), "step"},
      {"a negative turn score", Replace(good, "turn score 50", "turn score -50"), "out of range"},
      {"a turn score the next roll would overflow", Replace(good, "turn score 50", "turn score 2147483600"),
       "turn score 2147483600 is out of range"},
      {"a flag neither yes nor no", Replace(good, "first throw no", "first throw maybe"), "yes nor no"},
      {"a ZORP! box over six ONEs", sixOnes, "a ZORP! whose dice score"},
      {"a prompt whose first throw has points", Replace(prompt, "turn score 0", "turn score 350"),
       "a first throw's prompt with turn points"},
      {"a selection whose first throw has points", Replace(good, "first throw no", "first throw yes"),
       "before the turn's first throw has scored"},
      {"a seed the clock never writes", Replace(good, seedLine, "random seed \"abracadabra\""), "seed"},
      {"no seed text", Replace(good, seedLine, "random seed \"\""), "1 to 83 characters"},
      {"draws past the replay bound", Replace(good, draws, "random draws 1000001"), "out of range"},
      {"negative draws", Replace(good, draws, "random draws -1"), "out of range"},
      {"a table where a seed's draws belong", Replace(good, draws, "random first 17"), "random draws"},
      {"a lag index outside the table", Replace(v1, "random first " + std::to_string(mid.rng.first) + "\n",
                                               "random first 56\n"), "out of range"},
      {"the generator not whole", Replace(v1, "random first " + std::to_string(mid.rng.first) + "\n",
                                         "random first 0\n"), "generator"},
      {"a generator table of zeros", zeros, "one value repeated"},
      {"a generator table of zeros in version 2",
       Replace(Replace(zeros, "version 1\n", "version 2\n"), "random first", "random seed none\nrandom first"),
       "one value repeated"},
      {"a generator value missing", Replace(v1, "random table 97 ", "random table 98 "),
       "\"random table 97\" expected"},
      {"a line too many", Replace(good, "end\n", "extra 1\nend\n"), "more lines"},
      {"a version-2 file with version 3's lines", Replace(good, "version 3\n", "version 2\n"), "more lines"},
      {"an id not a new game's", Replace(good, "game id 0123456789abcdef", "game id 0123"), "hex digits"},
      {"an id in capitals", Replace(good, "game id 0123456789abcdef", "game id 0123456789ABCDEF"), "hex digits"},
      {"negative turns", Replace(good, "player 1 turns 1", "player 1 turns -1"), "out of range"},
      {"points given away not a number", Replace(good, "player 1 given points 0", "player 1 given points nan"),
       "not a number"},
      {"points given away below 0", Replace(good, "player 1 given points 0", "player 1 given points -0.5"),
       "out of range"},
      {"choices not whole", Replace(good, "player 1 choices 0", "player 1 choices 1.5"), "whole number"},
      {"no end", Replace(good, "end\n", "fin\n"), "cut short"},
      {"a player's number not his seat", Replace(good, "player 2 number 2", "player 2 number 3"), "out of range"},
      {"a Windows line end", Replace(good, "players 3\n", "players 3\r\n"), "control characters"},
  };
  for (const Case& c : kCases) {
    SaveParse parsed = ParseSave(c.text);
    EXPECT_FALSE(parsed.game) << c.what;
    EXPECT_NE(parsed.error.find(c.message), std::string::npos) << c.what << ": " << parsed.error;
    EXPECT_EQ(parsed.newer, std::string(c.message) == "newer version") << c.what;
  }
}

// What play makes is taken: a selection of dice none of which scores (the
// dice set by hand in it) and a final-round notice whose banker F9 deleted
// or renamed.
TEST(SaveFile, WhatPlayMakesIsTaken) {
  const Game toFinal = AtFinalRound();
  const Game kCases[] = {
      Played(MidGame(), {Faces("022346")}),
      Played(toFinal, {Deleted(1)}),
      Played(toFinal, {Renamed(1, "  ZED   ")}),
  };
  for (const Game& g : kCases) {
    SaveParse back = ParseSave(SaveText(g));
    ASSERT_TRUE(back.game) << back.error;
    EXPECT_EQ(*back.game, g);
  }
}

TEST(SaveFile, TheErrorNamesTheLine) {
  const std::string good = SaveText(MidGame());
  SaveParse parsed = ParseSave(Replace(good, "players 3", "players x"));
  EXPECT_EQ(parsed.error, "line 3: \"players\" is not a whole number");
}

}  // namespace
}  // namespace zorp::test
