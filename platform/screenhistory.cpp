// Every screen file that a version of the game in this repository has
// written, by hash: the installed game replaces one of these with its own
// (nobody has changed it since an earlier version wrote it) and keeps any
// other. The rows are what tools/screen-hashes.sh prints, built from each
// commit that changed the screens' sources with that commit's own
// generator; a test fails while the current screens have no row here.
#include "platform/screenfiles.h"

namespace zorp {

namespace {

constexpr ReleasedScreen kRows[] = {
    // name, FNV-1a 64 of the whole file, the first commit that made it
    {"promo.scr", 0xe37b8129924b4c17, "31d26ec"},
    {"overview.scr", 0xba93ff4f6f75db4d, "31d26ec"},
    {"play.scr", 0x0ef3d2b4cb411797, "31d26ec"},
    {"help.scr", 0x93e1802b8a8737ab, "31d26ec"},
    {"promo.scr", 0x189594001abf435c, "54aff88"},
    {"promo.scr", 0x6024c4785841cb4f, "86bfc9e"},
    {"promo.scr", 0x73875aa44da1bec5, "a48da8c"},
};

}  // namespace

const std::span<const ReleasedScreen> kReleasedScreens(kRows);

}  // namespace zorp
