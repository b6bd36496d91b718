// Writing the screen files out of the executable and reading the help images.
#pragma once

#include <string>

namespace zorp {

void UnpackScreenFiles();

// The screen files are kept in the game's data folder (platform/datahome.h)
// instead of the current directory, where a player may still edit them:
// the installed game's way, so that it writes nothing where it is started.
void KeepScreenFilesInDataFolder();
// 1 when no entry of that name exists in the current directory (in any
// case), 0 when one does.
int FileMissing(const std::string& name);

// UnpackScreenFiles with the block taken from the image at `imagePath`
// (the running program's own for UnpackScreenFiles; tests name a file).
void UnpackScreenFilesFrom(const std::string& imagePath);

}  // namespace zorp
