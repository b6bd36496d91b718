// The message box: text preparation, the three kinds of box as drawn, the
// answer of a prompt, the notice's display time (also across a hot key)
// and the screen left as it was.
#include <string>

#include "platform/keys.h"
#include "support/fixture.h"
#include "kit/msgbox.h"

namespace zorp::test {
namespace {

// Runs PrepareMessage and MessageBox against a simulated keyboard, clock and display, so a wait of
// minutes costs no real time. A test queues its keys first, because the call returns only when a
// key or the deadline ends it, and calls StartClock before the box and Elapsed after. The display
// still holds the box once the call is back, so pictures are checked then.
class MessageBoxTest : public ZorpTest {
 protected:
  double Elapsed() { return sys.clock.Now() - start_; }
  void StartClock() { start_ = sys.clock.Now(); }

 private:
  double start_ = 0;
};

// The alphabet repeats, so Letters(28) ends in "zab". It holds no blanks, so a blank in a result
// is padding.
std::string Letters(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += static_cast<char>('a' + i % 26);
  return s;
}

// `n` copies of a glyph written in UTF-8.
std::string Rep(const std::string& glyph, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += glyph;
  return s;
}

struct PrepareCase {
  std::string input;
  std::string text;
  double seconds;
};

// Short text is padded to 27 columns and an even length made odd: 17 characters get 5 blanks on
// each side, 26 get one behind, 28 become 29. Longer text is cut to 75. The time is a fourteenth
// of a second per character, at least 1.5 seconds, counted before the cut: 80 letters give 80 /
// 14.
const PrepareCase kPrepareCases[] = {
    {Letters(25), " " + Letters(25) + " ", 25 / 14.0},
    {Letters(26), Letters(26) + " ", 26 / 14.0},
    {Letters(27), Letters(27), 27 / 14.0},
    {Letters(28), Letters(28) + " ", 2.0},
    {Letters(80), Letters(75), 80 / 14.0},
    {"SOUND is now OFF!", "     SOUND is now OFF!     ", 1.5},
    {"Name change successful!  Screen will update.",
     "Name change successful!  Screen will update. ", 44 / 14.0},
    {"SAVED dice were not scorable!", "SAVED dice were not scorable!", 29 / 14.0},
    {"Do you really want to QUIT? <Y>es <N>o", "Do you really want to QUIT? <Y>es <N>o ", 38 / 14.0},
    {"      x   ", std::string(13, ' ') + "x" + std::string(13, ' '), 1.5},
    {"ERROR: a prefix is text like any other", "ERROR: a prefix is text like any other ", 38 / 14.0},
    {"", std::string(27, ' '), 1.5},
    {"    ", std::string(27, ' '), 1.5},
};

TEST_F(MessageBoxTest, PreparationTrimsAndWidensToAnOddWidth) {
  for (const PrepareCase& c : kPrepareCases) {
    SCOPED_TRACE(c.input);
    PreparedText p = PrepareMessage(c.input);
    EXPECT_EQ(p.text, c.text);
    EXPECT_NEAR(p.seconds, c.seconds, 1e-6);
  }
}

TEST_F(MessageBoxTest, PromptBoxHandsBackTheKeyCode) {
  const int kKeys[] = {'Y', 'y', kEnter, kEsc, kUp, FKey(1)};
  for (int key : kKeys) {
    SCOPED_TRACE(key);
    int answer = 0;
    keys.Press(key);
    EXPECT_LEAVES_NO_TRACE(
        answer = MessageBox(MessageKind::kPrompt, "Do you really want to QUIT? <Y>es <N>o"));
    EXPECT_EQ(answer, key);
  }
  // The 38 characters become 39, and a blank and a frame line on each side make 43 columns, 19 to
  // 61. The dump reaches one cell further all round to show that nothing is drawn there.
  EXPECT_EQ(Dump(sys.display.shown, 10, 18, 14, 62),
            "                                             \n"
            " ╔" + Rep("═", 41) + "╗ \n"
            " ║ Do you really want to QUIT? <Y>es <N>o  ║ \n"
            " ╚" + Rep("═", 41) + "╝ \n"
            "                                             ");
  // frame 15 on 4, text 14 on 4
  EXPECT_EQ(DumpAttrs(sys.display.shown, 12, 19, 12, 22), "4F 4F 4E 4E");
}

TEST_F(MessageBoxTest, ErrorBoxHasItsFixedLinesAndWaitsForAKeyHoweverLong) {
  int answer = 77;
  keys.Pause(600).Press('x');
  StartClock();
  EXPECT_LEAVES_NO_TRACE(answer = MessageBox(MessageKind::kError, "SAVED dice were not scorable!"));
  EXPECT_DOUBLE_EQ(Elapsed(), 600);
  EXPECT_EQ(answer, 0);
  // width 29: columns 24 to 56; the two fixed lines do not follow the width
  EXPECT_EQ(Dump(sys.display.shown, 10, 24, 14, 56),
            "╔" + Rep("═", 31) + "╗\n"
            "║          * ERROR *            ║\n"
            "║ SAVED dice were not scorable! ║\n"
            "║  press <any key> to continue  ║\n"
            "╚" + Rep("═", 31) + "╝");
  // Column 35 holds the title's first star, and column 27 below it the p of "press". Both fixed
  // lines are 11 on 4, where the prompt's text is 14 on 4.
  EXPECT_EQ(DumpAttrs(sys.display.shown, 11, 35, 11, 35), "4B");
  EXPECT_EQ(DumpAttrs(sys.display.shown, 13, 27, 13, 27), "4B");
}

TEST_F(MessageBoxTest, LongTextIsCutAndTheBoxSpansColumnsOneTo79) {
  keys.Press('x');
  MessageBox(MessageKind::kPrompt, Letters(80));
  EXPECT_EQ(Dump(sys.display.shown, 12, 1, 12, 80), "║ " + Letters(75) + " ║ ");
}

struct NoticeCase {
  const char* text;
  double seconds;
};
// The last row must stay last, as the dump after the loop reads the box it leaves on the display.
// Its 19 characters come to 1.36 seconds, so the minimum of 1.5 applies.
constexpr NoticeCase kNoticeCases[] = {
    {"SOUND is now OFF!", 1.5},
    {"Name change successful!  Screen will update.", 44 / 14.0},
    {"", 1.5},
    {"error: not an error", 19 / 14.0 < 1.5 ? 1.5 : 19 / 14.0},
};

TEST_F(MessageBoxTest, NoticeStaysForItsDisplayTimeAndAnswersNothing) {
  for (const NoticeCase& c : kNoticeCases) {
    SCOPED_TRACE(c.text);
    int answer = 77;
    StartClock();
    EXPECT_LEAVES_NO_TRACE(answer = MessageBox(MessageKind::kNotice, c.text));
    EXPECT_NEAR(Elapsed(), c.seconds, 1e-6);
    EXPECT_EQ(answer, 0);
  }
  EXPECT_EQ(Dump(sys.display.shown, 11, 25, 13, 55),
            "╔" + Rep("═", 29) + "╗\n"
            "║     error: not an error     ║\n"
            "╚" + Rep("═", 29) + "╝");
}

TEST_F(MessageBoxTest, AKeyEndsANoticeAtOnceAndIsNotSeenByTheCaller) {
  // Left alone, the notice would stay 44 / 14, about 3.1 seconds. The k ends it at 0.5 and is used
  // up; the z stays queued for WaitKey.
  keys.Pause(0.5).Press('k').Press('z');
  StartClock();
  MessageBox(MessageKind::kNotice, "Name change successful!  Screen will update.");
  EXPECT_DOUBLE_EQ(Elapsed(), 0.5);
  EXPECT_EQ(WaitKey(), 'z');
}

// A hot key during a notice runs over it; the notice keeps the deadline it
// had from the moment it appeared.
struct HotKeyCase {
  double keyAt;      // when the action's own key arrives
  double noticeEnd;  // when the notice closes
};
// At 0.8 the inner prompt closes before the deadline, so the notice stays until 1.5. At 3.0 the
// deadline has passed under the prompt, and the notice closes as soon as the prompt returns.
constexpr HotKeyCase kHotKeyCases[] = {{0.8, 1.5}, {3.0, 3.0}};

TEST_F(MessageBoxTest, AHotKeyInsideANoticeDoesNotMoveItsDeadline) {
  for (const HotKeyCase& c : kHotKeyCases) {
    SCOPED_TRACE(c.keyAt);
    std::string during;
    BindHotKey(4, [&] {
      MessageBox(MessageKind::kPrompt, "inner");
      during = Dump(sys.display.shown, 12, 36, 12, 44);
    });
    HotKeys(HotKeyState::kOn);
    keys.Pause(0.5).Press(FKey(4)).Pause(c.keyAt - 0.5).Press('q');
    StartClock();
    EXPECT_LEAVES_NO_TRACE(MessageBox(MessageKind::kNotice, "SOUND is now OFF!"));
    EXPECT_EQ(during, "  inner  ");
    EXPECT_NEAR(Elapsed(), c.noticeEnd, 1e-6);
    EXPECT_TRUE(keys.empty());
  }
}

TEST_F(MessageBoxTest, TheBoxLeavesColoursSetAndThePrintPositionWhereItWas) {
  Locate(5, 7, 1);
  // These differ from the box's 14 on 4, so the checks below prove that the box keeps its own
  // colours set and does not restore the caller's.
  SetColours(2, 1);
  keys.Press('n');
  MessageBox(MessageKind::kError, "x");
  EXPECT_EQ(TheConsole().fg(), 14);
  EXPECT_EQ(TheConsole().bg(), 4);
  EXPECT_EQ(CursorRow(), 5);
  EXPECT_EQ(CursorColumn(), 7);
  EXPECT_TRUE(TheConsole().cursorShown());
}

}  // namespace
}  // namespace zorp::test
