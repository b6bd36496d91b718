// The message box: one red framed box for errors, one-key questions and
// timed notices. The text is trimmed, made odd in length and widened to at
// least 27 characters so the box centres on column 40, and cut to 75 so it
// stays on the screen. An error box is two rows taller, for its heading and
// its "press <any key>" line.
//
// A notice counts its display time from the moment it appeared; a hot key
// pressed meanwhile runs inside the wait and does not move that deadline.
#include "kit/msgbox.h"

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

void DrawBox(MessageKind kind, const PreparedText& prepared) {
  const int w = static_cast<int>(prepared.text.size());
  const int left = 38 - w / 2;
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

// Waits as the kind of box does; the prompt's key, or 0.
int WaitForBox(MessageKind kind, double seconds) {
  switch (kind) {
    case MessageKind::kError: WaitAnyKey(); return 0;
    case MessageKind::kPrompt: return WaitKey();
    case MessageKind::kNotice: WaitAnyKeyUntil(Sys().clock->Now() + seconds); return 0;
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
    answer = WaitForBox(kind, prepared.seconds);
  }
  position.Restore();
  SetColours(kTextColours);
  return answer;
}

}  // namespace zorp
