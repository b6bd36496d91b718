// New game set-up: the Vital Statistics window asks how many play, each
// player's name and the winning score in thousands. Esc steps back one
// stage: at a name to the number of players, at the winning score to the
// first name again, at the number of players out of the window with the
// input-cancelled flag left at -1 for the Main Menu to see.
#include "setup/setup.h"

#include <string>

#include "game/state.h"
#include "console/screen.h"
#include "kit/box.h"
#include "kit/editline.h"
#include "kit/number.h"
#include "kit/layer.h"

namespace zorp {

namespace {

constexpr int kFg = 14, kBg = 1;  // questions and fields
constexpr int kText = 23;         // column of every question
const std::string kBlankLine(31, ' ');
const char* const kCountQuestion = "How many want to play (1-6)? ";

enum class Stage { kCount, kNames, kScore, kDone, kCancelled };

// Edits `field` at (row, col) in the window's colours; false after Esc.
bool Ask(int row, int col, std::string& field) {
  Locate(row, col);
  int16_t fg = kFg, bg = kBg;
  return EditLine(field, fg, bg);
}

void Write(int row, const std::string& text) {
  SetColours(kFg, kBg);
  PrintAt(row, kText, text);
}

void OpenWindow() {
  GameScreen(1);
  SetColours(15, 1);
  DrawDoubleBox(10, 20, 16, 55);
  PrintAt(10, 26, " ZORP!  Vital Statistics ");
  GameScreen(2);
}

Stage AskPlayerCount() {
  for (;;) {
    Write(12, kCountQuestion);
    std::string field = " ";
    if (!Ask(12, 52, field)) return Stage::kCancelled;
    const int32_t n = ReadRoundedNumber(field);
    if (n >= 1 && n <= 6) {
      G.numPlayers = static_cast<int16_t>(n);
      return Stage::kNames;
    }
  }
}

Stage AskNames() {
  for (int p = 1; p <= G.numPlayers; ++p) {
    Write(14, "Who is PLAYER # " + std::to_string(p) + " ?");
    std::string field(8, ' ');
    if (!Ask(14, 43, field)) return Stage::kCount;
    G.players[p].name = CentreText(field, 8);
    G.players[p].number = static_cast<int16_t>(p);
  }
  return Stage::kScore;
}

// Esc here clears the score lines, shows the chosen count again and goes
// back to the first name.
Stage BackToNames() {
  for (int row = 11; row <= 15; ++row) Write(row, kBlankLine);
  Write(12, kCountQuestion + std::to_string(G.numPlayers));
  return Stage::kNames;
}

Stage AskWinningScore() {
  Write(11, "What score are we playing to?  ");
  Write(12, "Expressed in thousands, from   ");
  Write(13, "10 = 10,000 to 900 = 900,000.  ");
  Write(14, kBlankLine);
  for (;;) {
    Write(15, "Winning Score (10-900)? ");
    std::string field(3, ' ');
    if (!Ask(15, 47, field)) return BackToNames();
    const int32_t v = ReadRoundedNumber(field);
    if (v >= 10 && v <= 900) {
      G.winningScore = v * 1000;
      return Stage::kDone;
    }
  }
}

}  // namespace

bool NewGameSetup() {
  OpenWindow();
  Stage stage = Stage::kCount;
  while (stage != Stage::kDone && stage != Stage::kCancelled) {
    switch (stage) {
      case Stage::kCount: stage = AskPlayerCount(); break;
      case Stage::kNames: stage = AskNames(); break;
      default: stage = AskWinningScore(); break;
    }
  }
  GameScreen(3);
  return stage == Stage::kDone;
}

}  // namespace zorp
