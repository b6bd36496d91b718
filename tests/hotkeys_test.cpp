// Key reads and the hot-key mechanism: nested actions, suspension with the
// remembered press, and function keys as ordinary codes while off.
#include <vector>

#include "platform/keys.h"
#include "support/fixture.h"

namespace zorp::test {
namespace {

class HotKeyTest : public ZorpTest {
 protected:
  std::vector<std::string> log;
};

TEST_F(HotKeyTest, OffKeysAreOrdinaryCodes) {
  keys.Type("aA").Press(kEnter).Press(kUp).Press(kInsert).Press(kF1);
  EXPECT_EQ(GetKeyNoWait(), 97);
  EXPECT_EQ(WaitKey(), 65);
  EXPECT_EQ(WaitKey(), 13);
  EXPECT_EQ(WaitKey(), 18432);
  EXPECT_EQ(WaitKey(), 20992);
  EXPECT_EQ(WaitKey(), 15104);
  EXPECT_EQ(GetKeyNoWait(), 0);
}

TEST_F(HotKeyTest, AnOnKeyRunsItsActionInsideTheReadAndNeverReachesIt) {
  BindHotKey(3, [&] {
    log.push_back("F3 reads " + std::to_string(WaitKey()));
  });
  HotKeys(HotKeyState::kOn);
  keys.Press(kF1 + 2 * 256).Type("xy");
  EXPECT_EQ(WaitKey(), 'y');  // the action took the x inside itself
  EXPECT_EQ(log, std::vector<std::string>{"F3 reads 120"});
}

TEST_F(HotKeyTest, AKeysOwnPressIsRememberedAndRunsOnceMoreAfterwards) {
  int runs = 0;
  BindHotKey(9, [&] {
    ++runs;
    WaitKey();  // F9 pressed in here is remembered, not nested
  });
  HotKeys(HotKeyState::kOn);
  keys.Press(FKey(9)).Press(FKey(9)).Press(FKey(9)).Type("a").Type("b");
  // run 1 takes the second F9 as remembered and the third too (one memory),
  // so it reads "a"; the second run reads "b".
  keys.Type("c");
  EXPECT_EQ(WaitKey(), 'c');
  EXPECT_EQ(runs, 2);
}

TEST_F(HotKeyTest, OtherKeysNestInsideARunningAction) {
  BindHotKey(9, [&] {
    log.push_back("F9 in");
    WaitKey();
    log.push_back("F9 out");
  });
  BindHotKey(1, [&] {
    log.push_back("F1");
    HotKeys(HotKeyState::kOff);
    log.push_back("F1 got " + std::to_string(WaitKey()));
    HotKeys(HotKeyState::kOn);
  });
  HotKeys(HotKeyState::kOn);
  keys.Press(FKey(9)).Press(FKey(1)).Press(FKey(1)).Type("z").Type("q");
  EXPECT_EQ(WaitKey(), 'q');
  // inside F1 the keys are off, so the second F1 is an ordinary code for it
  EXPECT_EQ(log, (std::vector<std::string>{"F9 in", "F1", "F1 got 15104", "F9 out"}));
}

TEST_F(HotKeyTest, SwitchingKeysOnLiftsTheSuspension) {
  int runs = 0;
  BindHotKey(6, [&] {
    ++runs;
    HotKeys(HotKeyState::kOff);
    HotKeys(HotKeyState::kOn);
    if (runs == 1) WaitKey();  // an F6 here now runs nested at once
  });
  HotKeys(HotKeyState::kOn);
  keys.Press(FKey(6)).Press(FKey(6)).Type("k").Type("m");
  EXPECT_EQ(WaitKey(), 'm');  // the first run read the k after the nested one
  EXPECT_EQ(runs, 2);
}

TEST_F(HotKeyTest, HotKeysRunDuringTimedWaitsWhileOtherKeysWaitTheirTurn) {
  int runs = 0;
  BindHotKey(2, [&] { ++runs; });
  HotKeys(HotKeyState::kOn);
  keys.Pause(0.5).Press('a').Pause(0.2).Press(FKey(2));
  double start = sys.clock.Now();
  WaitUntil(start + 1.0);
  EXPECT_EQ(runs, 1);
  EXPECT_DOUBLE_EQ(sys.clock.Now(), start + 1.0);
  EXPECT_EQ(GetKeyNoWait(), 'a');  // kept for the next read
}

TEST_F(HotKeyTest, AKeyReadWithAnEmptyScriptFailsInsteadOfBlocking) {
  EXPECT_THROW(WaitKey(), ScriptExhausted);
}

}  // namespace
}  // namespace zorp::test
