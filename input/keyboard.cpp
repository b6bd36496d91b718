// Key reads, waits and the hot-key mechanism.
//
// Per function key: on/off, suspended while its own action runs, and a
// remembered press that arrived during the suspension. A remembered press
// runs the action once more when the run ends, if the key is still on.
#include "input/keyboard.h"

#include <array>
#include <deque>

#include "console/console.h"
#include "input/clickmap.h"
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
std::deque<InputEvent> g_typeAhead;

void Remember(const InputEvent& event) {
  if (g_typeAhead.size() < kTypeAhead) g_typeAhead.push_back(event);
}

// Presses on the page are all the game uses of the mouse.
bool Useless(const InputEvent& event) {
  return event.click && (event.click->kind != ClickKind::kPress || !OnPage(*event.click));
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

// The key an event gives a key read, and the hot keys: its own, or the key a click acts as; 0 for none.
int KeyOf(const InputEvent& event) { return event.click ? TargetOf(*event.click).key : event.key; }

// One read from the platform up to the deadline: a key or a press for the
// caller, or nothing when the deadline passed. Hot keys run inside; the
// read then goes on.
InputEvent ReadUntil(double deadline, bool wanted) {
  for (;;) {
    if (wanted && !g_typeAhead.empty()) {
      InputEvent event = g_typeAhead.front();
      g_typeAhead.pop_front();
      // A click kept from a wait may land on a function key's name only now.
      if (event.click && TakenByHotKey(KeyOf(event))) continue;
      return event;
    }
    PresentScreen();
    InputEvent event = Sys().keys->Read(deadline, wanted);
    if (event.empty()) return {};
    if (Useless(event) || TakenByHotKey(KeyOf(event))) continue;
    if (wanted) return event;
    Remember(event);
  }
}

bool AnyKeyOrPress(const InputEvent& event) { return event.key != 0 || (event.click && event.click->ButtonPress()); }

}  // namespace

void PresentScreen() {
  if (Sys().display) Sys().display->Present(TheConsole());
}

int GetKeyNoWait() { return KeyOf(ReadUntil(Sys().clock->Now(), true)); }

int WaitKey() {
  for (;;) {
    if (int code = KeyOf(ReadUntil(kForever, true))) return code;
  }
}

void WaitAnyKey() {
  while (!AnyKeyOrPress(ReadUntil(kForever, true))) {
  }
}

InputEvent WaitInput() {
  for (;;) {
    InputEvent event = ReadUntil(kForever, true);
    if (!event.empty()) return event;
  }
}

int WaitKeyUntil(double deadline) {
  for (;;) {
    int code = KeyOf(ReadUntil(deadline, true));
    if (code != 0 || Sys().clock->Now() >= deadline) return code;
  }
}

bool WaitAnyKeyUntil(double deadline) {
  for (;;) {
    if (AnyKeyOrPress(ReadUntil(deadline, true))) return true;
    if (Sys().clock->Now() >= deadline) return false;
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

void PressHotKey(int n) {
  if (HotKeyOn(n)) RunHotKey(n);
}

void ResetKeyboard() {
  g_hot = {};
  g_typeAhead.clear();
}

}  // namespace zorp
