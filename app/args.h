// The command line. Without arguments the game starts as always; --no-mouse
// starts it with the mouse left to the terminal; --help (-h), --version
// (-V) and --records (alone or with --csv, the one pair of options) print
// their text and end the program before anything else has happened (no
// terminal set-up, no screen file written); anything else is a usage error,
// told in one line that names the argument, and a pointer to --help. The
// command lines are one table in args.cpp, a row each.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorp {

constexpr int kExitUsage = 2;  // an argument the game does not know

// What the command line asks for; for kUnknown, the first argument that
// cannot stand where it is, and the words of the table's longest command
// line that it follows ("" when it is the first).
enum class Ask { kPlay, kPlayWithoutMouse, kHelp, kVersion, kRecords, kRecordsCsv, kUnknown };
struct Parsed {
  Ask ask = Ask::kPlay;
  std::string_view unexpected;
  std::string_view after;
};
Parsed ParseArgs(const std::vector<std::string_view>& args);  // without argv[0]

// The answer to a command line that does not start the game: the exit
// status and the texts for standard output and standard error.
struct Answer {
  int status = 0;
  std::string out, err;
};
std::optional<Answer> AnswerArgs(const std::vector<std::string_view>& args);

std::string HelpText();
// The usage error's two lines: what is wrong with which argument, then where
// the help is.
std::string UsageError(const Parsed& parsed);

// Called first thing from main: prints the answer and gives its exit
// status, or nothing when the game is to start.
std::optional<int> HandleCommandLine(int argc, char** argv);
// Whether the game takes the mouse (a command line HandleCommandLine let through).
bool MouseWanted(int argc, char** argv);

}  // namespace zorp
