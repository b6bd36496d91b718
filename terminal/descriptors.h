// The three standard descriptors, checked before the game opens anything.
//
// The game draws on standard output, which must be a terminal. It reads
// keys from standard input: the terminal, or a stream a program feeds it
// (a pipe, a socket, a file), as scripted runs and test harnesses do;
// something that can carry no keys (/dev/null, a directory) is refused.
// Standard error may be anything. A closed one of the three first gets
// /dev/null, so that no descriptor opened later (the wake-up pipe, a screen
// file) takes its number and is mistaken for it.
#pragma once

#include <string>

namespace zorp {

// "" when the game has a terminal to draw on and keys to read, else the
// one-line message saying what is missing.
std::string CheckStandardDescriptors();

}  // namespace zorp
