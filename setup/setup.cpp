// New game set-up: the Vital Statistics window asks how many play, each
// player's name and the winning score in thousands. Esc steps back one
// stage: at a name to the number of players, at the winning score to the
// first name again, at the number of players out of the window, which the
// Main Menu learns from the result. A click beside the window is Esc.
#include "setup/setup.h"

#include <array>
#include <optional>
#include <string>

#include "console/screen.h"
#include "input/clickmap.h"
#include "rules/machine.h"
#include "rules/rules.h"
#include "kit/box.h"
#include "kit/editline.h"
#include "kit/layer.h"
#include "kit/number.h"

namespace zorp {

namespace {

constexpr Colours kTextColours{kYellow, kBlue};  // questions and fields
constexpr Colours kFrameColours{kWhite, kBlue};
constexpr Rect kWindow{10, 20, 16, 55};
constexpr int kText = 23;  // column of every question
const std::string kBlankLine(31, ' ');
const char* const kCountQuestion = "How many want to play (1-6)? ";

enum class Stage { kCount, kNames, kScore, kDone, kCancelled };

// What the window has been told so far.
struct Answers {
  int count = 0;
  std::array<std::string, 7> names;  // 1..count
  int32_t winningScore = 0;
};

EditedLine Ask(int row, int col, const std::string& field) {
  Locate(row, col);
  return EditLine(field, kTextColours);
}

void Write(int row, const std::string& text) {
  SetColours(kTextColours);
  PrintAt(row, kText, text);
}

void DrawWindow() {
  SetColours(kFrameColours);
  DrawDoubleBox(kWindow);
  PrintAt(kWindow.top, 26, " ZORP!  Vital Statistics ");
}

Stage AskPlayerCount(Answers& a) {
  for (;;) {
    Write(12, kCountQuestion);
    const EditedLine field = Ask(12, 52, " ");
    if (!field.entered) return Stage::kCancelled;
    const int32_t n = ReadRoundedNumber(field.text);
    if (n >= 1 && n <= 6) {
      a.count = n;
      return Stage::kNames;
    }
  }
}

Stage AskNames(Answers& a) {
  for (int p = 1; p <= a.count; ++p) {
    Write(14, "Who is PLAYER # " + std::to_string(p) + " ?");
    const EditedLine field = Ask(14, 43, std::string(8, ' '));
    if (!field.entered) return Stage::kCount;
    a.names[p] = CentreText(field.text, 8);
  }
  return Stage::kScore;
}

// Esc here clears the score lines, shows the chosen count again and goes
// back to the first name.
Stage BackToNames(const Answers& a) {
  for (int row = 11; row <= 15; ++row) Write(row, kBlankLine);
  Write(12, kCountQuestion + std::to_string(a.count));
  return Stage::kNames;
}

Stage AskWinningScore(Answers& a) {
  for (int k = 0; k < 3; ++k) Write(11 + k, kWinningScoreExplanation[k]);
  Write(14, kBlankLine);
  for (;;) {
    Write(15, "Winning Score (10-900)? ");
    const EditedLine field = Ask(15, 47, "   ");
    if (!field.entered) return BackToNames(a);
    const int32_t v = ReadRoundedNumber(field.text);
    if (WinningThousandsInRange(v)) {
      a.winningScore = v * 1000;
      return Stage::kDone;
    }
  }
}

Stage Next(Stage stage, Answers& a) {
  switch (stage) {
    case Stage::kCount: return AskPlayerCount(a);
    case Stage::kNames: return AskNames(a);
    default: return AskWinningScore(a);
  }
}

}  // namespace

std::optional<Game> NewGameSetup() {
  Layer layer;
  DrawWindow();
  layer.Show();
  const ClickAreas beside = EscBeside(kWindow);  // a click beside the window as Esc
  Answers answers;
  Stage stage = Stage::kCount;
  while (stage != Stage::kDone && stage != Stage::kCancelled) stage = Next(stage, answers);
  if (stage == Stage::kCancelled) return std::nullopt;
  return NewGame(answers.names, answers.count, answers.winningScore);
}

}  // namespace zorp
