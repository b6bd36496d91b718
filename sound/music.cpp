// The music service: music strings and single tones share one queue, kept
// as the time on the monotonic clock at which the last queued item ends.
// The audio output only renders what it is given; it is never the clock,
// so the game's pace is the same with or without a sound device.
//
// The queue's timing rule:
// - Items chain: a call's first item starts where the queue ends when that
//   end is still ahead, or behind by no more than a small slack (a caller
//   that comes back a moment late keeps the grid); otherwise it starts now.
//   The items of a call follow one another without gaps.
// - A foreground call ("MF", the start-up mode) returns when everything it
//   queued has sounded, including what was queued before it. A one-note
//   string played again and again therefore takes exactly one note length
//   per call, rest or tone, and the notes sit on one absolute grid with no
//   gap and no drift.
// - A background call ("MB") returns at once; its notes sound on. The mode
//   in force when a string ends decides which of the two it is.
// - A tone from PlayTone joins the same queue in the mode then in force.
// Foreground waits go through WaitUntil, so the screen is shown, hot keys
// run nested during the wait, and ordinary keys are kept for later.
#include "sound/music.h"

#include <vector>

#include "input/keyboard.h"
#include "sound/musicparse.h"
#include "platform/platform.h"

namespace zorp {

namespace {

constexpr double kTicksPerSecond = 18.2;
// How late a caller may come back and still continue the queue's grid.
constexpr double kChainSlack = 0.030;

MusicState g_state;
double g_queueEnd = -kForever;

double Now() { return Sys().clock->Now(); }

// Puts the items on the queue and hands them to the audio output.
void Enqueue(const std::vector<MusicItem>& items) {
  double now = Now();
  double start = g_queueEnd >= now - kChainSlack ? g_queueEnd : now;
  for (const MusicItem& item : items) {
    if (!(item.seconds > 0)) continue;
    if (Sys().audio) Sys().audio->Schedule({start, item.seconds, item.hz});
    start += item.seconds;
  }
  if (start > g_queueEnd) g_queueEnd = start;
}

void FinishCall() {
  if (g_state.foreground) WaitUntil(g_queueEnd);
}

}  // namespace

// A bad command stops the string; what came before it plays as usual and
// the failure itself goes no further (nothing to report to the player).
void PlayMusic(const std::string& text) {
  ParsedMusic parsed = ParseMusic(text, g_state);
  Enqueue(parsed.items);
  FinishCall();
}

void PlayTone(int hz, double ticks) {
  double seconds = ticks / kTicksPerSecond;
  if (!(seconds > 0)) return;
  Enqueue({{hz >= kLowestTone ? hz : 0, seconds}});
  FinishCall();
}

double MusicQueueEnd() { return g_queueEnd; }
void SetMusicQueueEnd(double end) { g_queueEnd = end; }

void ResetMusic() {
  g_state = MusicState{};
  g_queueEnd = -kForever;
}

}  // namespace zorp
