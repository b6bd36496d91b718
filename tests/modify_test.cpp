// The in-game modifications behind F9, driven by scripted keys: the
// Modifications menu's items, every dialogue as drawn, what bad answers and
// Esc do, the notices and error boxes, and the hot keys over a dialogue.
#include <string>
#include <vector>

#include "app/actions.h"
#include "app/menus.h"
#include "setup/setup.h"
#include "setup_fixture.h"

namespace zorp::test {
namespace {

// Starts from two named players and a third whose name is eight blanks, which is how a deleted
// player looks, with a winning score of 30000. Players are numbered from 1, so Ann with 24500 is
// player 1, and names are kept centred in eight cells.
class ModifyTest : public SetupTest {
 protected:
  ModifyTest() {
    Players({{"  Ann   ", 24500}, {"  Bob   ", 1000}, {std::string(8, ' '), 0}}, 30000);
  }
};

// The Modifications menu's items open the three dialogues; Esc opens none.
TEST_F(ModifyTest, EachModificationsItemOpensItsDialogueAndEscOpensNone) {
  DefineMenus();
  // The number of Down presses from the top item, then the column where the opened dialogue's
  // title begins on row 10.
  struct Item {
    int downs;
    int titleCol;
    const char* title;
  };
  const Item kItems[] = {{0, 30, " ZORP!  Rename a Player "},
                         {1, 29, " ZORP!  Delete a Player "},
                         {2, 26, " ZORP! Change Winning Score "}};
  for (const Item& item : kItems) {
    SCOPED_TRACE(item.title);
    // Puts the bar back on the first item, so that `downs` counts from the top and not from the
    // item chosen in the round before.
    ModificationsMenu.choice = 0;
    const size_t base = film.keyFrames.size();
    for (int i = 0; i < item.downs; ++i) keys.Press(kDown);
    keys.Press(kEnter);
    Esc();  // in the dialogue's first field
    EXPECT_LEAVES_NO_TRACE(RunMenu(ModificationsMenu, 12, 26));
    // Key frames count from `base`: the Down presses, then Enter, then the Esc. For the third item
    // that is base + 3, the picture standing while the dialogue waits for its first key.
    EXPECT_TRUE(Film::Shows(film.AtKey(base + item.downs + 1), 10, item.titleCol, item.title));
  }
  // With Esc alone the last picture taken is still the menu, so no dialogue was drawn after it.
  Esc();
  EXPECT_LEAVES_NO_TRACE(RunMenu(ModificationsMenu, 12, 26));
  EXPECT_TRUE(Film::Shows(film.frames.back(), 12, 30, " ZORP! Modifications "));
  EXPECT_TRUE(keys.empty());
}

TEST_F(ModifyTest, RenameDialogueAsDrawn) {
  Answer("2");
  // The first Esc leaves the name and goes back to the player number; the second leaves the
  // dialogue.
  Esc();
  Esc();
  EXPECT_LEAVES_NO_TRACE(RenamePlayer(InPlay()));
  // Key 0 is the 2, key 1 its Enter, so at key 2 the number has been accepted and the name field
  // is open with Bob's name in it.
  const Page& w = film.AtKey(2);
  EXPECT_EQ(Dump(w, 10, 24, 16, 59),
            "╔═════ ZORP!  Rename a Player ═════╗\n"
            "║                                  ║\n"
            "║     RENAME player #  2           ║\n"
            "║                                  ║\n"
            "║     PLAYER # 2  is:   Bob        ║\n"
            "║                                  ║\n"
            "╚════ press <RETURN> when done ════╝");
  EXPECT_EQ(DumpAttrs(w, 10, 24, 10, 24), "6F");
  EXPECT_EQ(DumpAttrs(w, 10, 30, 10, 30), "6F");  // title
  EXPECT_EQ(DumpAttrs(w, 16, 29, 16, 29), "6F");  // footer
  EXPECT_EQ(DumpAttrs(w, 12, 30, 12, 30), "61");  // prompt
  // The name field is all eight cells, the blanks around Bob included.
  EXPECT_EQ(DumpAttrs(w, 14, 46, 14, 53), "61 61 61 61 61 61 61 61");
}

struct RenameCase {
  const char* name;
  int player;
  const char* typed;
  const char* stored;
};
// Centring puts the odd spare cell on the right: Zed leaves five cells, two before and three
// after, and Q leaves seven, three before and four after. Eight letters leave none.
const RenameCase kRenames[] = {
    {"a three-letter name is centred", 2, "Zed", "  Zed   "},
    {"eight letters fill the field", 1, "Annabell", "Annabell"},
    {"an empty name deletes but keeps the score", 1, "", "        "},
    {"a deleted player gets a name again", 3, "Dee", "  Dee   "},
    {"leading spaces are dropped", 2, "   Q", "   Q    "},
};

TEST_F(ModifyTest, RenameStoresTheCentredNameAndConfirms) {
  for (const RenameCase& c : kRenames) {
    SCOPED_TRACE(c.name);
    // Each case needs the original names and scores, since the one before has changed them.
    Players({{"  Ann   ", 24500}, {"  Bob   ", 1000}, {std::string(8, ' '), 0}}, 30000);
    // A rename must never touch the score, not even when an empty name blanks the player; only
    // DeletePlayer sets it to 0.
    const int32_t score = InPlay().players[c.player].score;
    Answer(std::to_string(c.player)).Rename(c.typed);
    const size_t frames = film.frames.size();
    EXPECT_LEAVES_NO_TRACE(RenamePlayer(InPlay()));
    EXPECT_EQ(Name(c.player), c.stored);
    EXPECT_EQ(InPlay().players[c.player].score, score);
    // the notice comes over the screen without the dialogue
    const Page& notice = film.frames.back();
    // Proves that this case drew something, so the last frame is not the notice left from the case
    // before.
    EXPECT_GT(film.frames.size(), frames);
    EXPECT_TRUE(Film::Shows(notice, 12, 18, "Name change successful!  Screen will update."));
    // The dialogue's frame began at (10, 24). The background's letters stand there again, so the
    // dialogue was taken down before the notice came up.
    EXPECT_TRUE(Film::Shows(notice, 10, 24, "kkkk"));
  }
}

TEST_F(ModifyTest, RenameAsksAgainForANumberOutOfRangeAndEscLeavesTheNameAlone) {
  // Only 1 to 3 are players here. Each bad answer is refused without an error box and without a
  // key to close one, the empty one being a bare Enter.
  for (const char* bad : {"4", "0", "a", "", "-"}) Answer(bad);
  Answer("1");
  keys.Type("XYZ");
  Esc();  // at the name: back to the player number
  Esc();
  EXPECT_LEAVES_NO_TRACE(RenamePlayer(InPlay()));
  EXPECT_EQ(Name(1), "  Ann   ");
  // The answers 4, 0 and a take keys 0 to 5, so key 6 is read after three refusals, with the
  // number's cell at column 47 blank again.
  EXPECT_TRUE(Film::Shows(film.AtKey(6), 12, 47, " "));  // asked again, field blank
  // after Esc at the name the question is asked again; row 14 stays
  const Page& again = film.AtKey(15);
  EXPECT_TRUE(Film::Shows(again, 12, 30, "RENAME player #   "));
  EXPECT_TRUE(Film::Shows(again, 14, 30, "PLAYER # 1  is: XYZnn   "));
}

TEST_F(ModifyTest, DeleteAsksAndDeletesOnYes) {
  for (int yes : {'Y', 'y'}) {
    SCOPED_TRACE(yes);
    Players({{"  Ann   ", 24500}, {"  Bob   ", 1000}, {std::string(8, ' '), 0}}, 30000);
    Answer("2");
    // The question takes a single key, with no Enter after it.
    keys.Press(yes);
    EXPECT_LEAVES_NO_TRACE(DeletePlayer(InPlay()));
    EXPECT_EQ(Name(2), std::string(8, ' '));
    EXPECT_EQ(InPlay().players[2].score, 0);
    EXPECT_EQ(InPlay().players[1].score, 24500);
    // The name goes in with all its eight cells, directly after the word Delete and with one space
    // behind it, which gives two spaces before Bob and four after.
    EXPECT_TRUE(film.Showed(12, 27, "   Delete  Bob    (Y/N)?   "));
    EXPECT_TRUE(Film::Shows(film.frames.back(), 12, 16,
                            "Player deletion successful!  Screen will update."));
  }
  EXPECT_TRUE(Film::Shows(film.AtKey(0), 10, 29, " ZORP!  Delete a Player "));
  EXPECT_TRUE(Film::Shows(film.AtKey(0), 14, 28, " press <RETURN> when done "));
  EXPECT_TRUE(Film::Shows(film.AtKey(0), 12, 31, "DELETE player #  "));
}

TEST_F(ModifyTest, AnyOtherAnswerDeletesNothingAndAsksForANumberAgain) {
  // Enter and Esc count as a no here, and a no does not close the dialogue, so the second Esc is
  // what leaves it.
  for (int no : std::vector<int>{'N', 'n', kEnter, kEsc, 'x', FKey(5)}) {
    SCOPED_TRACE(no);
    const size_t base = film.keyFrames.size();
    Answer("1");
    keys.Press(no);
    Esc();
    EXPECT_LEAVES_NO_TRACE(DeletePlayer(InPlay()));
    EXPECT_EQ(Name(1), "  Ann   ");
    EXPECT_EQ(InPlay().players[1].score, 24500);
    // The 1, its Enter and the answer are keys base to base + 2; at base + 3 the number is asked
    // for again with its field blank.
    EXPECT_TRUE(Film::Shows(film.AtKey(base + 3), 12, 31, "DELETE player #  "));
    }
}

TEST_F(ModifyTest, DeletingADeletedPlayerGivesTheErrorWithHisNumber) {
  Answer("2");
  keys.Press('y');
  DeletePlayer(InPlay());
  Answer("2");
  keys.Press('x');  // closes the error box
  // After the error box the dialogue asks for a number again, so it takes this Esc to get out.
  Esc();
  DeletePlayer(InPlay());
  EXPECT_TRUE(film.Showed(12, 22, "Player # 2 has already been deleted!"));
  EXPECT_TRUE(film.Showed(11, 35, "* ERROR *"));
  EXPECT_TRUE(keys.empty());
}

// The gap before a shorter name comes from its own padding, so a name that fills all eight cells
// shows none.
TEST_F(ModifyTest, AnEightLetterNameFollowsDeleteWithoutASpace) {
  Players({{"Annabell", 24500}, {"  Bob   ", 1000}, {std::string(8, ' '), 0}}, 30000);
  Answer("1");
  keys.Press('n');
  Esc();
  DeletePlayer(InPlay());
  EXPECT_TRUE(film.Showed(12, 27, "   DeleteAnnabell (Y/N)?   "));
}

TEST_F(ModifyTest, DeleteAsksAgainForANumberOutOfRange) {
  for (const char* bad : {"4", "0", "a"}) Answer(bad);
  Esc();
  EXPECT_LEAVES_NO_TRACE(DeletePlayer(InPlay()));
  EXPECT_EQ(InPlay().numPlayers, 3);
  // A number out of range is only asked for again; the error box is kept for a player already
  // deleted.
  EXPECT_FALSE(film.Showed(11, 35, "* ERROR *"));
}

TEST_F(ModifyTest, WinningScoreDialogueAsDrawn) {
  Esc();
  EXPECT_LEAVES_NO_TRACE(ChangeWinningScore(InPlay()));
  const Page& w = film.AtKey(0);
  EXPECT_EQ(Dump(w, 10, 22, 20, 57),
            "╔═══ ZORP! Change Winning Score ═══╗\n"
            "║                                  ║\n"
            "║  Current Winning Score: 30000    ║\n"
            "║                                  ║\n"
            "║  New Winning Score:              ║\n"
            "║                                  ║\n"
            "║  What score are we playing to?   ║\n"
            "║  Expressed in thousands, from    ║\n"
            "║  10 = 10,000 to 900 = 900,000.   ║\n"
            "║                                  ║\n"
            "╚════ press <RETURN> when done ════╝");
  EXPECT_EQ(DumpAttrs(w, 16, 25, 16, 25), "6F");
  EXPECT_EQ(DumpAttrs(w, 12, 25, 12, 25), "61");
  // Three cells, enough for the largest answer, 900.
  EXPECT_EQ(DumpAttrs(w, 14, 44, 14, 46), "61 61 61");
  EXPECT_EQ(InPlay().winningScore, 30000);
}

TEST_F(ModifyTest, AScoreNotAboveEveryPlayersIsRefusedWithTheErrorBox) {
  // Answers are in thousands and must be above the highest score: 24 gives 24000, below Ann's
  // 24500, and is refused, while 25 gives 25000 and passes.
  Answer("24");
  keys.Press('x');
  Answer("25");
  EXPECT_LEAVES_NO_TRACE(ChangeWinningScore(InPlay()));
  EXPECT_EQ(InPlay().winningScore, 25000);
  EXPECT_TRUE(film.Showed(12, 17, "Score must be HIGER than any current player's!"));
  EXPECT_TRUE(Film::Shows(film.frames.back(), 12, 25, "Winning Score has been changed!"));
  // Key 4 is the 2 of the second answer, after 2, 4, Enter and the x that closed the box. The
  // dialogue is still up and shows the old score.
  EXPECT_TRUE(Film::Shows(film.AtKey(4), 12, 25, "Current Winning Score: 30000"));
}

struct NewScoreCase {
  const char* name;
  int32_t topScore;      // player 1's game score
  bool topDeleted;       // player 1 blanked by a rename, score kept
  const char* typed;
  bool refusedWithError;
  int32_t stored;        // 0: nothing stored, Esc follows
};
// Two checks with different outcomes: an answer that is no number or lies outside 10 to 900 is
// refused without a word, while one in range but not above every score brings the error box. 10000
// against 10000 fails, 10000 against 9990 passes.
const NewScoreCase kNewScores[] = {
    {"10 when every score is below 10,000", 9990, false, "10", false, 10000},
    {"900 when every score is below 900,000", 899999, false, "900", false, 900000},
    {"a score equal to the new one", 10000, false, "10", true, 0},
    {"a blanked player's score counts", 24500, true, "24", true, 0},
    {"5 is refused silently", 0, false, "5", false, 0},
    {"950 is refused silently", 0, false, "950", false, 0},
    {"not a number", 0, false, "x", false, 0},
    {"9.6 rounds to 10", 0, false, "9.6", false, 10000},
};

TEST_F(ModifyTest, NewWinningScoreTable) {
  for (const NewScoreCase& c : kNewScores) {
    SCOPED_TRACE(c.name);
    // The starting score lies above the 900,000 that can be set, so a stored 10000 or 900000
    // cannot be taken for the old value.
    Players({{c.topDeleted ? std::string(8, ' ') : "  Ann   ", c.topScore}, {"  Bob   ", 0}}, 950000);
    const size_t frames = film.frames.size();
    Answer(c.typed);
    if (c.refusedWithError) keys.Press('x');
    if (c.stored == 0) Esc();
    EXPECT_LEAVES_NO_TRACE(ChangeWinningScore(InPlay()));
    EXPECT_EQ(InPlay().winningScore, c.stored == 0 ? 950000 : c.stored);
    bool error = false;
    // Looks only at the frames of this case, as earlier cases may have shown the box.
    for (size_t i = frames; i < film.frames.size(); ++i)
      error = error || Film::Shows(film.frames[i], 11, 35, "* ERROR *");
    EXPECT_EQ(error, c.refusedWithError);
    EXPECT_TRUE(keys.empty());
  }
}

TEST_F(ModifyTest, ThroughF9TheNewScoreIsWhatF3Shows) {
  DefineMenus();
  BindGameHotKeys();
  HotKeys(HotKeyState::kOn);
  keys.Press(FKey(9)).Press(kDown).Press(kDown).Press(kEnter);
  Answer("31");
  // The pause lets the notice of the change run out by itself; a key pressed sooner would close
  // the notice instead of reaching F3. The space then closes F3's window.
  keys.Pause(5).Press(FKey(3)).Press(' ').Press('z');
  // Everything before the z happens inside this one key read: the hot keys run their windows and
  // the read goes on.
  EXPECT_EQ(WaitKey(), 'z');
  EXPECT_EQ(InPlay().winningScore, 31000);
  EXPECT_TRUE(film.Showed(12, 31, "║  31000 POINTS   ║"));
}

TEST_F(ModifyTest, OtherHotKeysOpenOverADialogueAndEditingGoesOn) {
  DefineMenus();
  BindGameHotKeys();
  HotKeys(HotKeyState::kOn);
  keys.Press(FKey(9)).Press(kEnter).Press('1');
  keys.Press(FKey(5)).Press(' ');  // the scoring rules over the rename dialogue
  // Ends the number typed before F5, which shows that the 1 was still in its field when the rules
  // closed.
  keys.Press(kEnter);
  Rename("Eve");
  keys.Pause(5).Press('z');
  EXPECT_EQ(WaitKey(), 'z');
  EXPECT_EQ(Name(1), "  Eve   ");
  EXPECT_TRUE(film.Showed(10, 30, " ZORP! Scoring Rules "));
}

// A menu over the name field gives the field its cursor back: after F10
// and Esc the cursor shows where it stood, in the same mode, and a notice
// (F3) afterwards puts it back there too; editing goes on at that cell.
TEST_F(ModifyTest, TheNameFieldKeepsItsCursorAcrossAMenuAndANotice) {
  DefineMenus();
  BindGameHotKeys();
  struct Seen {
    bool shown;
    int row, col;
    CursorShape shape;
  };
  std::vector<Seen> seen;
  // F4 serves as a probe here: pressed in the middle of the edit, it records the cursor as it
  // stands and opens no window. It is bound after the game's own hot keys so that this binding is
  // the one in force.
  BindHotKey(4, [&] {
    const Console& c = TheConsole();
    seen.push_back({c.cursorShown(), c.CursorRow(), c.CursorColumn(), c.cursorShape()});
  });
  HotKeys(HotKeyState::kOn);
  keys.Press(FKey(9)).Press(kEnter).Press('1').Press(kEnter);  // Rename player 1
  // The field begins at column 46, so one step right gives the column 47 expected below; insert
  // mode is what makes the cursor thin.
  keys.Press(kInsert).Press(kRight).Press(FKey(4));  // insert mode, on the second cell
  keys.Press(FKey(10)).Press(kEsc).Press(FKey(4));
  keys.Press(FKey(3)).Press(' ').Press(FKey(4));
  keys.Type("X").Press(kEnter).Pause(5).Press('z');
  EXPECT_EQ(WaitKey(), 'z');
  // The last blank falls off the full field. The five characters from X to n leave three spare
  // cells, one before and two after, so centring keeps them where they were typed.
  EXPECT_EQ(Name(1), " X Ann  ");  // X inserted on the second cell, before " Ann"
  // One record before any window, one after the menu and one after the notice; all three must
  // agree.
  ASSERT_EQ(seen.size(), 3u);
  for (size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(seen[i].shown);
    EXPECT_EQ(seen[i].row, 14);
    EXPECT_EQ(seen[i].col, 47);
    EXPECT_EQ(seen[i].shape, CursorShape::kThin);
  }
  // Shows that F10 really opened its menu over the field, without which the second record would
  // prove nothing.
  EXPECT_TRUE(film.Showed(12, 31, " ZORP! Save/Quit "));
}

}  // namespace
}  // namespace zorp::test
