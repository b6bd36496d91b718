// The command line: which arguments start the game, which print and end it,
// and which are refused, in a line that names the argument.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/args.h"
#include "platform/screenfiles.h"

namespace zorp {
namespace {

// One row of the table: the arguments without the program's name, and what ParseArgs must make of
// them. `unexpected` is the first argument that does not fit, and `after` the options accepted
// before it, in their long spelling: -h -V gives "-V" after "--help".
struct Case {
  std::vector<std::string_view> args;
  Ask ask;
  std::string_view unexpected, after;
};

// Order matters: --csv is accepted only behind --records, and x --help stops at x with nothing
// before it. An empty argument leaves `unexpected` empty, as a good command line does, so only
// kUnknown tells the two apart.
const Case kCases[] = {
    {{}, Ask::kPlay, "", ""},
    {{"--help"}, Ask::kHelp, "", ""},
    {{"-h"}, Ask::kHelp, "", ""},
    {{"--version"}, Ask::kVersion, "", ""},
    {{"-V"}, Ask::kVersion, "", ""},
    {{"-v"}, Ask::kUnknown, "-v", ""},
    {{"-H"}, Ask::kUnknown, "-H", ""},
    {{"help"}, Ask::kUnknown, "help", ""},
    {{"--HELP"}, Ask::kUnknown, "--HELP", ""},
    {{"--help=yes"}, Ask::kUnknown, "--help=yes", ""},
    {{"--"}, Ask::kUnknown, "--", ""},
    {{""}, Ask::kUnknown, "", ""},
    {{"--help", "--version"}, Ask::kUnknown, "--version", "--help"},
    {{"-h", "-V"}, Ask::kUnknown, "-V", "--help"},
    {{"--version", "x"}, Ask::kUnknown, "x", "--version"},
    {{"x", "--help"}, Ask::kUnknown, "x", ""},
    {{"--no-mouse"}, Ask::kPlayWithoutMouse, "", ""},
    {{"--no-mouse", "--help"}, Ask::kUnknown, "--help", "--no-mouse"},
    {{"--nomouse"}, Ask::kUnknown, "--nomouse", ""},
    {{"--records"}, Ask::kRecords, "", ""},
    {{"--records", "--csv"}, Ask::kRecordsCsv, "", ""},
    {{"--csv"}, Ask::kUnknown, "--csv", ""},
    {{"--csv", "--records"}, Ask::kUnknown, "--csv", ""},
    {{"--records", "--csv", "x"}, Ask::kUnknown, "x", "--records --csv"},
    {{"--records", "--no-mouse"}, Ask::kUnknown, "--no-mouse", "--records"},
    {{"--help", "--csv"}, Ask::kUnknown, "--csv", "--help"},
};

TEST(Args, EachCommandLineAsksForOneThing) {
  for (const Case& c : kCases) {
    std::ostringstream what;
    // Quoted, so that an empty argument still shows in a failure message.
    for (std::string_view a : c.args) what << " '" << a << "'";
    const Parsed parsed = ParseArgs(c.args);
    EXPECT_EQ(parsed.ask, c.ask) << "zorp" << what.str();
    EXPECT_EQ(parsed.unexpected, c.unexpected) << "zorp" << what.str();
    EXPECT_EQ(parsed.after, c.after) << "zorp" << what.str();
  }
}

// An empty optional means there is nothing to print and the game goes on to start.
TEST(Args, NoArgumentsStartTheGame) { EXPECT_FALSE(AnswerArgs({}).has_value()); }

TEST(Args, NoMouseStartsTheGameWithTheMouseLeftToTheTerminal) {
  EXPECT_FALSE(AnswerArgs({"--no-mouse"}).has_value());
  // Writable arrays, because argv holds char* and a string literal would not convert. As in main,
  // the null at the end is not in the count.
  char zorp[] = "zorp", noMouse[] = "--no-mouse";
  char* withMouse[] = {zorp, nullptr};
  char* without[] = {zorp, noMouse, nullptr};
  EXPECT_TRUE(MouseWanted(1, withMouse));
  EXPECT_FALSE(MouseWanted(2, without));
  EXPECT_NE(HelpText().find("      --no-mouse       leave the mouse to the terminal"), std::string::npos) << HelpText();
}

TEST(Args, HelpTellsTheGameItsFilesAndWhereTheKeysAre) {
  std::optional<Answer> a = AnswerArgs({"--help"});
  ASSERT_TRUE(a.has_value());
  EXPECT_EQ(a->status, 0);
  EXPECT_EQ(a->err, "");
  // rfind from position 0 can match only at the very start, so this is a prefix test.
  EXPECT_EQ(a->out.rfind("Usage: zorp [--help | --version | --no-mouse | --records | --records --csv]\n", 0), 0u) << a->out;
  // Driven by the table itself, so a screen file added there must also be named in the help.
  for (const ScreenFile& file : kScreenFiles)
    EXPECT_NE(a->out.find(file.name), std::string::npos) << file.name;
  for (const char* text :
       {"dice game", "current directory", "zorp/saves/", "zorp/records", "--csv", "man 6 zorp", "F1", "--version"})
    EXPECT_NE(a->out.find(text), std::string::npos) << text;
  std::istringstream lines(a->out);
  for (std::string line; std::getline(lines, line);)
    EXPECT_LE(line.size(), 79u) << "fits an 80-column terminal: " << line;
}

// "zorp X.Y.Z\n" with three numbers.
bool IsVersionLine(const std::string& text) {
  const std::string head = "zorp ";
  // The prefix test comes first: it proves the text is not empty before back() is called. The
  // newline test then rules out a bare "zorp ", for which the length below would wrap around.
  if (text.rfind(head, 0) != 0 || text.back() != '\n') return false;
  // What lies between the prefix and the newline: "zorp 1.2.3\n" has 11 characters, and 11 - 5 - 1
  // leaves the 5 of "1.2.3".
  std::istringstream parts(text.substr(head.size(), text.size() - head.size() - 1));
  int numbers = 0;
  for (std::string part; std::getline(parts, part, '.'); ++numbers)
    if (part.empty() || part.find_first_not_of("0123456789") != std::string::npos) return false;
  return numbers == 3;
}

TEST(Args, VersionIsOneLineWithThreeNumbers) {
  std::optional<Answer> a = AnswerArgs({"--version"});
  ASSERT_TRUE(a.has_value());
  EXPECT_EQ(a->status, 0);
  EXPECT_EQ(a->err, "");
  EXPECT_TRUE(IsVersionLine(a->out)) << a->out;
  // The checker is tried on two numbers too, to show that it can refuse.
  EXPECT_FALSE(IsVersionLine("zorp 1.0\n"));
}

// Each short form is told beside its long one.
TEST(Args, HelpNamesTheShortForms) {
  for (const char* line : {"  -h, --help           print this help", "  -V, --version        print the version"})
    EXPECT_NE(HelpText().find(line), std::string::npos) << line << " in\n" << HelpText();
}

// One line that names the argument and what is wrong with it, then where
// the help is; status 2, nothing on standard output.
TEST(Args, AnythingElseIsNamedInOneLineWithStatusTwo) {
  struct Refused {
    std::vector<std::string_view> args;
    std::string_view line;
  };
  // Three wordings: a leading dash makes an unknown option, a plain word an unexpected argument,
  // and behind an accepted option either kind is unexpected "after" it.
  const Refused kErrors[] = {
      {{"--verbose"}, "zorp: unknown option '--verbose'"},
      {{"-x"}, "zorp: unknown option '-x'"},
      {{"play"}, "zorp: unexpected argument 'play' (the game takes only options)"},
      {{"--help", "--verbose"}, "zorp: unexpected argument '--verbose' after '--help'"},
      {{"-V", "now"}, "zorp: unexpected argument 'now' after '--version'"},
  };
  for (const Refused& c : kErrors) {
    SCOPED_TRACE(c.line);
    std::optional<Answer> a = AnswerArgs(c.args);
    // Fatal, since the lines below dereference the answer.
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(a->status, kExitUsage);
    EXPECT_EQ(a->out, "");
    // The whole text is compared, so one extra line on standard error would fail.
    EXPECT_EQ(a->err, std::string(c.line) + "\nTry 'zorp --help' for more.\n");
  }
}

}  // namespace
}  // namespace zorp
