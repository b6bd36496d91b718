// The saved game's text: a game written and read back is the same value,
// and every kind of bad file is refused whole, with what is wrong in words.
#include "saves/savefile.h"

#include <gtest/gtest.h>

#include <string>

namespace zorp::test {
namespace {

// A game in the middle of a turn: two players (one deleted), dice in play
// with SAVED marks, a seeded generator, the final round begun.
Game MidGame() {
  Game g;
  g.numPlayers = 3;
  g.winningScore = 25000;
  g.players[1] = {"  KIM   ", 1, 26150};
  g.players[2] = {"        ", 2, -1500};
  g.players[3] = {std::string("J\x99RG", 4).insert(0, "  ") + "  ", 3, INT32_MIN};  // JÖRG
  for (int p = 4; p <= 6; ++p)
    g.players[p].number = static_cast<int16_t>(p);  // the empty seats as a new game has them
  g.currentPlayer = 3;
  g.overTheTop = 1;
  g.turnScore = 450;
  g.firstThrow = false;
  g.step = Step::kSelection;
  for (int d = 1; d <= 6; ++d) {
    g.inPlay[d] = d <= 4;
    g.saved[d] = d == 2;
    g.face[d] = static_cast<int16_t>(d);
  }
  g.diceRemaining = 3;
  for (int i = 1; i <= 97; ++i) g.rng.table[i] = i * 10007 - 500000;
  g.rng.first = 17;
  g.rng.second = 41;
  g.rng.last = -5;
  return g;
}

TEST(SaveFile, AGameWrittenAndReadBackIsTheSameValue) {
  const Game g = MidGame();
  const std::string text = SaveText(g);
  SaveParse back = ParseSave(text);
  ASSERT_TRUE(back.game) << back.error;
  EXPECT_EQ(*back.game, g);
  EXPECT_EQ(SaveText(*back.game), text);
  // a person can read it: the name in UTF-8, one value a line
  EXPECT_NE(text.find("player 3 name \"  J\u00d6RG  \"\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nstep selection\n"), std::string::npos);
  EXPECT_TRUE(text.starts_with("ZORP saved game\nversion 1\n"));
}

// A new game before its first pass has an untouched generator and no dice.
TEST(SaveFile, AGameBeforeItsFirstPassIsASavedGameToo) {
  Game g;
  g.numPlayers = 1;
  g.winningScore = 10000;
  g.players[1] = {"  ANN   ", 1, 0};
  for (int p = 2; p <= 6; ++p) g.players[p].number = static_cast<int16_t>(p);
  SaveParse back = ParseSave(SaveText(g));
  ASSERT_TRUE(back.game) << back.error;
  EXPECT_EQ(*back.game, g);
}

// One line of a good file replaced (or the text changed otherwise).
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(SaveFile, EveryBadFileIsRefusedWithWhatIsWrong) {
  const std::string good = SaveText(MidGame());
  struct Case {
    const char* what;
    std::string text;
    const char* message;  // a part of the error
  };
  const Case kCases[] = {
      {"empty", "", "empty"},
      {"cut mid-line", good.substr(0, good.size() / 2), "cut short"},
      {"cut at a line end", good.substr(0, good.rfind("random table 50")), "cut short"},
      {"foreign text", "[Desktop Entry]\nName=zorp\n", "not a ZORP saved game"},
      {"binary", std::string("ZORP saved game\nversion 1\n\0\x01\xff", 30), "binary"},
      {"huge", good + std::string(70 * 1024, '#') + "\n", "too large"},
      {"a control byte in a name", Replace(good, "\"  KIM   \"", "\"  K\x1bM   \""), "control characters"},
      {"a name of a glyph outside the set", Replace(good, "\"  KIM   \"", "\"  K\u20acM   \""), "name"},
      {"a name not centred", Replace(good, "\"  KIM   \"", "\"KIM     \""), "name"},
      {"a name too long", Replace(good, "\"  KIM   \"", "\"  KIMBERLY\""), "name"},
      {"a name without quotes", Replace(good, "\"  KIM   \"", "  KIM   "), "double quotes"},
      {"a future version", Replace(good, "version 1\n", "version 2\n"), "newer version"},
      {"a far future version", Replace(good, "version 1\n", "version 99999999999999999999\n"),
       "newer version"},
      {"no version", Replace(good, "version 1\n", "release 1\n"), "format version"},
      {"counts inconsistent", Replace(good, "dice remaining 3", "dice remaining 4"), "dice remaining"},
      {"a mark that breaks the count", Replace(good, "die 4 saved no", "die 4 saved yes"), "dice remaining"},
      {"a thrown die in play without a face", Replace(good, "die 1 face 1", "die 1 face 0"), "face"},
      {"no players", Replace(good, "players 3", "players 0"), "players 0 is out of range"},
      {"seven players", Replace(good, "players 3", "players 7"), "players 7 is out of range"},
      {"a winning score off the thousands", Replace(good, "winning score 25000", "winning score 25500"),
       "multiple of 1,000"},
      {"a winning score too small", Replace(good, "winning score 25000", "winning score 9000"),
       "out of range"},
      {"a winning score too large", Replace(good, "winning score 25000", "winning score 901000"),
       "out of range"},
      {"a score past 32 bits", Replace(good, "player 1 score 26150", "player 1 score 2147483648"),
       "out of range"},
      {"a score not a number", Replace(good, "player 1 score 26150", "player 1 score 26,150"),
       "whole number"},
      {"a face of 7", Replace(good, "die 3 face 3", "die 3 face 7"), "out of range"},
      {"a current player beyond the table", Replace(good, "current player 3", "current player 4"),
       "current player"},
      {"a step the game does not know", Replace(good, "step selection", "step dancing"), "step"},
      {"a negative turn score", Replace(good, "turn score 450", "turn score -50"), "out of range"},
      {"a flag neither yes nor no", Replace(good, "first throw no", "first throw maybe"), "yes nor no"},
      {"a lag index outside the table", Replace(good, "random first 17", "random first 56"), "out of range"},
      {"the generator not whole", Replace(good, "random first 17", "random first 0"), "generator"},
      {"a generator value missing", Replace(good, "random table 97", "random table 98"),
       "\"random table 97\" expected"},
      {"a line too many", Replace(good, "end\n", "extra 1\nend\n"), "more lines"},
      {"no end", Replace(good, "end\n", "fin\n"), "cut short"},
      {"a player's number not his seat", Replace(good, "player 2 number 2", "player 2 number 3"),
       "out of range"},
      {"a Windows line end", Replace(good, "players 3\n", "players 3\r\n"), "control characters"},
  };
  for (const Case& c : kCases) {
    SaveParse parsed = ParseSave(c.text);
    EXPECT_FALSE(parsed.game) << c.what;
    EXPECT_NE(parsed.error.find(c.message), std::string::npos) << c.what << ": " << parsed.error;
  }
}

TEST(SaveFile, TheErrorNamesTheLine) {
  const std::string good = SaveText(MidGame());
  SaveParse parsed = ParseSave(Replace(good, "players 3", "players x"));
  EXPECT_EQ(parsed.error, "line 3: \"players\" is not a whole number");
}

}  // namespace
}  // namespace zorp::test
