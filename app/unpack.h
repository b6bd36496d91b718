// Writing the screen files out of the executable and reading the help images.
#pragma once

#include <string>

namespace zorp {

// Which whole files a start writes again. The game built in the tree keeps
// every whole file it finds (with all four present nothing is written); the
// installed one also replaces a file exactly as an earlier version wrote it
// (platform/screenfiles.h, kReleasedScreens), so an upgrade shows its own
// screens, and keeps every other, a player's edited picture among them.
enum class ScreenFileRule { kKeepWholeFiles, kReplaceEarlierVersions };

void UnpackScreenFiles();

// The screen files are kept in the game's data folder (platform/datahome.h)
// instead of the current directory, where a player may still edit them,
// under ScreenFileRule::kReplaceEarlierVersions: the installed game's way,
// so that it writes nothing where it is started and upgrades show.
void KeepScreenFilesInDataFolder();
// 1 when no entry of that name exists in the current directory (in any
// case), 0 when one does.
int FileMissing(const std::string& name);

// UnpackScreenFiles with the block taken from the image at `imagePath`
// (the running program's own for UnpackScreenFiles; tests name a file).
void UnpackScreenFilesFrom(const std::string& imagePath,
                           ScreenFileRule rule = ScreenFileRule::kKeepWholeFiles);

}  // namespace zorp
