// Pull-down menus: the game's three menus as defined at start-up, their
// placement, the highlight's moves, the remembered choice, and the table's
// actions run after the choice.
#include <string>
#include <vector>

#include "app/menus.h"
#include "kit/menu.h"
#include "platform/keys.h"
#include "support/fixture.h"
#include "support/screens.h"

namespace zorp::test {
namespace {

// Opens menus with scripted keys and checks the picture, the number returned and what is left
// behind. The game's three menus are program-wide objects that DefineMenus fills; their choice
// field carries over from one opening to the next, so tests reset it where the starting item
// matters. PullDownMenu draws, waits for keys and gives back an item number from 1, or -1 for Esc;
// RunMenu also calls the actions. After a menu closes, sys.display.shown still holds its picture,
// while page 0 shows what was underneath.
class MenuTest : public ZorpTest {
 protected:
  MenuTest() { DefineMenus(); }
  int Open(Menu& menu, int row, int col) { return PullDownMenu(menu, row, col); }
};

std::vector<std::string> Labels(const Menu& menu) {
  std::vector<std::string> labels;
  for (const MenuItem& item : menu.items) labels.push_back(item.label);
  return labels;
}

TEST_F(MenuTest, TheGameMenusAreDefinedWithTheirItemsTitlesAndColours) {
  EXPECT_EQ(Labels(MainMenu), (std::vector<std::string>{" Play a new game", " Load an old game",
                                                         " Game Overview", " Drop back and punt! "}));
  EXPECT_EQ(Labels(ModificationsMenu),
            (std::vector<std::string>{" Rename a player", " Delete a player",
                                      " Change the winning score "}));
  EXPECT_EQ(Labels(SaveQuitMenu),
            (std::vector<std::string>{" Save game and quit", " Quit without saving"}));
  EXPECT_EQ(MainMenu.title, " ZORP! Main Menu");
  EXPECT_EQ(ModificationsMenu.title, " ZORP! Modifications");
  EXPECT_EQ(SaveQuitMenu.title, " ZORP! Save/Quit");
  for (const Menu* m : {&MainMenu, &ModificationsMenu, &SaveQuitMenu}) {
    // Code page 437 bytes: hex 18 and 19 are the up and down arrows, and 11, C4 and D9 together
    // draw the Enter sign.
    EXPECT_EQ(m->footer, std::string("\x20\x18\x19\x20\x11\xC4\xD9 <ESC> "));
    const MenuLook& l = m->look;
    EXPECT_EQ(l.style, FrameStyle::kDouble);
    // The look goes into one vector, so a mismatch prints all of it; the final 0 is the choice,
    // meaning nothing has been chosen yet.
    EXPECT_EQ((std::vector<int>{l.frame.fg, l.frame.bg, l.item.fg, l.item.bg, l.highlight.fg,
                                l.highlight.bg, l.title.fg, l.title.bg, l.footer.fg, l.footer.bg,
                                m->choice}),
              (std::vector<int>{15, 3, 15, 3, 14, 4, 14, 3, 14, 3, 0}));
    for (const MenuItem& item : m->items) EXPECT_TRUE(item.action) << item.label;
  }
}

TEST_F(MenuTest, MainMenuAtElevenTwentyNineAsDrawn) {
  keys.Press(kEnter);
  EXPECT_LEAVES_NO_TRACE(Open(MainMenu, 11, 29));
  EXPECT_EQ(Dump(sys.display.shown, 10, 28, 17, 54),
            "                           \n"
            " ╔═══ ZORP! Main Menu ═══╗ \n"
            " ║  Play a new game      ║ \n"
            " ║  Load an old game     ║ \n"
            " ║  Game Overview        ║ \n"
            " ║  Drop back and punt!  ║ \n"
            " ╚════ ↑↓ ◄─┘ <ESC> ═════╝ \n"
            "                           ");
  // frame and the spaces beside the text in 15 on 3, the highlighted text 14 on 4
  EXPECT_EQ(DumpAttrs(sys.display.shown, 12, 29, 12, 32), "3F 3F 4E 4E");
  EXPECT_EQ(DumpAttrs(sys.display.shown, 12, 51, 12, 53), "4E 3F 3F");
  EXPECT_EQ(DumpAttrs(sys.display.shown, 13, 31, 13, 31), "3F");
  EXPECT_EQ(DumpAttrs(sys.display.shown, 11, 33, 11, 33), "3E");  // title
  EXPECT_EQ(DumpAttrs(sys.display.shown, 16, 34, 16, 34), "3E");  // footer
}

struct PlacementCase {
  Menu* menu;
  int row, col;
  int bottom, right;
  int titleCol, footerCol;
};
// The frame is four columns wider than the longest label: for the modifications menu 26 cells make
// 30, from column 26 to 55. The title with its added space takes 21 of the 28 inside, and the 7
// spare cells split 3 and 4, so it starts at column 30.
const PlacementCase kPlacements[] = {
    {&MainMenu, 11, 29, 16, 53, 33, 34},
    {&MainMenu, 15, 42, 20, 66, 46, 47},
    {&ModificationsMenu, 12, 26, 16, 55, 30, 34},
    {&SaveQuitMenu, 12, 28, 15, 51, 31, 33},
};

TEST_F(MenuTest, EachMenuStandsWhereItsCornerAndWidthPutIt) {
  FillWithRowLetters();
  for (const PlacementCase& p : kPlacements) {
    SCOPED_TRACE(p.menu->title + " at " + std::to_string(p.row) + "," + std::to_string(p.col));
    keys.Press(kEsc);
    Open(*p.menu, p.row, p.col);
    const Page& s = sys.display.shown;
    EXPECT_EQ(Dump(s, p.row, p.col, p.row, p.col), "╔");
    EXPECT_EQ(Dump(s, p.bottom, p.right, p.bottom, p.right), "╝");
    // the column right of the frame still shows what was under the menu
    EXPECT_EQ(Dump(s, p.row, p.right + 1, p.bottom, p.right + 1),
              Dump(TheConsole().page(0), p.row, p.right + 1, p.bottom, p.right + 1));
    std::string title = p.menu->title + " ";
    EXPECT_EQ(Dump(s, p.row, p.titleCol - 1, p.row, p.titleCol + static_cast<int>(title.size())),
              "═" + title + "═");
    EXPECT_EQ(Dump(s, p.bottom, p.footerCol - 1, p.bottom, p.footerCol + 14), "═ ↑↓ ◄─┘ <ESC> ═");
    EXPECT_EQ(Dump(s, p.row + 1, p.col + 2, p.row + 1, p.col + 2 + static_cast<int>(p.menu->items[0].label.size()) - 1),
              p.menu->items[0].label);
  }
}

struct NavigationCase {
  const char* name;
  std::vector<int> keys;
  int choice;
};
// In the last row the eight keys before Down leave the highlight on item 1, so Down reaches item
// 2. MenuTest binds no hot keys, so F1 and F10 arrive as ordinary codes.
const NavigationCase kNavigation[] = {
    {"Enter at once", {kEnter}, 1},
    {"Down once", {kDown, kEnter}, 2},
    {"Up on the first item stays", {kUp, kUp, kEnter}, 1},
    {"Down past the last item stays", {kDown, kDown, kDown, kDown, kDown, kEnter}, 4},
    {"Down then Up", {kDown, kDown, kUp, kEnter}, 2},
    {"Esc", {kDown, kEsc}, -1},
    {"letters, Tab, Home and function keys do nothing",
     {'P', 'p', 'L', kTab, kHome, kPageDown, FKey(1), FKey(10), kDown, kEnter}, 2},
};

TEST_F(MenuTest, UpDownEnterAndEscAreTheOnlyKeysThatAct) {
  for (const NavigationCase& c : kNavigation) {
    SCOPED_TRACE(c.name);
    // Zero makes the menu open on item 1, whatever the row before left as its choice.
    MainMenu.choice = 0;
    for (int k : c.keys) keys.Press(k);
    int choice = 0;
    EXPECT_LEAVES_NO_TRACE(choice = Open(MainMenu, 11, 29));
    EXPECT_EQ(choice, c.choice);
    EXPECT_EQ(MainMenu.choice, c.choice);
    EXPECT_TRUE(keys.empty());
  }
}

TEST_F(MenuTest, TheHighlightMovesAndThePreviousItemGoesBackToItemColours) {
  keys.Press(kDown).Press(kDown).Press(kEnter);
  Open(MainMenu, 11, 29);
  // the page as shown when Enter was read: item 3 highlighted, 1 and 2 not
  EXPECT_EQ(DumpAttrs(sys.display.shown, 12, 31, 14, 31), "3F\n3F\n4E");
  EXPECT_EQ(DumpAttrs(sys.display.shown, 14, 30, 14, 52).substr(0, 5), "3F 4E");
  // Game Overview is shorter than the longest label, yet the highlight runs to column 51, because
  // the bar covers the full label width.
  EXPECT_EQ(DumpAttrs(sys.display.shown, 14, 51, 14, 52), "4E 3F");
}

struct MemoryCase {
  int chosen;      // what the first opening chose (-1 Esc)
  int reopensOn;   // the item Enter picks at once on the next opening
};
// Item 4 is the last, so choosing it sends the next opening back to item 1, just as Esc does.
constexpr MemoryCase kMemory[] = {{1, 1}, {2, 2}, {3, 3}, {4, 1}, {-1, 1}};

TEST_F(MenuTest, AReopenedMenuStartsOnTheLastChoiceUnlessItWasTheLastItemOrEsc) {
  for (const MemoryCase& c : kMemory) {
    SCOPED_TRACE(c.chosen);
    MainMenu.choice = 0;
    if (c.chosen == -1) {
      keys.Press(kEsc);
    } else {
      for (int i = 1; i < c.chosen; ++i) keys.Press(kDown);
      keys.Press(kEnter);
    }
    EXPECT_EQ(Open(MainMenu, 11, 29), c.chosen);
    keys.Press(kEnter);
    // The second opening is at another place: the memory goes with the menu, not the position.
    EXPECT_EQ(Open(MainMenu, 15, 42), c.reopensOn);
  }
}

TEST_F(MenuTest, KeysPressedBeforeTheMenuShowedAreActedOnAtOnce) {
  keys.Pause(0.1).Press(kDown).Pause(0.1).Press(kEnter);
  // Both keys come within 0.2 s, well inside this one-second wait, and are kept for the menu.
  WaitUntil(sys.clock.Now() + 1.0);  // the keys arrive while the game waits out time
  const double shownAt = sys.clock.Now();
  EXPECT_EQ(Open(SaveQuitMenu, 12, 28), 2);
  // The simulated clock stands still when the menu has no need to wait for a key.
  EXPECT_EQ(sys.clock.Now(), shownAt);
}

// While the menu is up the cursor is hidden; afterwards the print position
// and the cursor are as before, so a line input under it goes on as it was.
TEST_F(MenuTest, TheCursorHidesWhileTheMenuIsUpAndComesBackWithThePrintPosition) {
  for (bool shown : {false, true}) {
    SCOPED_TRACE(shown);
    // It starts as true so that the check below also fails if the hot key never ran.
    bool during = true;
    // The action refers to this pass's local variable, so it has to be bound anew in each pass.
    BindHotKey(4, [&] { during = TheConsole().cursorShown(); });
    HotKeys(HotKeyState::kOn);
    Locate(3, 4, shown ? 1 : 0);
    keys.Press(FKey(4)).Press(kEsc);
    Open(ModificationsMenu, 12, 26);
    EXPECT_FALSE(during);
    EXPECT_EQ(TheConsole().cursorShown(), shown);
    EXPECT_EQ(CursorRow(), 3);
    EXPECT_EQ(CursorColumn(), 4);
  }
}

struct StyleCase {
  int style;
  const char* drawn;
};
// In style 1 the longest label has 4 cells, so the frame takes 8 columns; the footer's two
// trailing spaces shrink to one, leaving 2 border cells on either side of it.
const StyleCase kStyles[] = {
    {0, "          \n"
        "   a      \n"
        "   bbb    \n"
        "          "},
    {1, "┌─ T ──┐ \n"
        "│  a   │ \n"
        "│  bbb │ \n"
        "└──F ──┘ "},
};

TEST_F(MenuTest, FrameStylesZeroAndOneUseSpacesAndSingleLines) {
  for (const StyleCase& c : kStyles) {
    SCOPED_TRACE(c.style);
    Menu menu{.title = c.style == 0 ? "" : " T",
              .items = {{" a", nullptr}, {" bbb", nullptr}},
              .footer = c.style == 0 ? "" : "F  "};
    menu.look.style = static_cast<FrameStyle>(c.style);
    keys.Press(kEsc);
    Open(menu, 5, 5);
    EXPECT_EQ(Dump(sys.display.shown, 5, 5, 8, c.style == 0 ? 14 : 13), c.drawn);
  }
}

// The table's actions run once the menu has closed (its layer gone), and
// the menu comes back until an action says it is done; Esc runs the menu's
// Esc action, or ends a menu that has none.
TEST_F(MenuTest, RunMenuRunsTheChosenActionAfterTheMenuUntilOneIsDone) {
  std::vector<std::string> log;
  auto note = [&](const std::string& what, AfterChoice after) {
    // The text and the result are copied, since the action outlives this call; log is held by
    // reference and outlives the menu.
    return [&log, what, after] {
      // Page 0 as the written page proves the menu's own layer is gone when the action runs.
      log.push_back(what + " on page " + std::to_string(TheConsole().written()));
      return after;
    };
  };
  Menu menu{.title = " T",
            .items = {{" again", note("again", AfterChoice::kMenuAgain)},
                      {" done", note("done", AfterChoice::kMenuDone)}},
            .onEsc = note("esc", AfterChoice::kMenuAgain)};
  // Enter runs the first action and the menu returns; Esc runs its action and the menu returns on
  // item 1; Down and Enter then reach the second item, whose result ends it.
  keys.Press(kEnter).Press(kEsc).Press(kDown).Press(kEnter);
  EXPECT_LEAVES_NO_TRACE(RunMenu(menu, 5, 5));
  EXPECT_EQ(log, (std::vector<std::string>{"again on page 0", "esc on page 0", "done on page 0"}));
  menu.onEsc = nullptr;
  keys.Press(kEsc);
  EXPECT_LEAVES_NO_TRACE(RunMenu(menu, 5, 5));
  // Esc with no action ends the menu and adds nothing to the three entries.
  EXPECT_EQ(log.size(), 3u);
  EXPECT_TRUE(keys.empty());
}

}  // namespace
}  // namespace zorp::test
