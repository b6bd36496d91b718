// The command line. Without arguments the game starts as always; --no-mouse
// starts it with the mouse left to the terminal; --help, --version and
// --records (alone or with --csv, the one pair of options) print their text and end the program before anything else has happened (no
// terminal set-up, no screen file written); any other argument is a usage
// error. The options are one table in args.cpp.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorp {

constexpr int kExitUsage = 2;  // an argument the game does not know

// What the command line asks for; for kUnknown, the first argument that
// cannot stand where it is (an unknown one, or any after an option).
enum class Ask { kPlay, kPlayWithoutMouse, kHelp, kVersion, kRecords, kRecordsCsv, kUnknown };
struct Parsed {
  Ask ask = Ask::kPlay;
  std::string_view unexpected;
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
std::string UsageText();  // the usage line and where the help is

// Called first thing from main: prints the answer and gives its exit
// status, or nothing when the game is to start.
std::optional<int> HandleCommandLine(int argc, char** argv);
// Whether the game takes the mouse (a command line HandleCommandLine let through).
bool MouseWanted(int argc, char** argv);

}  // namespace zorp
