// Where the screen files are unpacked from. The build appends the four files
// behind the program's own image, 18,069 bytes in a row (data/CMakeLists.txt):
// that block is the game's distribution format and the first source. A
// program that has lost it (a strip cuts everything behind the last section)
// looks for zorp.exe in the current directory, as the game always has, and
// then takes the copy that it carries inside itself as read-only data, which
// no strip removes. A block is trusted only when every part of it checks.
#pragma once

#include <string>
#include <vector>

#include "platform/filesystem.h"

namespace zorp {

// The block at the end of the regular file `path`, or empty when the file
// cannot be read, is shorter than a block or does not end in one.
FileBytes ReadScreenBlock(const std::string& path);

// The block to unpack from: behind the image at `imagePath`, else behind
// zorp.exe in the current directory, else the built-in copy.
FileBytes ChooseScreenBlock(const std::string& imagePath);

}  // namespace zorp
