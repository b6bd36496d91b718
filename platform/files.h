// Files in the current directory as the game names them, and the two rules
// every use of them follows, whichever file system is installed
// (filesystem.h):
//
// One file per name: the game's names mix cases ("overView.scr" and
// "OVERVIEW.SCR" are one file), so a name reaches the entry spelt exactly as
// the game writes it (lower case) when there is one, else the first entry
// that matches in any case, in sorted order. Where two entries differ only
// in case, every reader and writer so takes the same one.
//
// A file appears only when complete: it is written under a fresh name
// beside it and renamed into place when every byte is in, so a full disk,
// a file-size limit or a killed game never leaves a cut file under the name.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zorp {

// The entry that `name` reaches by the rule above, or "" when none does. Only
// the current directory is searched; a name with a '/' never matches, so
// nothing outside it is reached.
std::string FindNoCase(const std::string& name);

// The name to open for reading or writing: the entry it reaches, or the
// lower-case form of `name` when there is none.
std::string ResolveNoCase(const std::string& name);

// Puts `bytes` under `name` as a whole, or leaves `name` as it was: false,
// with nothing left behind, when any step fails. The bytes are not flushed
// to the disk: this is for files the game can always make again (the
// screen files, rebuilt from the program whenever missing or damaged), and
// the rename keeps each whole, whatever a crash loses.
bool WriteWholeFile(const std::string& name, std::span<const uint8_t> bytes);

// Loads an 80 x 25 screen file into page 0; false when page 0 did not get a
// whole screen. One of the game's own screens that is missing, unreadable or
// does not check comes from the copy built into the program instead.
bool LoadScreenFile(const std::string& name);

}  // namespace zorp
