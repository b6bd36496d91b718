// Pull-down menus: the game's three menus as defined at start-up, their
// placement, the highlight's moves and the remembered choice.
#include <string>
#include <vector>

#include "platform/keys.h"
#include "support/fixture.h"
#include "kit/menu.h"

namespace zorp::test {
namespace {

class MenuTest : public ZorpTest {
 protected:
  MenuTest() { DefineMenus(); }
  int Open(GameMenu& menu, int row, int col) {
    PullDownMenu(menu.record, menu.items, menu.title, MenuFooter, row, col);
    return menu.record.choice;
  }
};

TEST_F(MenuTest, TheGameMenusAreDefinedWithTheirItemsTitlesAndColours) {
  EXPECT_EQ(MainMenu.items, (std::vector<std::string>{" Play a new game", " Load an old game",
                                                       " Game Overview", " Drop back and punt! "}));
  EXPECT_EQ(ModificationsMenu.items,
            (std::vector<std::string>{" Rename a player", " Delete a player",
                                      " Change the winning score "}));
  EXPECT_EQ(SaveQuitMenu.items,
            (std::vector<std::string>{" Save game and quit", " Quit without saving"}));
  EXPECT_EQ(MainMenu.title, " ZORP! Main Menu");
  EXPECT_EQ(ModificationsMenu.title, " ZORP! Modifications");
  EXPECT_EQ(SaveQuitMenu.title, " ZORP! Save/Quit");
  EXPECT_EQ(MenuFooter, std::string("\x20\x18\x19\x20\x11\xC4\xD9 <ESC> "));
  for (const GameMenu* m : {&MainMenu, &ModificationsMenu, &SaveQuitMenu}) {
    const MenuRecord& r = m->record;
    EXPECT_EQ(r.style, 2);
    EXPECT_EQ((std::vector<int>{r.frameFg, r.frameBg, r.itemFg, r.itemBg, r.highFg, r.highBg,
                                r.titleFg, r.titleBg, r.footFg, r.footBg, r.choice}),
              (std::vector<int>{15, 3, 15, 3, 14, 4, 14, 3, 14, 3, 0}));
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
  GameMenu* menu;
  int row, col;
  int bottom, right;
  int titleCol, footerCol;
};
const PlacementCase kPlacements[] = {
    {&MainMenu, 11, 29, 16, 53, 33, 34},
    {&MainMenu, 15, 42, 20, 66, 46, 47},
    {&ModificationsMenu, 12, 26, 16, 55, 30, 34},
    {&SaveQuitMenu, 12, 28, 15, 51, 31, 33},
};

TEST_F(MenuTest, EachMenuStandsWhereItsCornerAndWidthPutIt) {
  SetColours(2, 0);
  for (int row = 1; row <= 25; ++row) PrintAt(row, 1, std::string(80, 'x'));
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
    EXPECT_EQ(Dump(s, p.row + 1, p.col + 2, p.row + 1, p.col + 2 + static_cast<int>(p.menu->items[0].size()) - 1),
              p.menu->items[0]);
  }
}

struct NavigationCase {
  const char* name;
  std::vector<int> keys;
  int choice;
};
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
    MainMenu.record.choice = 0;
    for (int k : c.keys) keys.Press(k);
    EXPECT_LEAVES_NO_TRACE(Open(MainMenu, 11, 29));
    EXPECT_EQ(MainMenu.record.choice, c.choice);
    EXPECT_TRUE(keys.empty());
  }
}

TEST_F(MenuTest, TheHighlightMovesAndThePreviousItemGoesBackToItemColours) {
  keys.Press(kDown).Press(kDown).Press(kEnter);
  Open(MainMenu, 11, 29);
  // the page as shown when Enter was read: item 3 highlighted, 1 and 2 not
  EXPECT_EQ(DumpAttrs(sys.display.shown, 12, 31, 14, 31), "3F\n3F\n4E");
  EXPECT_EQ(DumpAttrs(sys.display.shown, 14, 30, 14, 52).substr(0, 5), "3F 4E");
  EXPECT_EQ(DumpAttrs(sys.display.shown, 14, 51, 14, 52), "4E 3F");
}

struct MemoryCase {
  int chosen;      // what the first opening chose (-1 Esc)
  int reopensOn;   // the item Enter picks at once on the next opening
};
constexpr MemoryCase kMemory[] = {{1, 1}, {2, 2}, {3, 3}, {4, 1}, {-1, 1}};

TEST_F(MenuTest, AReopenedMenuStartsOnTheLastChoiceUnlessItWasTheLastItemOrEsc) {
  for (const MemoryCase& c : kMemory) {
    SCOPED_TRACE(c.chosen);
    MainMenu.record.choice = 0;
    if (c.chosen == -1) {
      keys.Press(kEsc);
    } else {
      for (int i = 1; i < c.chosen; ++i) keys.Press(kDown);
      keys.Press(kEnter);
    }
    EXPECT_EQ(Open(MainMenu, 11, 29), c.chosen);
    keys.Press(kEnter);
    EXPECT_EQ(Open(MainMenu, 15, 42), c.reopensOn);
  }
}

TEST_F(MenuTest, KeysPressedBeforeTheMenuShowedAreActedOnAtOnce) {
  keys.Pause(0.1).Press(kDown).Pause(0.1).Press(kEnter);
  WaitUntil(sys.clock.Now() + 1.0);  // the keys arrive while the game waits out time
  const double shownAt = sys.clock.Now();
  EXPECT_EQ(Open(SaveQuitMenu, 12, 28), 2);
  EXPECT_EQ(sys.clock.Now(), shownAt);
}

TEST_F(MenuTest, TheCursorIsHiddenAfterTheMenu) {
  Locate(3, 4, 1);
  keys.Press(kEsc);
  Open(ModificationsMenu, 12, 26);
  EXPECT_FALSE(TheConsole().cursorShown());
}

struct StyleCase {
  int style;
  const char* drawn;
};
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
    MenuRecord record;
    record.style = static_cast<int16_t>(c.style);
    keys.Press(kEsc);
    PullDownMenu(record, {" a", " bbb"}, c.style == 0 ? "" : " T", c.style == 0 ? "" : "F  ", 5, 5);
    EXPECT_EQ(Dump(sys.display.shown, 5, 5, 8, c.style == 0 ? 14 : 13), c.drawn);
  }
}

}  // namespace
}  // namespace zorp::test
