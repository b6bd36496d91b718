// The user's terminal through ncursesw: the console's shown page drawn into
// stdscr (ncurses sends only the cells that changed), and the keyboard read
// as raw bytes from standard input and turned into key codes by KeyDecoder.
//
// Model:
// - Present draws the whole 80 x 25 page at the top left when the window is
//   big enough, otherwise a notice asking for a bigger one; it does nothing
//   when the console has not changed since the last drawing. Each drawing
//   reaches the terminal in one write (FrameOutput), between the
//   synchronized-update marks where the terminal description has them.
// - The cursor of the line input is a steady underline (insert) or block
//   (overwrite) where the terminal can style its cursor; the terminal's own
//   style comes back on every way out.
// - Read blocks (KeyReader) on the terminal and a wake-up pipe until a key,
//   a click, the deadline, or a signal. While the window is too small it gives
//   nothing back: the keys typed meanwhile stay queued, the clicks are dropped.
// - The mouse reports (mousereport.h) from start to end unless left to the
//   terminal, whatever the description says; off on every way out and stop.
// - Signal handlers only note the signal and write a byte to the pipe; the
//   curses work (resize, suspend, resume, restore) happens in Read (the
//   handlers themselves live in signals.cpp).
// - Restore (also the destructor, and ExitProgram) gives the terminal back:
//   tty modes, cursor, colours, normal screen, unread input dropped.
//   Calling it again does nothing.
//   Ending by a quit signal, it never waits on a terminal that stopped
//   reading: the emergency route of signals.cpp takes over.
// - The tty's signal keys work (ttymodes.h); flow control is off.
// - OpenTerminal first checks what it is given (the standard descriptors,
//   TERM and its description, LINES and COLUMNS) and says what is wrong.
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <errno.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "terminal/colours.h"
#include "console/console.h"
#include "base/cp437.h"
#include "terminal/descriptors.h"
#include "terminal/frameout.h"
#include "terminal/glyphs.h"
#include "terminal/keydecode.h"
#include "terminal/keyreader.h"
#include "terminal/mousereport.h"
#include "terminal/signals.h"
#include "terminal/sizes.h"
#include "terminal/ttymodes.h"
#include "terminal/terminal.h"

namespace zorp {

namespace {

constexpr int kOutFd = STDOUT_FILENO;

// A string capability of the terminal description, "" when it has none.
std::string Capability(const char* name, int param = -1) {
  const char* s = tigetstr(name);
  if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return "";
  if (param < 0) return s;
  const char* done = tiparm(s, param);
  return done ? done : "";
}

// What the description offers beyond curses' own work, "" where it has
// nothing: the cursor styles (DECSCUSR, the extensions Ss and Se) and the
// synchronized-update marks (the extension Sync: 1 begins, 2 ends).
struct Extras {
  std::string underline, block;  // steady ones
  std::string styleReset;        // the terminal's own cursor style again
  std::string syncBegin, syncEnd;
};

Extras LookUpExtras() {
  Extras e;
  e.underline = Capability("Ss", 4);
  e.block = Capability("Ss", 2);
  if (!e.block.empty()) e.styleReset = Capability("Se").empty() ? Capability("Ss", 0) : Capability("Se");
  e.syncBegin = Capability("Sync", 1);
  e.syncEnd = e.syncBegin.empty() ? "" : Capability("Sync", 2);
  return e;
}

// What endwin would send (and the mouse off), looked up now for a fatal signal.
void PrepareResetText(const Extras& extras, bool mouse) {
  std::string text = extras.syncEnd;
  for (const char* cap : {"sgr0", "op", "cnorm", "rmcup"}) text += Capability(cap);
  SetResetText(text + extras.styleReset + std::string(mouse ? kMouseOff : ""));
}

bool HasCursorAddressing() {
  const char* cup = tigetstr("cup");
  return cup != nullptr && cup != reinterpret_cast<const char*>(-1);
}

class CursesTerminal : public Terminal {
 public:
  CursesTerminal(SCREEN* screen, std::unique_ptr<FrameOutput> out, WindowSize reported, bool mouse);
  ~CursesTerminal() override { Restore(); }
  void Present(const Console& console) override;
  InputEvent Read(double deadline, bool wanted) override;
  void Restore() override;

 private:
  void SetUpColours();
  void SetUpGlyphs();
  void Draw();
  void DrawPage(const Console& console);
  void DrawNotice();
  void ShowCursor(const Console& console);
  void SetCursor(int want);
  void ResetCursorStyle();
  void MouseReports(bool on);
  bool TooSmall() const { return LINES < kRows || COLS < kCols; }
  void ServeSignals();
  void Resize();
  void Suspend();
  void Resume();
  bool WaitForInput(double until) { return keys_.Wait(until, !TooSmall()); }

  SCREEN* screen_;
  std::unique_ptr<FrameOutput> out_;
  Extras extras_;
  WindowSize reported_;  // the window's size as the terminal said, for the notice
  bool mouse_;           // the mouse reports to the game (not left to the terminal)
  bool restored_ = false;
  const Console* last_ = nullptr;
  uint64_t lastGeneration_ = 0;
  bool dirty_ = true;  // draw at the next Present whatever the generation
  ColourMode mode_ = ColourMode::kMono;
  std::array<wchar_t, 256> glyph_{};
  std::array<attr_t, 256> glyphAttr_{};  // A_ALTCHARSET for line-drawing forms
  std::array<attr_t, 256> cellAttr_{};
  std::array<short, 256> cellPair_{};
  std::array<bool, 256> cellBlank_{};
  int cursor_ = 0;  // 0 hidden, 1 thin, 2 block, as last set
  KeyReader keys_;  // input is taken only while the window is big enough
};

CursesTerminal::CursesTerminal(SCREEN* screen, std::unique_ptr<FrameOutput> out, WindowSize reported, bool mouse)
    : screen_(screen), out_(std::move(out)), extras_(LookUpExtras()), reported_(reported), mouse_(mouse) {
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  SignalKeysOn(kOutFd);  // the signal keys on again, flow control off
  def_prog_mode();       // the modes every return from a stop sets again
  keypad(stdscr, FALSE);  // escape sequences are decoded here, from the bytes
  set_escdelay(static_cast<int>(KeyDecoder::kEscTimeout * 1000));
  typeahead(-1);  // never leave a drawing half done because a key is waiting
  leaveok(stdscr, TRUE);
  curs_set(0);
  SetUpColours();
  SetUpGlyphs();
  PrepareResetText(extras_, mouse_);
  g_live = 1;
  MouseReports(true);
}

void CursesTerminal::SetUpColours() {
  if (has_colors()) start_color();
  mode_ = ChooseColourMode(has_colors(), COLORS, COLOR_PAIRS);
  for (const PairDefinition& p : PairTable(mode_))
    init_pair(static_cast<short>(p.pair), static_cast<short>(p.fg), static_cast<short>(p.bg));
  for (int a = 0; a < 256; ++a) {
    CellStyle s = StyleFor(static_cast<uint8_t>(a), mode_);
    cellAttr_[a] = (s.bold ? A_BOLD : 0) | (s.dim ? A_DIM : 0) | (s.reverse ? A_REVERSE : 0);
    cellPair_[a] = static_cast<short>(s.pair);
    cellBlank_[a] = s.blank;
  }
}

// Each character's form: its Unicode glyph where the locale shows it in one
// column, else the line-drawing set, else a glyph of a narrow locale that
// has it (Latin-1 letters), else ASCII.
void CursesTerminal::SetUpGlyphs() {
  bool utf8 = LocaleIsUtf8();
  for (int c = 0; c < 256; ++c) {
    char32_t cp = kCp437ToUnicode[c];
    NarrowGlyph narrow = NarrowGlyphFor(static_cast<uint8_t>(c));
    chtype line = narrow.lineDrawing ? NCURSES_ACS(narrow.lineDrawing) : 0;
    glyphAttr_[c] = 0;
    if ((utf8 || cp < 0x80) && LocaleCanShow(cp)) {
      glyph_[c] = static_cast<wchar_t>(cp);
    } else if ((line & A_CHARTEXT) != 0) {
      glyph_[c] = static_cast<wchar_t>(line & A_CHARTEXT);
      glyphAttr_[c] = line & A_ATTRIBUTES;
    } else if (cp >= 0x80 && LocaleCanShow(cp)) {
      glyph_[c] = static_cast<wchar_t>(cp);
    } else {
      glyph_[c] = static_cast<wchar_t>(narrow.ascii);
    }
  }
}

void CursesTerminal::Present(const Console& console) {
  if (restored_) return;
  last_ = &console;
  if (!dirty_ && console.generation() == lastGeneration_) return;
  lastGeneration_ = console.generation();
  dirty_ = false;
  Draw();
}

// The first update after curses was left sets the tty modes and asks the
// terminal's size through curses' descriptor, so it goes out as curses writes it.
void CursesTerminal::Draw() {
  bool whole = !isendwin();
  if (whole) out_->Begin();
  if (TooSmall()) {
    DrawNotice();
    dirty_ = true;  // the page is drawn afresh once the window is big enough
  } else if (last_) {
    DrawPage(*last_);
  }
  wnoutrefresh(stdscr);
  doupdate();
  if (whole && !out_->End(extras_.syncBegin, extras_.syncEnd)) {
    clearok(curscr, TRUE);  // part of the frame was lost: send everything next time
    dirty_ = true;
  }
}

void CursesTerminal::DrawPage(const Console& console) {
  const Page& page = console.page(console.shown());
  cchar_t row[kCols];
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kCols; ++c) {
      uint8_t ch = page.Char(r, c), at = page.Attr(r, c);
      wchar_t text[2] = {cellBlank_[at] ? L' ' : glyph_[ch], 0};
      attr_t attrs = cellAttr_[at] | (cellBlank_[at] ? 0 : glyphAttr_[ch]);
      setcchar(&row[c - 1], text, attrs, cellPair_[at], nullptr);
    }
    mvadd_wchnstr(r - 1, 0, row, kCols);
  }
  ShowCursor(console);
}

// The cursor of the text screen: hidden, a thin line, or a block; the
// state is changed only when it changes.
void CursesTerminal::ShowCursor(const Console& console) {
  int want = !console.cursorShown() ? 0 : console.cursorShape() == CursorShape::kBlock ? 2 : 1;
  if (want != cursor_) {
    SetCursor(want);
    cursor_ = want;
  }
  leaveok(stdscr, want == 0);
  if (want == 0) return;
  int row = std::clamp(console.CursorRow(), 1, kRows), col = std::clamp(console.CursorColumn(), 1, kCols);
  move(row - 1, col - 1);
}

// Where the terminal styles its cursor: a steady underline or block. Else
// the curses levels, normal and "very visible" (an underline and a block on
// the linux console); many terminals' very visible form only restyles a
// visible cursor, so it is made visible first.
// (putp would write to the C library's standard output; the styles go where
// curses writes, which it has emptied before a frame is drawn.)
void CursesTerminal::SetCursor(int want) {
  curs_set(want == 0 ? 0 : 1);
  if (want == 0) return;
  if (!extras_.block.empty()) {
    out_->Send(want == 2 ? extras_.block : extras_.underline);
  } else if (want == 2) {
    curs_set(2);
  }
}

// Before curses is left: the terminal's own cursor style again.
void CursesTerminal::ResetCursorStyle() {
  if (!extras_.styleReset.empty() && !isendwin()) out_->Send(extras_.styleReset);
}

// Sent where curses writes, empty between updates; off only if curses is not left already.
void CursesTerminal::MouseReports(bool on) {
  if (mouse_ && (on || !isendwin())) out_->Send(on ? kMouseOn : kMouseOff);
}

void CursesTerminal::DrawNotice() {
  erase();
  curs_set(0);
  cursor_ = 0;
  leaveok(stdscr, TRUE);
  std::vector<std::string> lines = SizeNoticeLines({COLS, LINES}, reported_);
  attrset(cellAttr_[0x0F] | COLOR_PAIR(cellPair_[0x0F]));
  for (int i = 0; i < static_cast<int>(lines.size()) && i < LINES; ++i) mvaddnstr(i, 0, lines[i].c_str(), COLS);
  attrset(A_NORMAL);
}

// Past the deadline, one last look for keys already typed, then 0; a key
// still arriving (a lone ESC) settles at its own, earlier time limit.
InputEvent CursesTerminal::Read(double deadline, bool) {
  if (restored_) ExitProgram(1, "zorp: the terminal is closed");
  for (;;) {
    ServeSignals();
    if (TooSmall()) {
      WaitForInput(kForever);  // only a signal (a resize) moves on from here
      continue;
    }
    keys_.decoder().Expire(MonotonicNow());
    if (InputEvent event = keys_.decoder().Next(); !event.empty()) return event;
    double now = MonotonicNow();
    bool late = now >= deadline;
    if (!WaitForInput(late ? now : std::min(deadline, keys_.decoder().deadline())) && late) return {};
  }
}

// A quit signal during a kept game goes to its keeper, which saves it and
// ends the program by the signal all the same.
void CursesTerminal::ServeSignals() {
  if (int sig = g_quitSignal) {
    if (KeepingGame::active()) LeaveBySignal(sig);
    QuitBy(sig, [this] { Restore(); });
  }
  if (g_stopAsked) {
    g_stopAsked = 0;
    Suspend();
  }
  if (g_continued) {
    g_continued = 0;
    Resume();
  }
  if (g_resized) {
    g_resized = 0;
    Resize();
  }
}

void CursesTerminal::Resize() {
  const bool wasSmall = TooSmall();
  if (WindowSize size = ReportedSize(kOutFd); size.known()) {
    reported_ = size;
    WindowSize believed = Believed(size);
    resizeterm(believed.rows, believed.cols);
  }
  if (wasSmall && !TooSmall()) keys_.TakeWaitingDroppingClicks();  // the notice's clicks go
  clearok(curscr, TRUE);  // what the terminal shows after a resize is anyone's guess
  dirty_ = true;
  if (last_) Draw();
}

// Stopped (Ctrl+Z, or from outside): give the terminal back, stop, and on
// continuing take it again (the SIGCONT that wakes us brings the screen
// back). With no job control to continue it, the game ignores the stop.
void CursesTerminal::Suspend() {
  if (!StopCanBeUndone()) return;
  ResetCursorStyle();
  MouseReports(false);
  endwin();
  DropUnreadInput(kOutFd);
  g_live = 0;
  StopHere();
  g_continued = 1;
}

// After a stop of any kind: the game's tty modes again, and the whole
// screen redrawn exactly as it was.
void CursesTerminal::Resume() {
  reset_prog_mode();
  g_live = 1;
  MouseReports(true);
  cursor_ = -1;  // whatever the cursor became meanwhile, set it again
  Resize();
}

// The handlers stay until endwin is done, so that a signal meanwhile still
// finds the terminal to give back.
void CursesTerminal::Restore() {
  if (restored_) return;
  restored_ = true;
  BeginLeaving();
  ResetCursorStyle();
  MouseReports(false);
  if (!isendwin()) endwin();
  DropUnreadInput(kOutFd);
  g_live = 0;
  RemoveHandlers();
  delscreen(screen_);
  screen_ = nullptr;
  out_.reset();
}

}  // namespace
}  // namespace zorp

// term.h names every capability as a macro (lines, columns ...): it comes
// last, for the one function that needs it.
#include <term.h>

namespace zorp {

namespace {

// Why TERM cannot be used, from its entry in the terminal database; "" when it can.
std::string TerminalTypeFault(const char* term) {
  if (term == nullptr || *term == '\0') return "zorp: TERM is not set";
  std::string refused = std::string("zorp: cannot use the terminal type \"") + term + "\": ";
  int found = 0;
  if (setupterm(term, kOutFd, &found) != OK)
    return refused + (found == 0    ? "it is not in the terminal database"
                      : found == 1 ? "it is a printing terminal"
                                   : "no terminal database was found");
  bool addressing = HasCursorAddressing();
  del_curterm(cur_term);
  return addressing ? "" : refused + "it cannot move the cursor";
}

}  // namespace

std::unique_ptr<Terminal> OpenTerminal(bool mouse) {
  if (std::string fault = CheckStandardDescriptors(); !fault.empty()) ExitProgram(1, fault);
  std::setlocale(LC_ALL, "");
  if (std::string fault = TerminalTypeFault(std::getenv("TERM")); !fault.empty()) ExitProgram(1, fault);
  if (std::string fault = SizeSettingFault(); !fault.empty()) ExitProgram(1, fault);
  // ncurses sets the modes on the output side; standard input may be a pipe.
  SaveTtyModes(kOutFd, STDIN_FILENO);
  OpenUrgentOutput(kOutFd);
  auto out = std::make_unique<FrameOutput>();
  if (!OpenWakePipe() || !out->Open(kOutFd)) ExitProgram(1, "zorp: cannot set up the terminal");
  InstallHandlers();
  WindowSize reported = ReportedSize(kOutFd);
  SCREEN* screen = nullptr;
  {
    StartSizeLimit limit(reported);
    errno = 0;
    screen = newterm(nullptr, out->stream(), stdin);
  }
  if (screen == nullptr) {  // for want of memory, most likely
    int why = errno;
    RemoveHandlers();
    std::string reason = why ? std::string(": ") + std::strerror(why) : "";
    ExitProgram(1, "zorp: cannot open the terminal" + reason);
  }
  set_term(screen);
  return std::make_unique<CursesTerminal>(screen, std::move(out), reported, mouse);
}

}  // namespace zorp
