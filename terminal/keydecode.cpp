// The byte-stream key decoder: single bytes, UTF-8 characters, and the
// escape sequences of xterm, rxvt, the linux console, screen and tmux.
//
// States, by what `seq_` holds:
//   empty            nothing under way; the next byte starts a key
//   ESC              an Esc press, an Alt combination or a sequence
//   ESC [ ...        a control sequence (CSI): parameters, then a final byte
//   ESC [ [          the linux console's F1-F5 (ESC [ [ A .. E)
//   ESC O ...        a single-shift sequence (SS3): F1-F4, arrows, keypad
//   UTF-8 lead ...   a character still arriving, utf8Len_ bytes in all
//   ESC [ M ...      a legacy mouse report: three raw bytes, whatever they are,
//                    within the time limit
// (an SGR mouse report, ESC [ < ..., is a control sequence with '<').
// The time limit runs from the last byte received, so a sequence split by a
// slow link still decodes, and a lone ESC settles kEscTimeout after it.
//
// Keys held with Shift, Ctrl or Alt come as xterm's modifier parameter
// (ESC [ 1 ; 5 D is Ctrl+Left, ESC [ 15 ; 2 ~ Shift+F5, ESC O 2 P Shift+F1)
// or in rxvt's forms (ESC O d Ctrl+Left, ESC [ 5 ^ Ctrl+PgUp, ESC [ d
// Shift+Left). They give the PC's codes where it has them, never the
// plain key's, so Ctrl+F1 does not act as F1; a combination the PC has no
// code for is dropped like an unknown key.
#include "terminal/keydecode.h"

#include <array>
#include <limits>

#include "base/cp437.h"
#include "base/utf8.h"
#include "platform/keys.h"
#include "terminal/mousereport.h"

namespace zorp {

namespace {

constexpr uint8_t kEscByte = 0x1B;
constexpr int kShiftTab = 0x0F * 256;
constexpr int kF11 = 0x85 * 256;  // the PC BIOS codes of F11 and F12
constexpr int kF12 = 0x86 * 256;

bool IsParam(uint8_t b) { return b >= 0x30 && b <= 0x3F; }
bool IsIntermediate(uint8_t b) { return b >= 0x20 && b <= 0x2F; }
bool IsFinal(uint8_t b) { return b >= 0x40 && b <= 0x7E; }
bool IsContinuation(uint8_t b) { return (b & 0xC0) == 0x80; }

// Length of the UTF-8 character a byte above 127 opens, 0 for a byte that
// cannot open one (a continuation, an overlong lead, a Latin-1 byte above F4).
size_t LeadLength(uint8_t b) { return b < 0x80 ? 0 : Utf8Length(b); }

// The key of a plain byte (not ESC, not part of UTF-8), 0 for none.
int PlainKey(uint8_t b) {
  if (b == 0) return 0;  // Ctrl+Space: 0 means "no key" to the game
  if (b == 8 || b == 0x7F) return kBackspace;
  if (b == 10 || b == 13) return kEnter;
  return b < 0x80 ? b : 0;
}

// ESC followed by one byte: Alt+letter, Alt+digit (as a function key), or
// nothing for an Alt combination the game has no code for.
int AltKey(uint8_t b) {
  if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z')) return AltLetter(static_cast<char>(b));
  if (b >= '1' && b <= '9') return FKey(b - '0');
  if (b == '0') return FKey(10);
  return 0;
}

// CSI n ~ : the VT220 editing and function keys by their number.
int TildeKey(int n) {
  switch (n) {
    case 1: case 7: return kHome;
    case 2: return kInsert;
    case 3: return kDelete;
    case 4: case 8: return kEnd;
    case 5: return kPageUp;
    case 6: return kPageDown;
    case 11: case 12: case 13: case 14: case 15: return FKey(n - 10);
    case 17: case 18: case 19: case 20: case 21: return FKey(n - 11);
    case 23: return kF11;
    case 24: return kF12;
    default: return 0;
  }
}

// The final letter shared by CSI and SS3: arrows, Home/End, F1-F4.
int LetterKey(uint8_t final) {
  switch (final) {
    case 'A': return kUp;
    case 'B': return kDown;
    case 'C': return kRight;
    case 'D': return kLeft;
    case 'H': return kHome;
    case 'F': return kEnd;
    case 'P': case 'Q': case 'R': case 'S': return FKey(final - 'P' + 1);
    default: return 0;
  }
}

// xterm's modifier parameter: 1 + 1 for Shift, + 2 for Alt, + 4 for Ctrl,
// + 8 for Meta; 1 (or none) is no modifier.
constexpr int kNoModifier = 1, kShift = 2, kAlt = 3, kCtrl = 5;

// Keys held with one modifier that the PC gives a code. On the PC Shift
// leaves the cursor and editing keys as they are.
struct ModifiedKey {
  int key, modifier, code;
};
constexpr ModifiedKey kModifiedKeys[] = {
    {kLeft, kCtrl, kCtrlLeft},   {kRight, kCtrl, kCtrlRight},       {kHome, kCtrl, kCtrlHome},
    {kEnd, kCtrl, kCtrlEnd},     {kPageUp, kCtrl, kCtrlPageUp},     {kPageDown, kCtrl, kCtrlPageDown},
    {kUp, kShift, kUp},          {kDown, kShift, kDown},            {kLeft, kShift, kLeft},
    {kRight, kShift, kRight},    {kHome, kShift, kHome},            {kEnd, kShift, kEnd},
    {kPageUp, kShift, kPageUp},  {kPageDown, kShift, kPageDown},    {kInsert, kShift, kInsert},
    {kDelete, kShift, kDelete},
};

// F1..F10 held with Shift, Ctrl or Alt: ten codes of their own each.
struct ModifiedFKeys {
  int modifier;
  int (*code)(int n);
};
constexpr ModifiedFKeys kModifiedFKeys[] = {{kShift, ShiftFKey}, {kCtrl, CtrlFKey}, {kAlt, AltFKey}};

// The code of `key` held with `modifier`, 0 when the PC has none.
int WithModifier(int key, int modifier) {
  if (modifier <= kNoModifier || key == 0) return key;
  if (int n = FKeyNumber(key)) {
    for (const ModifiedFKeys& f : kModifiedFKeys)
      if (f.modifier == modifier) return f.code(n);
    return 0;
  }
  for (const ModifiedKey& m : kModifiedKeys)
    if (m.key == key && m.modifier == modifier) return m.code;
  return 0;
}

// The first two numbers of a sequence's parameters ("15;5" gives 15 and 5;
// a missing one is 0, a sub-parameter after ':' is left out).
std::array<int, 2> Numbers(const std::string& params) {
  std::array<int, 2> n{0, 0};
  size_t i = 0;
  bool sub = false;
  for (char c : params) {
    if (c == ';') {
      if (++i == n.size()) break;
      sub = false;
    } else if (c == ':') {
      sub = true;
    } else if (!sub && n[i] < 1000) {
      n[i] = n[i] * 10 + (c - '0');
    }
  }
  return n;
}

// SS3 finals of the numeric keypad in application mode.
int KeypadKey(uint8_t final) {
  if (final == 'M') return kEnter;
  if (final == 'X') return '=';
  if (final >= 'j' && final <= 'y') return "*+,-./0123456789"[final - 'j'];
  return 0;
}

}  // namespace

void KeyDecoder::Feed(std::string_view bytes, double now) {
  for (char c : bytes) Feed(static_cast<uint8_t>(c), now);
}

void KeyDecoder::Feed(uint8_t byte, double now) {
  Expire(now);
  if (stale_ && !GoesOnReport(byte)) Drop();  // the report's rest never came: this byte was typed
  if (seq_.empty()) {
    Start(byte, now);
  } else {
    started_ = now;
    Continue(byte);
  }
}

// Bytes that may be the start of an SGR mouse report, which waits past the
// time limit: ESC [ and ESC [ < ... Only its own bytes go on it then:
// '<', digits, ';' and a final letter. A legacy report waits only within
// the time limit: its tail can be any byte, a key typed later too.
bool KeyDecoder::ReportSoFar() const {
  std::string_view s = seq_;
  return s == "\x1b[" || s.starts_with(kSgrReportOpening);
}

bool KeyDecoder::GoesOnReport(uint8_t byte) const {
  if (std::string_view(seq_).starts_with(kSgrReportOpening))
    return (byte >= '0' && byte <= '9') || byte == ';' || byte == 'M' || byte == 'm';
  return byte == '<';
}

void KeyDecoder::ContinueLegacyReport(uint8_t byte) {
  seq_ += static_cast<char>(byte);
  if (seq_.size() < kLegacyReportLength) return;
  const auto at = [this](size_t i) { return static_cast<unsigned char>(seq_[i]); };
  const Click click = LegacyReport(at(3), at(4), at(5));
  Drop();
  Emit(click);
}

void KeyDecoder::Start(uint8_t byte, double now) {
  started_ = now;
  if (byte == kEscByte) {
    seq_.assign(1, static_cast<char>(byte));
  } else if (size_t len = LeadLength(byte)) {
    seq_.assign(1, static_cast<char>(byte));
    utf8Len_ = len;
  } else if (int code = PlainKey(byte)) {
    Emit(code);
  }
}

void KeyDecoder::Continue(uint8_t byte) {
  if (static_cast<uint8_t>(seq_[0]) == kEscByte) {
    ContinueEscape(byte);
  } else {
    ContinueUtf8(byte);
  }
}

void KeyDecoder::ContinueUtf8(uint8_t byte) {
  if (!IsContinuation(byte)) {  // a cut character: drop it, keep the byte
    Drop();
    Start(byte, started_);
    return;
  }
  seq_ += static_cast<char>(byte);
  if (seq_.size() < utf8Len_) return;
  const Utf8Char c = DecodeUtf8At(seq_, 0);
  Drop();
  const int code = c.valid ? UnicodeToCp437(c.codePoint) : -1;
  if (code >= 128) Emit(code);  // characters below 128 come as plain bytes
}

void KeyDecoder::ContinueEscape(uint8_t byte) {
  if (std::string_view(seq_).starts_with(kLegacyReportOpening)) return ContinueLegacyReport(byte);
  if (seq_ == "\x1b[" && byte == 'M') {
    seq_ += 'M';
    return;
  }
  if (seq_.size() == 1) {
    if (byte == '[' || byte == 'O') {
      seq_ += static_cast<char>(byte);
    } else if (byte == kEscByte) {  // Esc pressed twice: the first is whole
      Emit(kEsc);
    } else if (int code = AltKey(byte)) {
      Drop();
      Emit(code);
    } else {  // Alt with a key that has no Alt code: the key alone
      Drop();
      Start(byte, started_);
    }
    return;
  }
  bool csi = seq_[1] == '[';
  if (csi && seq_ == "\x1b[[") {  // the linux console's F1-F5
    Drop();
    if (byte >= 'A' && byte <= 'E') Emit(FKey(byte - 'A' + 1));
    else if (!IsFinal(byte) && !IsParam(byte) && !IsIntermediate(byte)) Start(byte, started_);
    return;
  }
  if (csi && seq_.size() == 2 && byte == '[') {
    seq_ += '[';
  } else if (IsParam(byte) || (csi && IsIntermediate(byte))) {
    if (seq_.size() < kMaxSequence) seq_ += static_cast<char>(byte);
    else overlong_ = true;
  } else if (IsFinal(byte)) {
    if (csi) FinishCsi(byte); else FinishSs3(byte);
  } else {  // a control byte or UTF-8 inside a sequence: the sequence is garbage
    Drop();
    Start(byte, started_);
  }
}

void KeyDecoder::FinishCsi(uint8_t final) {
  std::string params = seq_.substr(2);
  bool unusable = overlong_;
  Drop();
  if (!unusable && params.starts_with('<')) {
    if (std::optional<Click> click = SgrReport(std::string_view(params).substr(1), static_cast<char>(final)))
      Emit(*click);
    return;
  }
  if (unusable || params.find_first_of("<=>?!\"#$%&'()*+,-./ ") != std::string::npos) return;
  auto [first, modifier] = Numbers(params);
  int code = 0;
  if (final == '~') code = WithModifier(TildeKey(first), modifier);
  else if (final == '^') code = WithModifier(TildeKey(first), kCtrl);  // rxvt
  else if (final >= 'a' && final <= 'd') code = WithModifier(LetterKey(final - 'a' + 'A'), kShift);  // rxvt
  else if (final == 'Z') code = kShiftTab;
  else code = WithModifier(LetterKey(final), modifier);
  if (code) Emit(code);
}

// The modifier of an SS3 key stands alone (ESC O 5 P) or second (ESC O 1 ; 5 P).
void KeyDecoder::FinishSs3(uint8_t final) {
  std::string params = seq_.substr(2);
  bool unusable = overlong_;
  Drop();
  if (unusable || params.find_first_not_of("0123456789;:") != std::string::npos) return;
  auto [first, second] = Numbers(params);
  int modifier = second ? second : first;
  int code = 0;
  if (final >= 'a' && final <= 'd') code = WithModifier(LetterKey(final - 'a' + 'A'), kCtrl);  // rxvt
  else if (int key = LetterKey(final)) code = WithModifier(key, modifier);
  else if (modifier <= kNoModifier) code = KeypadKey(final);
  if (code) Emit(code);
}

void KeyDecoder::Expire(double now) {
  if (seq_.empty() || now < deadline()) return;
  if (ReportSoFar()) {
    stale_ = true;
    return;
  }
  if (seq_ == "\x1b") Emit(kEsc);
  if (seq_ == "\x1bO") Emit(AltLetter('O'));  // Alt+Shift+O, not the start of SS3
  Drop();
}

double KeyDecoder::deadline() const {
  return seq_.empty() || stale_ ? std::numeric_limits<double>::infinity() : started_ + kEscTimeout;
}

void KeyDecoder::Emit(const InputEvent& event) {
  if (events_.size() < kMaxQueued) events_.push_back(event);
}

InputEvent KeyDecoder::Next() {
  if (events_.empty()) return {};
  InputEvent event = events_.front();
  events_.pop_front();
  return event;
}

void KeyDecoder::DropClicks() {
  std::erase_if(events_, [](const InputEvent& e) { return e.click.has_value(); });
}

int KeyDecoder::Pop() {
  for (InputEvent event = Next(); !event.empty(); event = Next())
    if (event.key) return event.key;
  return 0;
}

std::deque<int> DecodeAll(std::string_view bytes) {
  KeyDecoder d;
  d.Feed(bytes, 0);
  d.Expire(std::numeric_limits<double>::infinity());
  std::deque<int> keys;
  while (int k = d.Pop()) keys.push_back(k);
  return keys;
}

std::vector<InputEvent> DecodeEvents(std::string_view bytes) {
  KeyDecoder d;
  d.Feed(bytes, 0);
  d.Expire(std::numeric_limits<double>::infinity());
  std::vector<InputEvent> events;
  for (InputEvent e = d.Next(); !e.empty(); e = d.Next()) events.push_back(e);
  return events;
}

}  // namespace zorp
