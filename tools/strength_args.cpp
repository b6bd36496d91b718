// The parse of zorp-strength's command line: --help and --version alone,
// else pairs of an option and its value, each value checked by its row.
#include "tools/strength_args.h"

#include <charconv>

namespace zorp::strength {

namespace {

// A whole number above 0 spelt in full, or 0.
template <typename Number>
Number Positive(std::string_view text) {
  Number n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  // from_chars stops at the first character that doesn't fit, so "12x" parses as 12 and only the
  // test of end turns it away. Overflow, a leading '+' and empty text give an error, hence 0 too.
  return error == std::errc() && end == text.data() + text.size() && n > 0 ? n : 0;
}

// What is wrong with the value, or "" when it is taken into the run.
using Apply = std::string (*)(Run& run, std::string_view value);

std::string Count(Run& run, std::string_view value, bool games) {
  // Both --turns and --games write these two fields, so the later one on the line wins: "--turns 5
  // --games 7" measures 7 games.
  run.count = Positive<long long>(value);
  run.games = games;
  return run.count > 0 ? "" : "takes a whole number above 0";
}

struct ValueOption {
  std::string_view name;
  Apply apply;
};

// A row's function may write to the run before it refuses the value, which does no harm since
// Refused drops that run.
constexpr ValueOption kValueOptions[] = {
    {"--turns", [](Run& run, std::string_view v) { return Count(run, v, false); }},
    {"--games", [](Run& run, std::string_view v) { return Count(run, v, true); }},
    {"--against",
     [](Run& run, std::string_view v) -> std::string {
       run.against = v;
       // GameChunk plays keep-all-bank-300 for any name but best-points, so a misspelt name has to
       // be stopped here.
       return v == "keep-all-bank-300" || v == "best-points" ? "" : "takes keep-all-bank-300 or best-points";
     }},
    {"--seed",
     [](Run& run, std::string_view v) -> std::string {
       // Kept as text, since ChunkClock hashes its characters: "1" and "01" are different seeds.
       run.seed = v;
       return "";
     }},
    {"--jobs",
     [](Run& run, std::string_view v) -> std::string {
       // With 0 jobs Measure would start no worker and the report would divide by zero games or
       // turns.
       run.jobs = Positive<int>(v);
       return run.jobs > 0 ? "" : "takes a whole number above 0";
     }},
    {"--computer",
     [](Run& run, std::string_view v) -> std::string {
       if (v != "to-win" && v != "points-and-last-turn") return "takes to-win or points-and-last-turn";
       run.style = v == "to-win" ? strategy::Style::kToWin : strategy::Style::kPointsAndLastTurn;
       return "";
     }},
};

Parsed Refused(std::string line) { return {Ask::kRefused, {}, std::move(line)}; }

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// The option's row, or null.
const ValueOption* Find(std::string_view name) {
  for (const ValueOption& option : kValueOptions)
    if (option.name == name) return &option;
  return nullptr;
}

// --help and --version, each with its short form: a command line alone.
Ask Alone(std::string_view arg) {
  if (arg == "--help" || arg == "-h") return Ask::kHelp;
  if (arg == "--version" || arg == "-V") return Ask::kVersion;
  return Ask::kMeasure;
}

}  // namespace

Parsed ParseArgs(const std::vector<std::string_view>& args) {
  // Only a sole argument gets here; "--help --turns 5" is refused in the loop below.
  if (args.size() == 1 && Alone(args[0]) != Ask::kMeasure) return {Alone(args[0]), {}, {}};
  Parsed parsed;
  for (size_t i = 0; i < args.size(); i += 2) {
    if (Alone(args[i]) != Ask::kMeasure) return Refused(Quoted(args[i]) + " stands alone");
    const ValueOption* option = Find(args[i]);
    if (!option)
      return Refused((args[i].starts_with('-') ? "unknown option " : "unexpected argument ") + Quoted(args[i]));
    // Must come before args[i + 1] is read, which an odd number of arguments would put past the
    // end.
    if (i + 1 == args.size()) return Refused(Quoted(args[i]) + " needs a value");
    if (std::string wrong = option->apply(parsed.run, args[i + 1]); !wrong.empty())
      return Refused(Quoted(args[i]) + " " + wrong + ", not " + Quoted(args[i + 1]));
  }
  // A given count of 0 was refused above, so 0 here means neither option was given.
  if (parsed.run.count == 0) return Refused("nothing to measure: give --turns N or --games N");
  // Checked after the loop so that --against may come before or after --games.
  if (parsed.run.games && parsed.run.against.empty())
    return Refused("'--games' needs '--against keep-all-bank-300' or '--against best-points'");
  return parsed;
}

std::string RefusalText(const Parsed& parsed) {
  return "zorp-strength: " + parsed.refusal + "\nTry 'zorp-strength --help' for more.\n";
}

}  // namespace zorp::strength
