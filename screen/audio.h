// The real audio output: a square wave on the sound device, played beside
// the game; silent (with the same timing) when there is no device.
#pragma once

#include <memory>

#include "screen/platform.h"

namespace zorp {

std::unique_ptr<AudioOut> OpenAudio();

}  // namespace zorp
