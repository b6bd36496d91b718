// Placeholder music service: silent and untimed until the real one arrives.
#include "screen/music.h"

namespace zorp {

void PlayMusic(const std::string&) {}
void PlayTone(int, double) {}
void ResetMusic() {}

}  // namespace zorp
