// The message box: one red framed box for errors, one-key questions and
// timed notices. The kind travels in the text as a prefix; the text is
// trimmed, made odd in length and widened to at least 27 characters so the
// box centres on column 40, and cut to 75 so it stays on the screen.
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

// Removes a recognised prefix and the spaces after it.
bool TakePrefix(std::string& text, const char* prefix) {
  if (text.compare(0, 6, prefix) != 0) return false;
  size_t start = text.find_first_not_of(' ', 6);
  text = start == std::string::npos ? std::string() : text.substr(start);
  return true;
}

void DrawFrame(int top, int bottom, int left, int w) {
  SetColours(15, 4);
  PrintKeepCursor(top, left,
                  Glyphs(kDoubleTopLeft) + Glyphs(kDoubleHorizontal, w + 2) + Glyphs(kDoubleTopRight));
  for (int row = top + 1; row < bottom; ++row)
    PrintKeepCursor(row, left,
                    Glyphs(kDoubleVertical) + std::string(w + 2, ' ') + Glyphs(kDoubleVertical));
  PrintKeepCursor(bottom, left,
                  Glyphs(kDoubleBottomLeft) + Glyphs(kDoubleHorizontal, w + 2) +
                      Glyphs(kDoubleBottomRight));
}

void DrawBox(const PreparedText& prepared) {
  const int w = static_cast<int>(prepared.text.size());
  const int left = 38 - w / 2;
  const bool error = prepared.kind == BoxKind::kError;
  DrawFrame(error ? 10 : 11, error ? 14 : 13, left, w);
  if (error) {
    SetColours(11, 4);
    PrintKeepCursor(11, 35, "* ERROR *");
    PrintKeepCursor(13, 27, "press <any key> to continue");
  }
  SetColours(14, 4);
  PrintKeepCursor(kTextRow, left + 2, prepared.text);
}

}  // namespace

PreparedText PrepareMessage(const std::string& message) {
  PreparedText out{BoxKind::kNotice, TrimSpaces(message), 0};
  if (TakePrefix(out.text, "ERROR:"))
    out.kind = BoxKind::kError;
  else if (TakePrefix(out.text, "PRMPT:"))
    out.kind = BoxKind::kPrompt;
  float seconds = static_cast<float>(out.text.size()) / kCharsPerSecond;
  out.seconds = seconds < kShortestNotice ? kShortestNotice : seconds;
  if (out.text.size() % 2 == 0) out.text += ' ';
  while (out.text.size() < static_cast<size_t>(kMinWidth)) out.text = " " + out.text + " ";
  if (out.text.size() > static_cast<size_t>(kMaxWidth)) out.text.resize(kMaxWidth);
  return out;
}

void MessageBox(const std::string& text, int16_t& answer) {
  const PreparedText prepared = PrepareMessage(text);
  const PrintPosition position;
  GameScreen(1);
  DrawBox(prepared);
  GameScreen(2);
  switch (prepared.kind) {
    case BoxKind::kError:
      WaitAnyKey();
      break;
    case BoxKind::kPrompt:
      answer = static_cast<int16_t>(WaitKey());
      break;
    case BoxKind::kNotice:
      WaitKeyUntil(Sys().clock->Now() + prepared.seconds);
      break;
  }
  GameScreen(3);
  position.Restore();
  SetColours(14, 4);
}

void MessageBox(const std::string& text) {
  int16_t unused = 0;
  MessageBox(text, unused);
}

}  // namespace zorp
