// The three menus' tables. An action says whether its menu comes up again:
// the Main Menu does until a game has been set up or loaded; Save/Quit
// when the game could not be saved; the Modifications menu never.
#include "app/menus.h"

#include "app/actions.h"
#include "app/keep.h"
#include "app/startup.h"
#include "game/game.h"
#include "kit/msgbox.h"
#include "setup/setup.h"

namespace zorp {

Menu MainMenu, ModificationsMenu, SaveQuitMenu;

namespace {

constexpr AfterChoice kAgain = AfterChoice::kMenuAgain;
constexpr AfterChoice kDone = AfterChoice::kMenuDone;

// The game set up is the one this pass plays.
AfterChoice PlayNewGame() {
  const std::optional<Game> game = NewGameSetup();
  if (!game) return kAgain;
  ChooseGame(*game, GameFile{});
  return kDone;
}
AfterChoice LoadGame() { return LoadOldGame() ? kDone : kAgain; }
AfterChoice Overview() { ShowOverview(); return kAgain; }
AfterChoice Punt() { QuitPrompt(); return kAgain; }  // back only when the answer is no

// Saved, the notice, and the end as a confirmed quit has it; where the game
// cannot be saved, where and why, and the menu again: nothing is lost.
// Outside a game there is nothing to save: the end comes at once.
AfterChoice SaveAndQuit() {
  if (!GameInPlayKept()) QuitNow();
  if (std::optional<SaveFault> fault = SaveGameInPlay()) {
    ShowSaveFault(*fault);
    return kAgain;
  }
  MessageBox(MessageKind::kNotice, "Save Game and Quit - game saved.");
  QuitNow();
}
AfterChoice QuitUnsaved() { QuitPrompt(); return kDone; }

// A modification dialogue over the game in play (outside a game, over a
// game of no players), after which the menu is done.
template <void (*Dialogue)(const Game&)>
AfterChoice Modify() {
  static const Game kNoGame{};
  const Game* g = GameInPlay();
  Dialogue(g ? *g : kNoGame);
  return kDone;
}

}  // namespace

void DefineMenus() {
  MainMenu = {.title = " ZORP! Main Menu",
              .items = {{" Play a new game", PlayNewGame},
                        {" Load an old game", LoadGame},
                        {" Game Overview", Overview},
                        {" Drop back and punt! ", Punt}},
              .onEsc = Punt};
  ModificationsMenu = {.title = " ZORP! Modifications",
                       .items = {{" Rename a player", Modify<RenamePlayer>},
                                 {" Delete a player", Modify<DeletePlayer>},
                                 {" Change the winning score ", Modify<ChangeWinningScore>}}};
  SaveQuitMenu = {.title = " ZORP! Save/Quit",
                  .items = {{" Save game and quit", SaveAndQuit},
                            {" Quit without saving", QuitUnsaved}}};
}

}  // namespace zorp
