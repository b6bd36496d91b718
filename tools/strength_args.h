// zorp-strength's command line: what to measure and how (a Run), or its
// help, or its version, or a refusal in one line that names the argument
// and what is wrong with it. The options that take a value are one table
// in strength_args.cpp, each with its check.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "computer/strategy.h"

namespace zorp::strength {

struct Run {
  long long count = 0;  // turns or games
  bool games = false;
  std::string against;
  std::string seed = "1";
  int jobs = 8;
  strategy::Style style = strategy::Style::kToWin;
};

enum class Ask { kMeasure, kHelp, kVersion, kRefused };

struct Parsed {
  Ask ask = Ask::kMeasure;
  Run run;              // for kMeasure
  std::string refusal;  // for kRefused: the one line, without the program's name
};

Parsed ParseArgs(const std::vector<std::string_view>& args);  // without argv[0]

// The refusal as printed: the line, then where the help is.
std::string RefusalText(const Parsed& parsed);

}  // namespace zorp::strength
