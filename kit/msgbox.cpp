// The message box: one red framed box for errors, one-key questions and
// timed notices. The text is trimmed, made odd in length and widened to at
// least 27 characters so the box centres on column 40, and cut to 75 so it
// stays on the screen. An error box is two rows taller, for its heading and
// its "press <any key>" line.
//
// A prompt's answers are the key names in its text ("<Y>es <N>o"), or,
// in a question that asks "(Y/N)?", those two letters alone: what comes
// before them may quote a player's name or a date, which is never a key.
//
// A notice counts its display time from the moment it appeared; a hot key
// pressed meanwhile runs inside the wait and does not move that deadline.
#include "kit/msgbox.h"

#include "input/clickmap.h"
#include "input/keyboard.h"
#include "platform/platform.h"
#include "console/screen.h"
#include "kit/draw.h"
#include "kit/layer.h"

namespace zorp {

namespace {

constexpr int kMinWidth = 27;  // the length of "press <any key> to continue"
constexpr int kMaxWidth = 75;
constexpr float kCharsPerSecond = 14;
constexpr float kShortestNotice = 1.5f;
constexpr int kTextRow = 12;
constexpr Colours kTextColours{kYellow, kRed};  // also left set after the box

int TextColumn(const PreparedText& prepared) { return 40 - static_cast<int>(prepared.text.size()) / 2; }

void DrawBox(MessageKind kind, const PreparedText& prepared) {
  const int w = static_cast<int>(prepared.text.size());
  const int left = TextColumn(prepared) - 2;
  const bool error = kind == MessageKind::kError;
  SetColours(kWhite, kRed);
  DrawFrame({error ? 10 : 11, left, error ? 14 : 13, left + w + 3}, FrameStyle::kDouble);
  if (error) {
    SetColours(kLightCyan, kRed);
    PrintKeepCursor(11, 35, "* ERROR *");
    PrintKeepCursor(13, 27, "press <any key> to continue");
  }
  SetColours(kTextColours);
  PrintKeepCursor(kTextRow, left + 2, prepared.text);
}

// Where a prompt's answers can be clicked.
ClickAreas AnswerAreas(const PreparedText& prepared) {
  const std::string& text = prepared.text;
  const size_t yesNo = text.rfind("(Y/N)");
  const size_t from = yesNo == std::string::npos ? 0 : yesNo;
  const int col = TextColumn(prepared) + static_cast<int>(from);
  return KeyNamesIn(kTextRow, col, std::string_view(text).substr(from));
}

// Waits as the kind of box does; the prompt's key, or 0.
int WaitForBox(MessageKind kind, const PreparedText& prepared) {
  switch (kind) {
    case MessageKind::kError: WaitAnyKey(); return 0;
    case MessageKind::kPrompt: {
      const ClickAreas answers = AnswerAreas(prepared);
      return WaitKey();
    }
    case MessageKind::kNotice: WaitAnyKeyUntil(Sys().clock->Now() + prepared.seconds); return 0;
  }
  return 0;
}

}  // namespace

PreparedText PrepareMessage(const std::string& message) {
  PreparedText out{TrimSpaces(message), 0};
  float seconds = static_cast<float>(out.text.size()) / kCharsPerSecond;
  out.seconds = seconds < kShortestNotice ? kShortestNotice : seconds;
  if (out.text.size() % 2 == 0) out.text += ' ';
  while (out.text.size() < static_cast<size_t>(kMinWidth)) out.text = " " + out.text + " ";
  if (out.text.size() > static_cast<size_t>(kMaxWidth)) out.text.resize(kMaxWidth);
  return out;
}

int MessageBox(MessageKind kind, const std::string& text) {
  const PreparedText prepared = PrepareMessage(text);
  const PrintPosition position;
  int answer = 0;
  {
    Layer layer;
    DrawBox(kind, prepared);
    layer.Show();
    answer = WaitForBox(kind, prepared);
  }
  position.Restore();
  SetColours(kTextColours);
  return answer;
}

}  // namespace zorp
