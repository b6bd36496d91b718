// The page layers, kept by the console itself: the written page is the top
// layer being drawn, the shown page the top layer on the screen.
#include "kit/layer.h"

#include <exception>

#include "console/screen.h"
#include "input/keyboard.h"
#include "platform/platform.h"

namespace zorp {

namespace {

constexpr double kPageErrorSeconds = 2.0;

// No page left for a window: the message on the active page, then the end.
// The player gets two seconds to read it before the terminal is given back
// (no hot key can open a window over it meanwhile, nor hold the end up),
// and the exit status says the program failed. A kept game is saved first.
[[noreturn]] void OutOfPages() {
  const char* message = "ERROR: GameScreen - not enough video pages! ";
  Locate(9, 1);
  SetColours(kWhite, kRed);
  Print(message, true);
  SetPages(kUnchanged, TheConsole().written());
  WaitOutIgnoringKeys(Sys().clock->Now() + kPageErrorSeconds);
  LeaveProgram(1, message);
}

}  // namespace

Layer::Layer() : exceptions_(std::uncaught_exceptions()) {
  const int written = TheConsole().written(), shown = TheConsole().shown();
  if (written + 1 >= kPages) OutOfPages();
  CopyPage(shown, written + 1);
  SetPages(written + 1, shown);
}

Layer::~Layer() {
  if (std::uncaught_exceptions() == exceptions_) Close();
}

void Layer::Show() { SetPages(kUnchanged, TheConsole().shown() + 1); }

void Layer::Close() {
  if (!open_) return;
  open_ = false;
  SetPages(TheConsole().written() - 1, TheConsole().shown() - 1);
}

}  // namespace zorp
