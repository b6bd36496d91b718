// The line input field: every key of its table on small fields, the fixed
// width, the cursor and its shapes, the colour defaults, the beep and the
// input-cancelled flag.
#include <string>
#include <vector>

#include "game/settings.h"
#include "platform/keys.h"
#include "support/fixture.h"
#include "kit/editline.h"
#include "kit/msgbox.h"

namespace zorp::test {
namespace {

// Runs the line editor on a field with scripted keys and compares the text, the cursor's offset,
// the beeps and the colours with the expected ones. The keys are queued before EditLine is called,
// since it reads them until Enter or Esc. The field is as wide as the text it starts with, and the
// cursor may stand one place past its last cell. Hot keys run inside the field's key wait, which
// the cursor test uses to look at the screen in mid-edit.
constexpr int kRow = 14, kCol = 43;

class EditLineTest : public ZorpTest {
 protected:
  // Edits `text` at (kRow, kCol) with the keys, then Enter; the cursor's
  // final offset in the field.
  int Edit(std::string& text, const std::vector<int>& script) {
    for (int k : script) keys.Press(k);
    keys.Press(kEnter);
    // EditLine takes no position: the field starts wherever the cursor was put.
    Locate(kRow, kCol);
    const EditedLine edited = EditLine(text, {14, 1});
    EXPECT_TRUE(edited.entered);  // left with Enter
    text = edited.text;
    return CursorColumn() - kCol;
  }
  int Beeps() const {
    int n = 0;
    // Tones of other pitches in the log are left out; the comparison adds 1 or 0.
    for (const ToneSpan& s : sys.audio.spans) n += s.hz == 999;
    return n;
  }
};

struct KeyCase {
  const char* name;
  const char* start;
  std::vector<int> keys;
  const char* text;
  // Offset from the first cell; a value equal to the length of the text means past the end.
  int cursor;
  int beeps;
};

// In the row where insert goes past the end, AB becomes xA with the cursor at 1, then xy with it
// at 2, and z finds no cell, so it beeps and changes nothing.
const KeyCase kKeyCases[] = {
    {"one cell: a digit fills it and the cursor passes the end", " ", {'3'}, "3", 1, 0},
    {"one cell: a second digit beeps and changes nothing", " ", {'3', '4'}, "3", 1, 1},
    {"one cell: Backspace after it clears the cell", " ", {'3', '4', kBackspace}, " ", 0, 1},
    {"insert on the B", "AB      ", {kInsert, kRight, 'X'}, "AXB     ", 2, 0},
    {"insert on a full field loses the last character", "ABCDEFGH", {kInsert, 'X'}, "XABCDEFG", 1, 0},
    {"insert past the end beeps", "AB", {kInsert, 'x', 'y', 'z'}, "xy", 2, 1},
    {"Insert twice is overwrite again", "ABC", {kInsert, kInsert, 'x'}, "xBC", 1, 0},
    {"overwrite replaces", "ABCDEFGH", {'x', 'y'}, "xyCDEFGH", 2, 0},
    {"overwrite past the end beeps", "AB", {'x', 'y', 'z'}, "xy", 2, 1},
    {"Delete on the first cell", "ABC", {kDelete}, "BC ", 0, 0},
    {"Delete in the middle", "ABCD", {kRight, kDelete}, "ACD ", 1, 0},
    {"Delete on the last cell clears it", "ABC", {kEnd, kDelete}, "AB ", 2, 0},
    {"Delete past the end does nothing", "AB", {'x', 'y', kDelete}, "xy", 2, 0},
    {"Backspace in the middle", "ABCD", {kRight, kRight, kBackspace}, "ACD ", 1, 0},
    {"Backspace on the first cell does nothing", "ABC", {kBackspace}, "ABC", 0, 0},
    {"Right stops on the last cell", "ABC", {kRight, kRight, kRight, kRight}, "ABC", 2, 0},
    {"Right from past the end does not move", "AB", {'x', 'y', kRight}, "xy", 2, 0},
    {"Left stops on the first cell", "ABC", {kRight, kLeft, kLeft}, "ABC", 0, 0},
    {"Left from past the end", "AB", {'x', 'y', kLeft, 'z'}, "xz", 2, 0},
    {"End is the last cell, not after it", "ABCDEFGH", {kEnd}, "ABCDEFGH", 7, 0},
    {"End then typing reaches past the end", "ABC", {kEnd, 'x'}, "ABx", 3, 0},
    {"Home", "ABC", {kEnd, kHome, 'x'}, "xBC", 1, 0},
    {"Tab, Up and Down beep", "ABC", {kTab, kUp, kDown}, "ABC", 0, 3},
    {"control keys and other extended keys beep", "ABC",
     {kCtrlQ, 1, kPageUp, FKey(1), FKey(10), 0x85 * 256}, "ABC", 0, 6},
    {"space, tilde, 127 and 255 are characters", "    ", {' ', '~', 127, 255}, " ~\x7f\xff", 4, 0},
};

TEST_F(EditLineTest, EveryKeyOfTheTable) {
  for (const KeyCase& c : kKeyCases) {
    SCOPED_TRACE(c.name);
    // The audio log runs on through the whole test, so it is emptied for each row's count.
    sys.audio.spans.clear();
    std::string text = c.start;
    EXPECT_EQ(Edit(text, c.keys), c.cursor);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(text.size(), std::string(c.start).size());
    EXPECT_EQ(Beeps(), c.beeps);
  }
}

TEST_F(EditLineTest, TheBeepIsOneTickAt999HzWhateverTheSoundFlagSays) {
  ProgramSettings().sound = false;
  std::string text = "A";
  Edit(text, {kTab});
  // Without this the loop below would pass even if there were no beep at all.
  ASSERT_EQ(Beeps(), 1);
  for (const ToneSpan& s : sys.audio.spans) {
    if (s.hz == 999) {
      EXPECT_NEAR(s.duration, 1 / 18.2, 1e-3);
    }
  }
}

TEST_F(EditLineTest, TheFieldStandsAtTheCursorInItsColoursAndShowsTheCodePageByte) {
  std::string text = "   ";
  Edit(text, {130, 'x'});  // an e acute arrives from the terminal as byte 130
  EXPECT_EQ(text, "\x82x ");
  const Page& page = TheConsole().page(0);
  // The dump takes one cell more on either side to show that the field's neighbours stay blank.
  EXPECT_EQ(Dump(page, kRow, kCol - 1, kRow, kCol + 3), " éx  ");
  EXPECT_EQ(DumpAttrs(page, kRow, kCol, kRow, kCol + 2), "1E 1E 1E");
  EXPECT_FALSE(TheConsole().cursorShown());
}

struct ColourCase {
  Colours colours;
  const char* attrs;
};
// A zero in either half discards both: {0, 3} loses its background 3 too and comes out as 7 on 1.
constexpr ColourCase kColourCases[] = {
    {{14, 0}, "17"},
    {{0, 3}, "17"},
    {{0, 0}, "17"},
    {{1, 6}, "61"},
};

TEST_F(EditLineTest, AColourOfZeroGivesTheDefaults) {
  for (const ColourCase& c : kColourCases) {
    SCOPED_TRACE(std::to_string(c.colours.fg) + " on " + std::to_string(c.colours.bg));
    keys.Press(kEnter);
    Locate(3, 3);
    EditLine("a", c.colours);
    EXPECT_EQ(DumpAttrs(TheConsole().page(0), 3, 3, 3, 3), c.attrs);
  }
}

TEST_F(EditLineTest, EscKeepsTheEditsAndSaysTheFieldWasCancelled) {
  keys.Press('x').Press(kEsc);
  Locate(kRow, kCol);
  const EditedLine edited = EditLine("ABC", {14, 1});
  EXPECT_FALSE(edited.entered);
  // The x typed over the A is kept, so entered, not the text, tells a cancel from an Enter.
  EXPECT_EQ(edited.text, "xBC");
}

// What the cursor looked like while the field waited, seen from a hot key.
struct CursorSeen {
  bool shown;
  CursorShape shape;
  int column;
};

TEST_F(EditLineTest, CursorShapeFollowsTheModeAndSurvivesAHotKeyWindow) {
  std::vector<CursorSeen> seen;
  BindHotKey(4, [&] {
    seen.push_back({TheConsole().cursorShown(), TheConsole().cursorShape(), CursorColumn()});
    // The box waits for a key and takes the q that follows F4 in the script; otherwise the q would
    // be typed into the field.
    MessageBox(MessageKind::kPrompt, "over the field");
    seen.push_back({TheConsole().cursorShown(), TheConsole().cursorShape(), CursorColumn()});
  });
  HotKeys(HotKeyState::kOn);
  std::string text = "ABCDEFGH";
  // Two Rights put the cursor on C, Insert switches the mode, and X pushes C to G along while H
  // drops off.
  Edit(text, {FKey(4), 'q', kRight, kRight, kInsert, FKey(4), 'q', 'X'});
  EXPECT_EQ(text, "ABXCDEFG");  // editing went on with the same cursor and mode
  ASSERT_EQ(seen.size(), 4u);
  // Pairs of before and after the box: block while overwriting at offset 0, thin while inserting
  // at offset 2.
  const CursorSeen want[] = {{true, CursorShape::kBlock, kCol},
                             {true, CursorShape::kBlock, kCol},
                             {true, CursorShape::kThin, kCol + 2},
                             {true, CursorShape::kThin, kCol + 2}};
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(seen[i].shown, want[i].shown);
    EXPECT_EQ(seen[i].shape, want[i].shape);
    EXPECT_EQ(seen[i].column, want[i].column);
  }
}

}  // namespace
}  // namespace zorp::test
