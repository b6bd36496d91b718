// The command line: a table of the options, the parse, and the texts.
#include "app/args.h"

#include <algorithm>
#include <cstdio>

#include "app/version.h"
#include "saves/recordtable.h"

namespace zorp {

namespace {

constexpr size_t kReportedGames = 20;  // the last games that --records lists

// One command line the game takes: its words, one space apart (a row may
// have more than one), and a short form for a one-word row.
struct Option {
  std::string_view words;
  std::string_view alias;  // "" for none
  Ask ask;
  std::string_view what;  // the help's line for it
};

constexpr Option kOptions[] = {
    {"--help", "-h", Ask::kHelp, "print this help and exit"},
    {"--version", "-V", Ask::kVersion, "print the version and exit"},
    {"--no-mouse", "", Ask::kPlayWithoutMouse, "leave the mouse to the terminal, to select text"},
    {"--records", "", Ask::kRecords, "print the records' table"},
    {"--records --csv", "", Ask::kRecordsCsv, "print every recorded game as CSV, a row per seat"},
};

constexpr std::string_view kAbout =
    "ZORP! is a dice game for one to six players at one keyboard, played full\n"
    "screen in an 80 x 25 colour text mode. A player named COMPUTER is played by\n"
    "the game: name one to play against the computer.\n"
    "\n"
    "Saved games are kept in $XDG_DATA_HOME/zorp/saves/ (by default\n"
    "~/.local/share/zorp/saves/): F10 saves, the Main Menu loads, and a\n"
    "closed window or a dropped connection saves the game first.\n"
    "Every game won with a person at the table is recorded in\n"
    "$XDG_DATA_HOME/zorp/records: F7 in a game and --records show the table.\n"
    "F4 in a game is the coach: what each choice of the turn is worth, and\n"
    "what each player's choices have given away so far.\n"
    "It writes its screen files promo.scr, overview.scr, play.scr and help.scr\n"
    "when they are missing: the installed game into $XDG_DATA_HOME/zorp/ (and\n"
    "over an earlier version's that nobody changed), one built in its source\n"
    "tree into the current directory.\n"
    "The keys are told in the manual (man 6 zorp) and, during a game, by F1\n"
    "(or Alt+1).\n";

std::string UsageLine() {
  std::string line = "Usage: zorp [";
  for (const Option& option : kOptions) {
    if (&option != kOptions) line += " | ";
    line += option.words;
  }
  return line + "]\n";
}

// Writes all of `text` to `stream`; false when it could not (a full disk,
// a closed pipe), which must not pass for success.
bool Print(const std::string& text, std::FILE* stream) {
  if (text.empty()) return true;
  return std::fwrite(text.data(), 1, text.size(), stream) == text.size() && std::fflush(stream) == 0;
}

}  // namespace

namespace {

// How many of `args`, from the first, spell the row (by its words or its
// short form): all of the row's words, or 0.
size_t Spelt(const Option& option, const std::vector<std::string_view>& args) {
  if (!option.alias.empty() && !args.empty() && args[0] == option.alias) return 1;
  size_t n = 0;
  for (std::string_view rest = option.words; !rest.empty(); ++n) {
    const size_t space = rest.find(' ');
    if (n >= args.size() || args[n] != rest.substr(0, space)) return 0;
    rest = space == std::string_view::npos ? "" : rest.substr(space + 1);
  }
  return n;
}

}  // namespace

// A row is the whole command line: "zorp --help --version" is as wrong as
// "zorp x". Where no row is, the argument past the longest row it begins
// with is the one named.
Parsed ParseArgs(const std::vector<std::string_view>& args) {
  if (args.empty()) return {Ask::kPlay, {}, {}};
  const Option* longest = nullptr;
  size_t spelt = 0;
  for (const Option& option : kOptions) {
    const size_t n = Spelt(option, args);
    if (n == args.size()) return {option.ask, {}, {}};
    if (n > spelt) longest = &option, spelt = n;
  }
  return {Ask::kUnknown, args[spelt], longest ? longest->words : std::string_view()};
}

std::string HelpText() {
  size_t width = 0;
  for (const Option& option : kOptions) width = std::max(width, option.words.size());
  std::string text = UsageLine() + std::string(kAbout) + "\n";
  for (const Option& option : kOptions) {
    std::string name = option.alias.empty() ? "    " : std::string(option.alias) + ", ";
    name += option.words;
    name.resize(width + 6, ' ');
    text += "  " + name + std::string(option.what) + "\n";
  }
  return text;
}

std::string UsageError(const Parsed& parsed) {
  const std::string arg = "'" + std::string(parsed.unexpected) + "'";
  std::string what;
  if (!parsed.after.empty()) what = "unexpected argument " + arg + " after '" + std::string(parsed.after) + "'";
  else if (parsed.unexpected.starts_with('-')) what = "unknown option " + arg;
  else what = "unexpected argument " + arg + " (the game takes only options)";
  return "zorp: " + what + "\nTry 'zorp --help' for more.\n";
}

// The records as a table or as CSV; a file that cannot be read is an error.
Answer RecordsAnswer(bool csv) {
  const std::string path = RecordsPath();
  const RecordsRead read = ReadRecords(path);
  if (read.error) return Answer{1, "", "zorp: " + SaveFault{path, read.error}.Text() + "\n"};
  return Answer{0, csv ? RecordsCsv(read.records) : RecordsReport(read.records, kReportedGames), ""};
}

std::optional<Answer> AnswerArgs(const std::vector<std::string_view>& args) {
  const Parsed parsed = ParseArgs(args);
  switch (parsed.ask) {
    case Ask::kPlay:
    case Ask::kPlayWithoutMouse: return std::nullopt;
    case Ask::kHelp: return Answer{0, HelpText(), ""};
    case Ask::kVersion: return Answer{0, std::string("zorp ") + kVersion + "\n", ""};
    case Ask::kRecords: return RecordsAnswer(false);
    case Ask::kRecordsCsv: return RecordsAnswer(true);
    case Ask::kUnknown: break;
  }
  return Answer{kExitUsage, "", UsageError(parsed)};
}

namespace {
std::vector<std::string_view> Arguments(int argc, char** argv) {
  return {argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0)};
}
}  // namespace

bool MouseWanted(int argc, char** argv) { return ParseArgs(Arguments(argc, argv)).ask != Ask::kPlayWithoutMouse; }

std::optional<int> HandleCommandLine(int argc, char** argv) {
  std::vector<std::string_view> args = Arguments(argc, argv);
  std::optional<Answer> answer = AnswerArgs(args);
  if (!answer) return std::nullopt;
  if (!Print(answer->out, stdout)) {
    std::fputs("zorp: cannot write to standard output\n", stderr);
    return 1;
  }
  Print(answer->err, stderr);
  return answer->status;
}

}  // namespace zorp
