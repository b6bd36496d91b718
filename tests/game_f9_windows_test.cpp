// F9's modifications pressed while a window of the turn is up: the ZORP!
// box (its charge already made), the final-round notice (its bank already
// posted) and the breakdown (its points already added). Each window takes
// each modification with the same keys, and the game goes on from what the
// window announced: a charge or a bank made stays made, a deletion sets the
// seat's score to 0 after it, a seat renamed to blank keeps its score, and
// the final round begins whoever the banker has become.
#include <gtest/gtest.h>

#include <string>

#include "app/actions.h"
#include "app/menus.h"
#include "game/game.h"
#include "platform/keys.h"
#include "turn_fixture.h"

namespace zorp::test {
namespace {

enum class Window { kZorp, kFinalRound, kBreakdown };
enum class Change { kRename, kRenameBlank, kDelete, kDeleteRenameBack, kWinningScore };

struct Expected {
  const char* name;     // player 1's, as stored
  int32_t score;        // player 1's
  int32_t winning;      // the winning score
  int current;          // whose prompt comes next
  int overTheTop;
  int32_t turnScore;    // at that prompt
};

struct Case {
  Window window;
  Change change;
  Expected then;
};

// ann starts at 2,000 (9,000 for the final round) in a game to 10,000:
// a first-throw ZORP! costs her 500, a bank of 1,000 takes her over the
// top, a ONE scored shows a breakdown of 100.
const Case kCases[] = {
    {Window::kZorp, Change::kRename, {"  zed   ", 1500, 10000, 2, 0, 0}},
    {Window::kZorp, Change::kRenameBlank, {"        ", 1500, 10000, 2, 0, 0}},
    {Window::kZorp, Change::kDelete, {"        ", 0, 10000, 2, 0, 0}},
    {Window::kZorp, Change::kDeleteRenameBack, {"  ann   ", 0, 10000, 2, 0, 0}},
    {Window::kZorp, Change::kWinningScore, {"  ann   ", 1500, 20000, 2, 0, 0}},
    {Window::kFinalRound, Change::kRename, {"  zed   ", 10000, 10000, 2, 1, 0}},
    {Window::kFinalRound, Change::kRenameBlank, {"        ", 10000, 10000, 2, 1, 0}},
    {Window::kFinalRound, Change::kDelete, {"        ", 0, 10000, 2, 1, 0}},
    {Window::kFinalRound, Change::kDeleteRenameBack, {"  ann   ", 0, 10000, 2, 1, 0}},
    {Window::kFinalRound, Change::kWinningScore, {"  ann   ", 10000, 20000, 2, 1, 0}},
    {Window::kBreakdown, Change::kRename, {"  zed   ", 2000, 10000, 1, 0, 100}},
    {Window::kBreakdown, Change::kRenameBlank, {"        ", 2000, 10000, 1, 0, 100}},
    {Window::kBreakdown, Change::kDelete, {"        ", 0, 10000, 1, 0, 100}},
    {Window::kBreakdown, Change::kDeleteRenameBack, {"  ann   ", 0, 10000, 1, 0, 100}},
    {Window::kBreakdown, Change::kWinningScore, {"  ann   ", 2000, 20000, 1, 0, 100}},
};

class F9WindowTest : public TurnTest {
 protected:
  // The game's own key actions, F9 among them.
  void GameKeys() {
    DefineMenus();
    BindGameHotKeys();
    BindProbeKey();
    HotKeys(HotKeyState::kOn);
  }
  // Player 1 renamed through F9 to `typed` (eight places), the notice
  // closed; `ups` moves the menu, which remembers its last choice, back.
  void Rename(const std::string& typed, int ups = 0) {
    keys.Press(FKey(9));
    for (int i = 0; i < ups; ++i) keys.Press(kUp);
    keys.Press(kEnter).Type("1").Press(kEnter).Type(typed).Press(kEnter).Type(" ");
  }
  void Delete() { keys.Press(FKey(9)).Press(kDown).Press(kEnter).Type("1").Press(kEnter).Type("y").Type(" "); }
  void Modify(Change change) {
    switch (change) {
      case Change::kRename: return Rename("zed     ");
      case Change::kRenameBlank: return Rename("        ");
      case Change::kDelete: return Delete();
      case Change::kDeleteRenameBack:
        Delete();
        return Rename("ann     ", 1);
      case Change::kWinningScore:
        keys.Press(FKey(9)).Press(kDown).Press(kDown).Press(kEnter).Type("20").Press(kEnter).Type(" ");
        return;
    }
  }
  // ann's turn up to the window, the keys that open it.
  void OpenWindow(Window window) {
    switch (window) {
      case Window::kZorp: SetDiceKeys("234662"); return;
      case Window::kFinalRound: ScoreByHand("111234", "123"), keys.Press(kCtrlQ); return;
      case Window::kBreakdown: SetDiceKeys("152346").Type("1s"); return;
    }
  }
};

TEST_F(F9WindowTest, EachModificationInEachWindowCountsAfterWhatTheWindowAnnounced) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.window) * 10 + static_cast<int>(c.change));
    ResetProgram();
    Players({"ann", "bob"}, 10000);
    game.players[1].score = c.window == Window::kFinalRound ? 9000 : 2000;
    GameKeys();
    ModificationsMenu.choice = 0;
    keys.clear();
    OpenWindow(c.window);
    Modify(c.change);
    keys.Type(" ");  // closes the window
    EXPECT_FALSE(Run([&] { PlayTheGame(); }));  // waits at the next prompt
    EXPECT_TRUE(keys.empty());
    const Game& g = game;  // the game in play at that prompt
    EXPECT_EQ(g.players[1].name, c.then.name);
    EXPECT_EQ(g.players[1].score, c.then.score);
    EXPECT_EQ(g.winningScore, c.then.winning);
    EXPECT_EQ(g.currentPlayer, c.then.current);
    EXPECT_EQ(g.overTheTop, c.then.overTheTop);
    EXPECT_EQ(g.turnScore, c.then.turnScore);
    EXPECT_EQ(g.step, Step::kPrompt);
    ExpectInvariants();
  }
}

}  // namespace
}  // namespace zorp::test
