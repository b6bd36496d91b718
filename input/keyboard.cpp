// Key reads, waits and the hot-key mechanism.
//
// Per function key: on/off, suspended while its own action runs, and a
// remembered press that arrived during the suspension. A remembered press
// runs the action once more when the run ends, if the key is still on.
#include "input/keyboard.h"

#include <array>
#include <deque>

#include "console/console.h"
#include "platform/keys.h"
#include "platform/platform.h"

namespace zorp {

namespace {

struct HotKey {
  std::function<void()> action;
  bool on = false;
  bool suspended = false;
  bool remembered = false;
};

std::array<HotKey, 11> g_hot;  // 1..10
std::deque<int> g_typeAhead;

void Remember(int code) {
  if (g_typeAhead.size() < kTypeAhead) g_typeAhead.push_back(code);
}

void RunHotKey(int n) {
  HotKey& k = g_hot[n];
  if (k.suspended) {
    k.remembered = true;
    return;
  }
  do {
    k.remembered = false;
    k.suspended = true;
    if (k.action) k.action();
    k.suspended = false;
  } while (k.remembered && k.on);
  k.remembered = false;
}

// True when the code was taken by the hot-key mechanism.
bool TakenByHotKey(int code) {
  int n = FKeyNumber(code);
  if (n == 0 || !g_hot[n].on) return false;
  RunHotKey(n);
  return true;
}

// One read from the platform up to the deadline: a code for the caller, or
// 0 when the deadline passed. Hot keys run inside; the read then goes on.
int ReadUntil(double deadline, bool wanted) {
  for (;;) {
    if (wanted && !g_typeAhead.empty()) {
      int code = g_typeAhead.front();
      g_typeAhead.pop_front();
      return code;
    }
    PresentScreen();
    int code = Sys().keys->Read(deadline, wanted);
    if (code == 0) return 0;
    if (TakenByHotKey(code)) continue;
    if (wanted) return code;
    Remember(code);
  }
}

}  // namespace

void PresentScreen() {
  if (Sys().display) Sys().display->Present(TheConsole());
}

int GetKeyNoWait() { return ReadUntil(Sys().clock->Now(), true); }

int WaitKey() {
  for (;;) {
    int code = ReadUntil(kForever, true);
    if (code != 0) return code;
  }
}

void WaitAnyKey() { WaitKey(); }

int WaitKeyUntil(double deadline) {
  for (;;) {
    int code = ReadUntil(deadline, true);
    if (code != 0 || Sys().clock->Now() >= deadline) return code;
  }
}

void WaitUntil(double deadline) {
  while (Sys().clock->Now() < deadline) ReadUntil(deadline, false);
}

void WaitOutIgnoringKeys(double deadline) {
  HotKeys(HotKeyState::kOff);
  g_typeAhead.clear();
  WaitUntil(deadline);
  g_typeAhead.clear();
}

void HotKeys(HotKeyState state) {
  const bool on = state == HotKeyState::kOn;
  for (int n = 1; n <= 10; ++n) {
    g_hot[n].on = on;
    if (on) g_hot[n].suspended = false;
  }
}

void BindHotKey(int n, std::function<void()> action) {
  if (n >= 1 && n <= 10) g_hot[n].action = std::move(action);
}

bool HotKeyOn(int n) { return n >= 1 && n <= 10 && g_hot[n].on; }

void ResetKeyboard() {
  g_hot = {};
  g_typeAhead.clear();
}

}  // namespace zorp
