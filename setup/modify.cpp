// The in-game modifications behind F9: rename a player, delete a player,
// change the winning score. Each runs in a brown framed box over the play
// screen; Esc in a field leaves the game as it was (in the rename dialogue's
// name field it goes back to the player number). A change closes the box
// first and is then confirmed by a notice over the restored screen; the
// scoreboard shows it at the next throw prompt. Each change goes to the game
// in play as the turn machine's action (game/game.h).
#include <optional>
#include <string>

#include "console/screen.h"
#include "input/clickmap.h"
#include "rules/rules.h"
#include "game/game.h"
#include "kit/box.h"
#include "kit/editline.h"
#include "kit/layer.h"
#include "kit/msgbox.h"
#include "kit/number.h"
#include "setup/setup.h"

namespace zorp {

namespace {

constexpr Colours kFrameColours{kWhite, kBrown};
constexpr Colours kFieldColours{kBlue, kBrown};  // prompts and fields

struct DialogueBox {
  Rect frame;
  const char* title;
  int titleCol;
  const char* footer;
  int footerCol;
};
constexpr const char* kFooter = " press <RETURN> when done ";
constexpr DialogueBox kRenameBox{{10, 24, 16, 59}, " ZORP!  Rename a Player ", 30, kFooter, 29};
constexpr DialogueBox kDeleteBox{{10, 23, 14, 58}, " ZORP!  Delete a Player ", 29, kFooter, 28};
constexpr DialogueBox kScoreBox{{10, 22, 20, 57}, " ZORP! Change Winning Score ", 26, kFooter, 27};

// A dialogue's work inside its box: the notice that confirms a change, or
// none when the player left with Esc.
using Confirmation = std::optional<std::string>;

// A click beside the box is Esc, one on the footer's <RETURN> Enter.
ClickAreas DialogueKeys(const DialogueBox& box) {
  ClickAreas areas = EscBeside(box.frame);
  AddKeyNames(areas, box.frame.bottom, box.footerCol, box.footer);
  return areas;
}

// The box on a layer of its own with the dialogue in it; the box closes
// before the confirming notice comes.
void RunDialogue(const DialogueBox& box, Confirmation (*dialogue)(const Game&), const Game& g) {
  Confirmation done;
  {
    Layer layer;
    SetColours(kFrameColours);
    DrawDoubleBox(box.frame);
    PrintAt(box.frame.top, box.titleCol, box.title);
    PrintAt(box.frame.bottom, box.footerCol, box.footer);
    layer.Show();
    const ClickAreas areas = DialogueKeys(box);
    done = dialogue(g);
  }
  if (done) MessageBox(MessageKind::kNotice, *done);
}

void Write(int row, int col, const std::string& text) {
  SetColours(kFieldColours);
  PrintAt(row, col, text);
}

EditedLine Ask(int row, int col, const std::string& field) {
  Locate(row, col);
  return EditLine(field, kFieldColours);
}

// Asks for a player number at (row, col) until one of 1 to g's number of
// players comes; 0 after Esc.
int AskPlayer(const Game& g, int row, int promptCol, const char* prompt, int fieldCol) {
  for (;;) {
    Write(row, promptCol, prompt);
    const EditedLine field = Ask(row, fieldCol, " ");
    if (!field.entered) return 0;
    const int32_t n = ReadRoundedNumber(field.text);
    if (n >= 1 && n <= g.numPlayers) return n;
  }
}

// A number as the game prints it: a space either side.
std::string Spaced(int n) { return " " + std::to_string(n) + " "; }

Confirmation Rename(const Game& g) {
  while (int n = AskPlayer(g, 12, 30, "RENAME player # ", 47)) {
    Write(14, 30, "PLAYER #" + Spaced(n) + " is: ");
    const EditedLine name = Ask(14, 46, g.players[n].name);
    if (!name.entered) continue;
    Action rename = Do(Act::kRename);
    rename.player = n;
    rename.text = CentreText(name.text, 8);
    ModifyGame(rename);
    return "Name change successful!  Screen will update.";
  }
  return std::nullopt;
}

Confirmation Delete(const Game& g) {
  while (int n = AskPlayer(g, 12, 31, "DELETE player # ", 48)) {
    if (!MayDelete(g, n)) {
      MessageBox(MessageKind::kError, "Player # " + std::to_string(n) + " has already been deleted!");
      continue;
    }
    const int answer = MessageBox(MessageKind::kPrompt, "Delete" + g.players[n].name + " (Y/N)? ");
    if (answer != 'Y' && answer != 'y') continue;
    Action remove = Do(Act::kDelete);
    remove.player = n;
    ModifyGame(remove);
    return "Player deletion successful!  Screen will update.";
  }
  return std::nullopt;
}

// A new winning score in thousands, in range; 0 after Esc.
int32_t AskNewScore() {
  for (;;) {
    Write(14, 25, "New Winning Score: ");
    const EditedLine field = Ask(14, 44, "   ");
    if (!field.entered) return 0;
    const int32_t v = ReadRoundedNumber(field.text);
    if (WinningThousandsInRange(v)) return v;
  }
}

Confirmation ChangeScore(const Game& g) {
  SetColours(kFrameColours);
  for (int k = 0; k < 3; ++k) PrintAt(16 + k, 25, kWinningScoreExplanation[k]);
  for (;;) {
    Write(12, 25, "Current Winning Score: " + std::to_string(g.winningScore));
    const int32_t v = AskNewScore();
    if (v == 0) return std::nullopt;
    if (AboveEveryScore(g, v * 1000)) {
      Action change = Do(Act::kWinningScore);
      change.points = v * 1000;
      ModifyGame(change);
      return "Winning Score has been changed!";
    }
    MessageBox(MessageKind::kError, "Score must be HIGER than any current player's!");
  }
}

}  // namespace

void RenamePlayer(const Game& g) { RunDialogue(kRenameBox, Rename, g); }
void DeletePlayer(const Game& g) { RunDialogue(kDeleteBox, Delete, g); }
void ChangeWinningScore(const Game& g) { RunDialogue(kScoreBox, ChangeScore, g); }

}  // namespace zorp
