// The music service: music macro strings and single tones on one queue,
// timed on the monotonic clock; the audio output only renders them.
#pragma once

#include <string>

namespace zorp {

void PlayMusic(const std::string& text);
void PlayTone(int hz, double ticks);  // 18.2 ticks a second
void ResetMusic();                    // music state and queue to start-up values (tests)

// When the queue's last item ends, and the queue set to end then: a test
// that plays a game on from where another program was keeps its grid.
double MusicQueueEnd();
void SetMusicQueueEnd(double end);

}  // namespace zorp
