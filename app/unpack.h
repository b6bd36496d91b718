// Writing the screen files out of the executable and reading the help images.
#pragma once

#include <string>

namespace zorp {

void UnpackScreenFiles();
int FileMissing(const std::string& name);

}  // namespace zorp
