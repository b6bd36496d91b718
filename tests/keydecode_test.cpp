// The key decoder: terminal bytes in, the game's key codes out.
#include "terminal/keydecode.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "kit/editline.h"
#include "app/menus.h"
#include "kit/menu.h"
#include "platform/keys.h"
#include "support/fixture.h"

namespace zorp {
namespace {

// Copies the decoded queue into a vector so a whole table row compares at once. The row "Esc
// pressed twice" expects both keys, so a trailing ESC has to come out here and not stay waiting.
std::vector<int> Decode(const std::string& bytes) {
  std::deque<int> keys = DecodeAll(bytes);
  return {keys.begin(), keys.end()};
}

// Pop gives 0 when no key is ready, so 0 ends the loop and can't itself be a key. A sequence still
// cut short stays pending in the decoder.
std::vector<int> Drain(KeyDecoder& d) {
  std::vector<int> keys;
  while (int k = d.Pop()) keys.push_back(k);
  return keys;
}

struct Case {
  const char* what;
  std::string bytes;
  std::vector<int> keys;
};

// Extended keys are the PC scan code times 256: F1 is 0x3B * 256 = 15104, Insert 0x52 * 256 =
// 20992. The Alt+digit literals are split after the escape because a hex escape takes in the hex
// digits that follow it, so the digit would become part of the character.
const Case kKeyTable[] = {
    {"letters", "aA", {97, 65}},
    {"digits and space", "1 6", {49, 32, 54}},
    {"Enter as CR", "\r", {kEnter}},
    {"Enter as LF", "\n", {kEnter}},
    {"Backspace as DEL", "\x7f", {kBackspace}},
    {"Backspace as BS", "\b", {kBackspace}},
    {"Tab", "\t", {9}},
    {"Ctrl+Q and Ctrl+S reach the game", "\x11\x13", {17, 19}},
    {"Ctrl+C is a key", "\x03", {3}},
    {"arrows, normal mode", "\x1b[A\x1b[B\x1b[D\x1b[C", {kUp, kDown, kLeft, kRight}},
    {"arrows, application mode", "\x1bOA\x1bOB\x1bOD\x1bOC", {kUp, kDown, kLeft, kRight}},
    {"Home, all spellings", "\x1b[H\x1b[1~\x1b[7~\x1bOH", {kHome, kHome, kHome, kHome}},
    {"End, all spellings", "\x1b[F\x1b[4~\x1b[8~\x1bOF", {kEnd, kEnd, kEnd, kEnd}},
    {"Insert and Delete", "\x1b[2~\x1b[3~", {20992, 21248}},
    {"Page Up and Down", "\x1b[5~\x1b[6~", {0x4900, 0x5100}},
    {"F1-F4 as SS3", "\x1bOP\x1bOQ\x1bOR\x1bOS", {15104, 15360, 15616, 15872}},
    {"F1-F4 as CSI n ~", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~", {FKey(1), FKey(2), FKey(3), FKey(4)}},
    {"F1-F5 of the linux console", "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E",
     {FKey(1), FKey(2), FKey(3), FKey(4), FKey(5)}},
    {"F5-F10", "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~",
     {FKey(5), FKey(6), FKey(7), FKey(8), FKey(9), 17408}},
    {"Alt+letter", "\x1bx\x1bQ", {AltLetter('x'), AltLetter('q')}},
    {"Alt+1..9 and Alt+0 act as F1..F10", "\x1b" "1\x1b" "9\x1b" "0", {FKey(1), FKey(9), FKey(10)}},
    {"Alt with a key that has no Alt code gives the key", "\x1b-\x1b\r", {'-', kEnter}},
    {"Esc pressed twice", "\x1b\x1b", {kEsc, kEsc}},
    {"Esc then a sequence", "\x1b\x1b[A", {kEsc, kUp}},
    {"keypad in application mode", "\x1bOM\x1bOp\x1bOy\x1bOk", {kEnter, '0', '9', '+'}},
    {"keys in one read keep their order", "ab\x1b[Ac\x1bOP", {97, 98, kUp, 99, FKey(1)}},
};

TEST(KeyDecoder, KeyTable) {
  for (const Case& c : kKeyTable) EXPECT_EQ(Decode(c.bytes), c.keys) << c.what;
}

// Keys held with Shift, Ctrl or Alt: the PC's own codes, never the plain
// key's (so no hot key runs); Shift leaves the cursor keys as they are;
// combinations without a PC code are dropped, the key after them kept.
const Case kModifiedCases[] = {
    {"Ctrl+Home and Ctrl+End, both spellings", "\x1b[1;5H\x1b[1;5F\x1b[1;5~\x1b[4;5~",
     {kCtrlHome, kCtrlEnd, kCtrlHome, kCtrlEnd}},
    {"Ctrl+Left, Right, End, PgDn, Home, PgUp: the PC scan codes",
     "\x1b[1;5D\x1b[1;5C\x1b[1;5F\x1b[6;5~\x1b[1;5H\x1b[5;5~",
     {0x7300, 0x7400, 0x7500, 0x7600, 0x7700, 0x8400}},
    {"Shift, Ctrl and Alt with F1 as SS3", "\x1bO2P\x1bO5P\x1bO1;3P", {0x5400, 0x5E00, 0x6800}},
    {"Shift, Ctrl and Alt with F10", "\x1b[21;2~\x1b[21;5~\x1b[21;3~", {0x5D00, 0x6700, 0x7100}},
    {"a sub-parameter after the modifier", "\x1b[1;5:1D\x1b[15;2:1~", {kCtrlLeft, ShiftFKey(5)}},
    {"rxvt: Ctrl with arrows, editing and function keys", "\x1bOd\x1bOc\x1b[7^\x1b[8^\x1b[5^\x1b[6^\x1b[11^",
     {kCtrlLeft, kCtrlRight, kCtrlHome, kCtrlEnd, kCtrlPageUp, kCtrlPageDown, CtrlFKey(1)}},
    {"rxvt: Shift with arrows", "\x1b[a\x1b[b\x1b[c\x1b[d", {kUp, kDown, kRight, kLeft}},
    {"Shift leaves the cursor and editing keys as they are",
     "\x1b[1;2A\x1b[1;2D\x1b[1;2H\x1b[1;2F\x1b[2;2~\x1b[3;2~\x1b[5;2~",
     {kUp, kLeft, kHome, kEnd, kInsert, kDelete, kPageUp}},
    {"Alt with arrows and Home: no code", "\x1b[1;3A\x1b[1;3D\x1b[1;3Hx", {'x'}},
    {"Ctrl with Up and Down: no code", "\x1b[1;5A\x1b[1;5B\x1bOa\x1bObx", {'x'}},
    {"Ctrl with Insert and Delete: no code", "\x1b[2;5~\x1b[3;5~x", {'x'}},
    {"two modifiers at once: no code", "\x1b[1;6P\x1b[3;7~\x1b[1;6Dx", {'x'}},
    {"Meta: no code", "\x1b[1;9P\x1b[1;9Dx", {'x'}},
    {"modified F11 and F12: no code", "\x1b[23;5~\x1b[24;2~x", {'x'}},
    {"a mouse report in SS3 form stays garbage", "\x1bO<5Px", {'x'}},
};

// The modifier parameter is 1 plus a sum of bits: Shift 1, Alt 2, Ctrl 4, Meta 8. So 6 is
// Shift+Ctrl (1 + 1 + 4), 7 Alt+Ctrl and 9 Meta. Rows without a code end in a plain x: a sequence
// only partly consumed would leave extra keys before it.
TEST(KeyDecoder, ModifiedKeys) {
  for (const Case& c : kModifiedCases) EXPECT_EQ(Decode(c.bytes), c.keys) << c.what;
}

// The xterm forms of F1..F10: ESC [ 1 ; m P..S, then ESC [ n ; m ~.
std::string ModifiedFKeyBytes(int n, int modifier) {
  // Indexed by n, which must be 1 to 10. The first five entries are never read, as n up to 4
  // returns before the lookup.
  static constexpr int kTilde[11] = {0, 0, 0, 0, 0, 15, 17, 18, 19, 20, 21};
  std::string m = std::to_string(modifier);
  // The sum is an int, so the cast is needed to append a character: n = 3 with modifier 5 gives
  // 'P' + 2 = 'R', hence ESC [ 1 ; 5 R.
  if (n <= 4) return "\x1b[1;" + m + static_cast<char>('P' + n - 1);
  return "\x1b[" + std::to_string(kTilde[n]) + ";" + m + "~";
}

TEST(KeyDecoder, EveryFunctionKeyWithShiftCtrlOrAltHasItsOwnCode) {
  struct {
    const char* what;
    int modifier;
    // The scan code of F1 with this modifier; F2 to F10 follow without a gap. Ctrl+F10 is 0x5E + 9
    // = 0x67, times 256 = 0x6700. The three ranges of ten adjoin but don't overlap, which keeps
    // the codes distinct.
    int firstScan;
  } const kModifiers[] = {{"Shift", 2, 0x54}, {"Ctrl", 5, 0x5E}, {"Alt", 3, 0x68}};
  for (const auto& m : kModifiers)
    for (int n = 1; n <= 10; ++n)
      EXPECT_EQ(Decode(ModifiedFKeyBytes(n, m.modifier)), std::vector<int>{(m.firstScan + n - 1) * 256})
          << m.what << "+F" << n;
}

// The result is a code page 437 byte, not the Unicode number. C3 A9 carries 3 * 64 + 41 = 233, e
// acute in Unicode, whose place in the page is 130.
const Case kUtf8[] = {
    {"e acute", "\xc3\xa9", {130}},
    {"u umlaut", "\xc3\xbc", {129}},
    {"pound sign", "\xc2\xa3", {156}},
    {"sharp s", "\xc3\x9f", {225}},
    {"a box piece (three bytes)", "\xe2\x94\x82", {179}},
    {"a character after one", "\xc3\xa9x", {130, 'x'}},
    {"euro sign: not in the set, dropped", "\xe2\x82\xacx", {'x'}},
    {"smiley: its code would be a control key, dropped", "\xe2\x98\xbax", {'x'}},
    {"four-byte emoji dropped", "\xf0\x9f\x98\x80x", {'x'}},
};

TEST(KeyDecoder, Utf8GivesCodePage437) {
  for (const Case& c : kUtf8) EXPECT_EQ(Decode(c.bytes), c.keys) << c.what;
}

// Whatever the garbage, the "x" typed after it arrives, and nothing else.
const Case kGarbage[] = {
    {"Latin-1 byte", "\xe9x", {'x'}},
    {"cut two-byte character", "\xc3x", {'x'}},
    {"cut three-byte character", "\xe2\x94x", {'x'}},
    {"stray continuation bytes", "\x80\xbfx", {'x'}},
    {"overlong slash", "\xc0\xafx", {'x'}},
    {"overlong three-byte form", "\xe0\x80\xafx", {'x'}},
    {"surrogate half", "\xed\xa0\x80x", {'x'}},
    {"beyond Unicode", "\xf4\x90\x80\x80x", {'x'}},
    {"bytes that never start a character", "\xf8\xfe\xffx", {'x'}},
    {"NUL", std::string("\0x", 2), {'x'}},
    {"unknown CSI n ~", "\x1b[99~x", {'x'}},
    {"unknown CSI final", "\x1b[5zx", {'x'}},
    {"device attributes report", "\x1b[?1;2cx", {'x'}},
    {"SGR mouse report", "\x1b[<0;10;5Mx", {'x'}},
    {"focus events", "\x1b[I\x1b[Ox", {'x'}},
    {"unknown SS3 final", "\x1bOzx", {'x'}},
    {"linux console: unknown", "\x1b[[Zx", {'x'}},
    {"sequence cut by another", "\x1b[1\x1b[Ax", {kUp, 'x'}},
    {"sequence cut by a UTF-8 byte", "\x1b[1\xc3\xa9x", {130, 'x'}},
    {"huge parameter", "\x1b[" + std::string(1000, '1') + "~x", {'x'}},
    {"bracketed paste keeps the text only", "\x1b[200~hi\x1b[201~x", {'h', 'i', 'x'}},
};

// Where a valid byte breaks into a sequence, only the broken part is lost: ESC [ 1 followed by ESC
// [ A still gives kUp. Swallowing the second ESC would turn the rest into typed characters.
TEST(KeyDecoder, GarbageIsDroppedAndFollowingKeysKept) {
  for (const Case& c : kGarbage) EXPECT_EQ(Decode(c.bytes), c.keys) << c.what;
}

TEST(KeyDecoder, LoneEscSettlesAfterItsTimeLimit) {
  KeyDecoder d;
  d.Feed("\x1b", 10.0);
  EXPECT_DOUBLE_EQ(d.deadline(), 10.0 + KeyDecoder::kEscTimeout);
  d.Expire(10.0 + KeyDecoder::kEscTimeout / 2);
  EXPECT_EQ(d.Pop(), 0) << "too early to tell Esc from a sequence";
  // Reaching the deadline exactly is enough to settle the Esc, so a caller may wait until
  // deadline() and call Expire with that value.
  d.Expire(d.deadline());
  EXPECT_EQ(Drain(d), std::vector<int>{kEsc});
  EXPECT_FALSE(d.pending());
  EXPECT_EQ(d.deadline(), std::numeric_limits<double>::infinity());
}

struct Timed {
  const char* what;
  std::vector<std::pair<std::string, double>> reads;  // bytes, time read
  std::vector<int> keys;
};

// The limit runs from the latest byte, not the first: the slow link takes 0.120 in all and still
// gives F5, as no gap exceeds 0.030, while a gap of 0.100 settles what was waiting. kEscTimeout
// has to lie between those gaps.
const Timed kTimed[] = {
    {"sequence in two quick reads", {{"\x1b", 0}, {"[A", 0.010}}, {kUp}},
    {"slow link: each byte within the limit of the one before",
     {{"\x1b", 0}, {"[", 0.030}, {"1", 0.060}, {"5", 0.090}, {"~", 0.120}}, {FKey(5)}},
    {"Esc, then typing later", {{"\x1b", 0}, {"[A", 0.100}}, {kEsc, '[', 'A'}},
    {"Esc, then a letter later is no Alt", {{"\x1b", 0}, {"x", 0.100}}, {kEsc, 'x'}},
    {"ESC O left alone is Alt+O", {{"\x1bO", 0}, {"P", 0.100}}, {AltLetter('O'), 'P'}},
    {"cut UTF-8 character, then a key later", {{"\xc3", 0}, {"x", 0.100}}, {'x'}},
    {"UTF-8 character in two reads", {{"\xc3", 0}, {"\xa9", 0.001}}, {130}},
    {"legacy mouse report's opening, then a key later", {{"\x1b[M", 0}, {"q", 0.100}}, {'q'}},
};

TEST(KeyDecoder, TimeTellsEscFromSequences) {
  for (const Timed& t : kTimed) {
    KeyDecoder d;
    // No Expire comes between the reads, so Feed itself has to settle an overdue sequence before
    // it takes new bytes. Otherwise ESC at 0 and [A at 0.100 would join into kUp.
    for (const auto& [bytes, at] : t.reads) d.Feed(bytes, at);
    d.Expire(t.reads.back().second + 1);
    EXPECT_EQ(Drain(d), t.keys) << t.what;
  }
}

TEST(KeyDecoder, PartialSequenceAtTheEndWaitsForMore) {
  KeyDecoder d;
  d.Feed("a\x1b[1", 0);
  EXPECT_EQ(d.Pop(), 'a');
  EXPECT_EQ(d.Pop(), 0);
  EXPECT_TRUE(d.pending());
  // Joins the ESC [ 1 kept from the first read into ESC [ 15 ~, which is F5. Had that start been
  // lost, 5 and ~ would come out as typed keys.
  d.Feed("5~", 0.01);
  EXPECT_EQ(Drain(d), std::vector<int>{FKey(5)});
}

TEST(KeyDecoder, HugeInputStaysBounded) {
  KeyDecoder d;
  d.Feed(std::string(100000, 'a'), 0);
  EXPECT_EQ(d.queued(), KeyDecoder::kMaxQueued);
  std::vector<int> keys = Drain(d);
  EXPECT_EQ(keys, std::vector<int>(KeyDecoder::kMaxQueued, 'a'));
  d.Feed("\x1b[" + std::string(1 << 20, '7') + "Ab", 0);
  EXPECT_EQ(Drain(d), std::vector<int>{'b'}) << "an endless sequence is skipped to its end";
}

// ---- From the terminal to the game ----

// Every modified key the decoder gives a code of its own, from its bytes.
std::vector<int> ModifiedKeyCodes() {
  // Six Ctrl keys first, then ten function keys for each of Shift, Ctrl and Alt: 6 + 30 = 36
  // codes, the number the test below counts on.
  std::string bytes = "\x1b[1;5D\x1b[1;5C\x1b[1;5F\x1b[6;5~\x1b[1;5H\x1b[5;5~";
  for (int modifier : {2, 5, 3})
    for (int n = 1; n <= 10; ++n) bytes += ModifiedFKeyBytes(n, modifier);
  return Decode(bytes);
}

class ModifiedKeysInTheGame : public test::ZorpTest {
 protected:
  ModifiedKeysInTheGame() {
    // All ten hot keys share one counter, so a single number tells whether one ran. The lambda
    // holds this and is valid only while the fixture lives.
    for (int n = 1; n <= 10; ++n) BindHotKey(n, [this] { ++hotKeysRun; });
    HotKeys(HotKeyState::kOn);
  }
  int Beeps() const {
    int n = 0;
    // The comparison adds 1 for a tone of 999 Hz and 0 for another pitch.
    for (const ToneSpan& s : sys.audio.spans) n += s.hz == 999;
    return n;
  }
  int hotKeysRun = 0;
};

// With every hot key on, none of them runs: a line input beeps at each of
// these keys and changes nothing, a menu passes them by.
TEST_F(ModifiedKeysInTheGame, ALineInputBeepsAtThemAndAMenuIgnoresThem) {
  const std::vector<int> codes = ModifiedKeyCodes();
  // ASSERT, because the beep count below relies on it: a key the decoder dropped would otherwise
  // look like a fault of the line input.
  ASSERT_EQ(codes.size(), 36u);

  for (int k : codes) keys.Press(k);
  keys.Press(kEnter);
  Locate(14, 43);
  const EditedLine edited = EditLine("ABC", Colours{kYellow, kBlue});
  EXPECT_TRUE(edited.entered);
  EXPECT_EQ(edited.text, "ABC");
  EXPECT_EQ(CursorColumn(), 43) << "the cursor did not move";
  EXPECT_EQ(Beeps(), 36);
  EXPECT_EQ(hotKeysRun, 0);

  DefineMenus();
  // Drops the 36 beeps of the first half, or the count of 0 below would fail.
  sys.audio.spans.clear();
  for (int k : codes) keys.Press(k);
  keys.Press(kDown).Press(kEnter);
  // MainMenu isn't local to this test, so its starting choice is fixed here. From 0, one Down and
  // Enter return 2.
  MainMenu.choice = 0;
  EXPECT_EQ(PullDownMenu(MainMenu, 11, 29), 2) << "only Down moved the highlight";
  EXPECT_EQ(Beeps(), 0);
  EXPECT_EQ(hotKeysRun, 0);
}

}  // namespace
}  // namespace zorp
