// Writing the screen files out of the executable and reading the help images.
#pragma once

#include <string>

namespace zorp {

void UnpackScreenFiles();
int FileMissing(const std::string& name);

// UnpackScreenFiles with the block taken from the image at `imagePath`
// (the running program's own for UnpackScreenFiles; tests name a file).
void UnpackScreenFilesFrom(const std::string& imagePath);

}  // namespace zorp
