// Files in the current directory, named without regard to case, as the
// game's own names mix cases ("overView.scr" and "OVERVIEW.SCR" are one).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zorp {

// The name of the existing directory entry that matches `name` in any case,
// or "" when none does. Only the current directory is searched; a name with
// a '/' never matches, so nothing outside it is reached.
std::string FindNoCase(const std::string& name);

// The name to open for reading or writing: the existing entry, or the
// lower-case form of `name` when there is none.
std::string ResolveNoCase(const std::string& name);

// Whole-file read; false when it cannot be opened.
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& out);

// Loads an 80 x 25 screen file into page 0; false when it could not be read.
bool LoadScreenFile(const std::string& name);

}  // namespace zorp
