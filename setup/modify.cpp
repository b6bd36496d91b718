// The in-game modifications behind F9: rename a player, delete a player,
// change the winning score. Each runs in a brown framed box over the play
// screen; Esc in a field leaves the game as it was (in the rename dialogue's
// name field it goes back to the player number). A change closes the box
// first and is then confirmed by a notice over the restored screen; the
// scoreboard shows it at the next throw prompt.
#include <string>

#include "game/state.h"
#include "console/screen.h"
#include "setup/setup.h"
#include "kit/box.h"
#include "kit/editline.h"
#include "kit/msgbox.h"
#include "kit/number.h"
#include "kit/layer.h"

namespace zorp {

namespace {

constexpr int kFieldFg = 1, kFieldBg = 6;  // prompts and fields: blue on brown

struct DialogueBox {
  int top, left, bottom, right;
  const char* title;
  int titleCol;
  const char* footer;
  int footerCol;
};
constexpr const char* kFooter = " press <RETURN> when done ";
constexpr DialogueBox kRenameBox{10, 24, 16, 59, " ZORP!  Rename a Player ", 30, kFooter, 29};
constexpr DialogueBox kDeleteBox{10, 23, 14, 58, " ZORP!  Delete a Player ", 29, kFooter, 28};
constexpr DialogueBox kScoreBox{10, 22, 20, 57, " ZORP! Change Winning Score ", 26, kFooter, 27};

void OpenDialogue(const DialogueBox& box) {
  GameScreen(1);
  SetColours(15, 6);
  DrawDoubleBox(box.top, box.left, box.bottom, box.right);
  PrintAt(box.top, box.titleCol, box.title);
  PrintAt(box.bottom, box.footerCol, box.footer);
  GameScreen(2);
}

void Write(int row, int col, const std::string& text) {
  SetColours(kFieldFg, kFieldBg);
  PrintAt(row, col, text);
}

// Edits `field` at (row, col); false after Esc.
bool Ask(int row, int col, std::string& field) {
  Locate(row, col);
  int16_t fg = kFieldFg, bg = kFieldBg;
  return EditLine(field, fg, bg);
}

// Asks for a player number at (row, col) until one of 1 to the number of
// players comes; 0 after Esc.
int AskPlayer(int row, int promptCol, const char* prompt, int fieldCol) {
  for (;;) {
    Write(row, promptCol, prompt);
    std::string field = " ";
    if (!Ask(row, fieldCol, field)) return 0;
    const int32_t n = ReadRoundedNumber(field);
    if (n >= 1 && n <= G.numPlayers) return n;
  }
}

// A number as the game prints it: a space either side.
std::string Spaced(int n) { return " " + std::to_string(n) + " "; }

void RenamePlayer() {
  OpenDialogue(kRenameBox);
  while (int n = AskPlayer(12, 30, "RENAME player # ", 47)) {
    Write(14, 30, "PLAYER #" + Spaced(n) + " is: ");
    std::string name = G.players[n].name;
    if (!Ask(14, 46, name)) continue;
    G.players[n].name = CentreText(name, 8);
    GameScreen(3);
    MessageBox("Name change successful!  Screen will update.");
    return;
  }
  GameScreen(3);
}

void DeletePlayer() {
  OpenDialogue(kDeleteBox);
  while (int n = AskPlayer(12, 31, "DELETE player # ", 48)) {
    if (!PlayerPresent(n)) {
      MessageBox("ERROR:Player # " + std::to_string(n) + " has already been deleted!");
      continue;
    }
    int16_t answer = 0;
    MessageBox("PRMPT:Delete" + G.players[n].name + " (Y/N)? ", answer);
    if (answer != 'Y' && answer != 'y') continue;
    G.players[n].name = std::string(8, ' ');
    G.players[n].score = 0;
    GameScreen(3);
    MessageBox("Player deletion successful!  Screen will update.");
    return;
  }
  GameScreen(3);
}

// A new winning score in thousands, 10 to 900; 0 after Esc.
int32_t AskNewScore() {
  for (;;) {
    Write(14, 25, "New Winning Score: ");
    std::string field(3, ' ');
    if (!Ask(14, 44, field)) return 0;
    const int32_t v = ReadRoundedNumber(field);
    if (v >= 10 && v <= 900) return v;
  }
}

// Deleted players count too: their score is 0 since the deletion.
bool SomeScoreReaches(int32_t points) {
  for (int p = 1; p <= G.numPlayers; ++p)
    if (points <= G.players[p].score) return true;
  return false;
}

void ChangeWinningScore() {
  OpenDialogue(kScoreBox);
  SetColours(15, 6);
  PrintAt(16, 25, "What score are we playing to?  ");
  PrintAt(17, 25, "Expressed in thousands, from   ");
  PrintAt(18, 25, "10 = 10,000 to 900 = 900,000.  ");
  for (;;) {
    Write(12, 25, "Current Winning Score: " + std::to_string(G.winningScore));
    const int32_t v = AskNewScore();
    if (v == 0) break;
    if (SomeScoreReaches(v * 1000)) {
      MessageBox("ERROR:Score must be HIGER than any current player's!");
      continue;
    }
    G.winningScore = v * 1000;
    GameScreen(3);
    MessageBox("Winning Score has been changed!");
    return;
  }
  GameScreen(3);
}

}  // namespace

void ModifyGame(int choice) {
  switch (choice) {
    case 1: RenamePlayer(); break;
    case 2: DeletePlayer(); break;
    case 3: ChangeWinningScore(); break;
    default: break;  // -1: the menu was left with Esc
  }
}

}  // namespace zorp
