// The hot keys inside a game: the help number each situation sets for F2,
// the real help window over a running dialogue, and renaming and deleting
// players through F9 while the game goes on.
#include <gtest/gtest.h>


#include "game/settings.h"
#include "game/game.h"
#include "game/turn.h"
#include "platform/keys.h"
#include "support/scenario.h"
#include "app/actions.h"
#include "app/menus.h"

namespace zorp::test {
namespace {

bool OnScreen(const std::string& text) {
  return Dump(Shown(), 1, 1, 25, 80).find(text) != std::string::npos;
}

class GameHotKeyTest : public GeneratedScreenTest {
 protected:
  GameHotKeyTest() : GeneratedScreenTest(ZORP_DATA_DIR) {
    ProgramSettings().sound = true;
    Players({"ann", "bob"});
  }
  // The game's own key actions, the probe key bound again over F4.
  void GameKeys() {
    DefineMenus();
    BindGameHotKeys();
    BindProbeKey();
    HotKeys(HotKeyState::kOn);
  }
};

// F2 is bound to note the help number it would show.
TEST_F(GameHotKeyTest, EachSituationSetsItsHelpNumber) {
  std::vector<int> seen;
  BindHotKey(2, [&] { seen.push_back(ProgramSettings().helpNumber); });
  game.players[1].score = 500;  // on the board: may stop below six dice
  const int F2 = FKey(2);
  keys.Press(F2);                                         // prompt, six dice: 1
  keys.Press(kInsert).Press(F2).Type("152346").Press(kCtrlQ);  // dice setting from the prompt: 0
  keys.Press(F2).Type("3s");                              // selection: 3; then a bad mark
  keys.Press(F2).Type(" ");                               // the error box: 4
  keys.Press(F2).Press(kEsc).Type("1s");                  // selection again: 3
  keys.Press(F2).Type(" ");                               // the breakdown: 0
  keys.Press(F2);                                         // prompt, may stop: 2
  SetDiceKeys("22346");
  keys.Press(F2).Type(" ");                               // the ZORP! box: 5
  keys.Press(F2).Type("t");                               // bob's prompt: 1
  keys.Pause(0.5).Press(F2);                              // during the throw: 0
  EXPECT_FALSE(Run([&] { PlayTheGame(); }));  // waits after bob's throw
  EXPECT_EQ(seen, (std::vector<int>{1, 0, 3, 4, 3, 0, 2, 5, 1, 0}));
}

TEST_F(GameHotKeyTest, TheFinalRoundNoticeHasNoHelpOfItsOwn) {
  std::vector<int> seen;
  BindHotKey(2, [&] { seen.push_back(ProgramSettings().helpNumber); });
  game.players[1].score = 9900;
  SetDiceKeys("152346");
  keys.Type("1s ").Press(kCtrlQ);
  keys.Press(FKey(2)).Type(" ");
  EXPECT_FALSE(Run([&] { PlayTheGame(); }));  // bob's prompt
  EXPECT_EQ(seen, std::vector<int>{0});
  EXPECT_EQ(game.overTheTop, 1);
}

// The real F2 over the selection shows H3 and puts the screen back.
TEST_F(GameHotKeyTest, HelpWindowOverTheSelectionShowsHelpThree) {
  const std::vector<CellBuffer> images = HelpFileImages(std::string(ZORP_DATA_DIR) + "/HELP.SCR");
  if (images.size() != 6) GTEST_SKIP() << "no generated HELP.SCR";
  std::copy(images.begin(), images.end(), HelpImages.begin());
  GameKeys();
  SetDiceKeys("152346");
  keys.Press(FKey(2));
  // The help window switches the hot keys off, so no probe can look inside
  // it: the script ends there instead, with the window up.
  EXPECT_FALSE(Run([&] { PlayTheGame(); }));
  EXPECT_EQ(ProgramSettings().helpNumber, 3);
  EXPECT_TRUE(OnScreen("H3")) << Dump(Shown(), 10, 13, 18, 68);
  EXPECT_TRUE(OnScreen("To SELECT/DESELECT & SCORE dice:"));
}

TEST_F(GameHotKeyTest, RenamingAndDeletingThroughF9WhileTheGameGoesOn) {
  GameKeys();
  // At ann's first prompt: rename player 1 to "zed".
  keys.Press(FKey(9)).Press(kEnter).Type("1").Press(kEnter).Type("zed     ").Press(kEnter);
  keys.Type(" ");  // closes the notice
  SetDiceKeys("152346");
  keys.Type("1s ");
  Probe([&] {  // the next prompt greets the new name
    EXPECT_EQ(InPlay().players[1].name, "  zed   ");
    EXPECT_EQ(Dump(Shown(), 11, 3, 11, 10), "  zed   ");
    EXPECT_EQ(Dump(Shown(), 16, 26, 16, 33), "  ZED   ");
    EXPECT_EQ(Dump(Shown(), 11, 35, 11, 44), "Yo,   zed!");
  });
  // Delete bob, then a ZORP! ends zed's turn; bob is passed by.
  keys.Press(FKey(9)).Press(kDown).Press(kEnter).Type("2").Press(kEnter).Type("y");
  keys.Type(" ");  // closes the notice
  SetDiceKeys("22346");
  keys.Type(" ");
  Probe([&] {
    EXPECT_EQ(InPlay().currentPlayer, 1);
    EXPECT_EQ(Dump(Shown(), 16, 3, 16, 10), "        ");
    EXPECT_EQ(Dump(Shown(), 18, 4, 18, 10), "      0");
  });
  EXPECT_FALSE(Run([&] { PlayTheGame(); }));
  EXPECT_EQ(probesRun, 2);
  EXPECT_EQ(game.numPlayers, 2);
  ExpectInvariants();
}

TEST_F(GameHotKeyTest, DeletingTheCurrentPlayerThroughF9AtHisPromptLosesTheTurn) {
  GameKeys();
  SetDiceKeys("111234");
  keys.Type("123s ");
  keys.Press(FKey(9)).Press(kDown).Press(kEnter).Type("1").Press(kEnter).Type("y");
  keys.Type(" ");  // closes the notice
  keys.Press(kCtrlQ);
  Probe([&] { EXPECT_EQ(InPlay().currentPlayer, 2); });
  EXPECT_FALSE(Run([&] { PlayTheGame(); }));
  EXPECT_EQ(probesRun, 1);
  EXPECT_EQ(game.players[1].score, 0);
}

// A winning score lowered through F9 counts at the next banking.
TEST_F(GameHotKeyTest, AWinningScoreChangedDuringTheGameCountsAtTheNextBanking) {
  GameKeys();
  game.players[1].score = 10500;
  game.winningScore = 50000;
  SetDiceKeys("152346");
  keys.Type("1s ");
  keys.Press(FKey(9)).Press(kDown).Press(kDown).Press(kEnter).Type("11").Press(kEnter);
  keys.Type(" ");  // closes the notice
  keys.Press(kCtrlQ);  // 10,600: short of 11,000
  SetDiceKeys("111234");
  keys.Type("123s ").Press(kCtrlQ);  // bob: 1,000
  SetDiceKeys("111234");
  keys.Type("123s ").Press(kCtrlQ);  // ann: 11,600, over the new top
  Probe([&] {
    EXPECT_TRUE(OnScreen("ann has gone over the top!"));
    EXPECT_EQ(InPlay().players[1].score, 11600);
  });
  keys.Type(" ");
  EXPECT_FALSE(Run([&] { PlayTheGame(); }));  // bob's last turn
  EXPECT_EQ(probesRun, 1);
  EXPECT_EQ(game.winningScore, 11000);
  EXPECT_EQ(game.overTheTop, 1);
  EXPECT_EQ(game.currentPlayer, 2);
}

}  // namespace
}  // namespace zorp::test
