// Writing the screen files out of the executable and reading the help images.
#pragma once

#include <string>

namespace zorp {

void UnpackScreenFiles();
// 1 when no entry of that name exists in the current directory (in any
// case), 0 when one does.
int FileMissing(const std::string& name);

// UnpackScreenFiles with the block taken from the image at `imagePath`
// (the running program's own for UnpackScreenFiles; tests name a file).
void UnpackScreenFilesFrom(const std::string& imagePath);

}  // namespace zorp
