// Placeholder audio output: silent.
#include "screen/audio.h"

namespace zorp {

namespace {
class NoAudio : public AudioOut {
 public:
  void Schedule(const ToneSpan&) override {}
};
}  // namespace

std::unique_ptr<AudioOut> OpenAudio() { return std::make_unique<NoAudio>(); }

}  // namespace zorp
