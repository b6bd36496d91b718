// Where the game keeps what it writes for a player: $XDG_DATA_HOME/zorp,
// or ~/.local/share/zorp when XDG_DATA_HOME is unset, empty or not an
// absolute path (such a value is to be ignored).
#pragma once

#include <string>

namespace zorp {

// The game's data folder, "" when neither variable gives one.
std::string DataFolder();

}  // namespace zorp
