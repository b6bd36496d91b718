// The save file's text, written and read by one walk over the game's
// values (Walk), so that the writer and the reader cannot disagree on the
// order or the names: the writer puts each value on its line, the reader
// takes the line, checks its name and range, and stores the value. The
// walk follows the file's version (what each adds is in savefile.h); a
// game read from an older version is then upgraded to the newest meaning
// (kUpgrades), and only then checked as a whole.
#include "saves/savefile.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <vector>

#include "base/cp437.h"
#include "base/utf8.h"
#include "rules/machine.h"
#include "rules/random.h"
#include "rules/rules.h"
#include "saves/folder.h"

namespace zorp {

namespace {

constexpr std::string_view kMagic = "ZORP saved game";
constexpr int kNameBytes = 8;

// The steps by their names in the file; the index is the Step's value.
constexpr std::string_view kStepNames[] = {"new pass", "prompt",      "selection", "breakdown",
                                           "zorp",     "final round", "over"};
constexpr int kSteps = static_cast<int>(std::size(kStepNames));

// A generator without a seed text says so in place of the text.
constexpr std::string_view kNoSeed = "none";
constexpr size_t kMostSeedBytes = 83;  // the bytes of a seed that count
constexpr size_t kIdDigits = 16;       // a game's id, as a new game is given one

// What the coach's tally and the records' counts may reach: far beyond any
// game, and kept so that sums of them stay exact.
constexpr double kMostGivenPoints = 1e12;
constexpr double kMostGivenChance = 1e9;
constexpr int64_t kMostCount = 1000000000;

std::string Quoted(const std::string& cp437) {
  std::string text = "\"";
  for (unsigned char c : cp437) text += Cp437ToUtf8(c);
  return text + "\"";
}

class Writer {
 public:
  std::string text;
  void Number(const std::string& key, int64_t value, int64_t, int64_t) {
    text += key + " " + std::to_string(value) + "\n";
  }
  template <class T>
  void Int(const std::string& key, const T& value, int64_t lo, int64_t hi) {
    Number(key, value, lo, hi);
  }
  void Flag(const std::string& key, const bool& value) { text += key + (value ? " yes\n" : " no\n"); }
  void Name(const std::string& key, const std::string& value) { text += key + " " + Quoted(value) + "\n"; }
  void StepOf(const std::string& key, const Step& step) {
    text += key + " " + std::string(kStepNames[static_cast<int>(step)]) + "\n";
  }
  void Seed(const std::string& key, const std::optional<std::string>& seed) {
    text += key + " " + (seed ? Quoted(*seed) : std::string(kNoSeed)) + "\n";
  }
  // The shortest text that reads back as the same number.
  void Real(const std::string& key, const double& value, double) {
    char digits[32];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    text += key + " " + std::string(digits, ec == std::errc() ? end : digits) + "\n";
  }
  void Id(const std::string& key, const std::string& id) { text += key + " " + (id.empty() ? "none" : id) + "\n"; }
  bool ok() const { return true; }
};

// The code-page-437 bytes of a quoted UTF-8 name, or "" when a glyph has
// no byte there or the UTF-8 is broken.
std::string NameBytes(std::string_view quoted) {
  std::string bytes;
  for (size_t pos = 0; pos < quoted.size();) {
    Utf8Char c = DecodeUtf8At(quoted, pos);
    int byte = c.valid ? UnicodeToCp437(c.codePoint) : -1;
    if (byte < 0) return "";
    bytes += static_cast<char>(byte);
    pos += c.length;
  }
  return bytes;
}

class Reader {
 public:
  explicit Reader(std::vector<std::string_view> lines) : lines_(std::move(lines)) {}
  std::string error;
  bool ok() const { return error.empty(); }

  template <class T>
  void Int(const std::string& key, T& value, int64_t lo, int64_t hi) {
    std::string_view text;
    if (!Take(key, text)) return;
    int64_t n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size())
      return Fail("\"" + key + "\" is not a whole number");
    if (n < lo || n > hi)
      return Fail(key + " " + std::to_string(n) + " is out of range (" + std::to_string(lo) + " to " +
                  std::to_string(hi) + ")");
    value = static_cast<T>(n);
  }
  void Flag(const std::string& key, bool& value) {
    std::string_view text;
    if (!Take(key, text)) return;
    if (text != "yes" && text != "no") return Fail(key + " is neither yes nor no");
    value = text == "yes";
  }
  void Name(const std::string& key, std::string& value) {
    std::string_view text;
    if (!Take(key, text)) return;
    std::string bytes;
    if (!Unquote(key, text, bytes)) return;
    if (bytes.size() != static_cast<size_t>(kNameBytes))
      return Fail(key + " is not 8 characters of the game's character set");
    value = bytes;
  }
  void Seed(const std::string& key, std::optional<std::string>& seed) {
    std::string_view text;
    if (!Take(key, text)) return;
    if (text == kNoSeed) return void(seed.reset());
    std::string bytes;
    if (!Unquote(key, text, bytes)) return;
    if (bytes.empty() || bytes.size() > kMostSeedBytes)
      return Fail(key + " is not 1 to 83 characters of the game's character set");
    seed = bytes;
  }
  // A number 0 to `most`, as the writer puts it.
  void Real(const std::string& key, double& value, double most) {
    std::string_view text;
    if (!Take(key, text)) return;
    double x = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), x);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(x))
      return Fail("\"" + key + "\" is not a number");
    if (x < 0 || x > most) return Fail(key + " " + std::string(text) + " is out of range");
    value = x;
  }
  // A game's id: the hex digits a new game is given, or none.
  void Id(const std::string& key, std::string& id) {
    std::string_view text;
    if (!Take(key, text)) return;
    if (text == "none") return id.clear();
    const bool hex = text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
    if (text.size() != kIdDigits || !hex) return Fail(key + " is not " + std::to_string(kIdDigits) + " hex digits");
    id = text;
  }
  // The code-page-437 bytes of a quoted value.
  bool Unquote(const std::string& key, std::string_view text, std::string& bytes) {
    if (text.size() < 2 || text.front() != '"' || text.back() != '"')
      return Fail(key + " is not in double quotes"), false;
    bytes = NameBytes(text.substr(1, text.size() - 2));
    return true;
  }
  void StepOf(const std::string& key, Step& step) {
    std::string_view text;
    if (!Take(key, text)) return;
    for (int s = 0; s < kSteps; ++s)
      if (text == kStepNames[s]) return void(step = static_cast<Step>(s));
    Fail("the step \"" + std::string(text) + "\" is not one the game knows");
  }
  // The next line, which must be `key` and a value.
  bool Take(const std::string& key, std::string_view& value) {
    if (!ok()) return false;
    if (next_ >= lines_.size()) return Fail("cut short: \"" + key + "\" is missing"), false;
    std::string_view line = lines_[next_++];
    if (line.size() <= key.size() || !line.starts_with(key) || line[key.size()] != ' ')
      return Fail("\"" + key + "\" expected"), false;
    value = line.substr(key.size() + 1);
    return true;
  }
  void Fail(const std::string& what) {
    if (ok()) error = "line " + std::to_string(next_ + kHeaderLines) + ": " + what;
  }
  bool AtEnd() const { return next_ == lines_.size(); }
  static constexpr size_t kHeaderLines = 2;

 private:
  std::vector<std::string_view> lines_;
  size_t next_ = 0;
};

std::string Key(const char* what, int n, const char* field) {
  return std::string(what) + " " + std::to_string(n) + " " + field;
}

// The generator: from version 2 its seed text and the draws since it, or,
// without a seed text, its table as version 1 has it.
template <class V, class G>
void WalkGenerator(V& v, G& rng, int version) {
  if (version >= 2) v.Seed("random seed", rng.seed);
  if (version >= 2 && rng.seed) return v.Int("random draws", rng.draws, 0, kMostReplayedDraws);
  v.Int("random first", rng.first, 0, 55);
  v.Int("random second", rng.second, 0, 55);
  v.Int("random last", rng.last, INT32_MIN, INT32_MAX);
  for (int i = 1; i <= 97; ++i) v.Int("random table " + std::to_string(i), rng.table[i], INT32_MIN, INT32_MAX);
}

// From version 3: the game's id, whose hand plays the turn, and for each
// seat what the records count (its turns, its largest bank, whether dice
// were set by hand) and what the coach has found its choices gave away.
template <class V, class G>
void WalkTallies(V& v, G& game) {
  v.Flag("computer's turn", game.computersTurn);
  v.Id("game id", game.id);
  v.Flag("dice set by hand", game.diceSetByHand);
  for (int p = 1; p <= game.numPlayers && p <= 6 && v.ok(); ++p) {
    v.Int(Key("player", p, "turns"), game.turns[p], 0, kMostCount);
    v.Int(Key("player", p, "best turn"), game.bestTurn[p], 0, kMostScore);
    v.Real(Key("player", p, "given points"), game.givenAway[p].points, kMostGivenPoints);
    v.Real(Key("player", p, "given chance"), game.givenAway[p].chance, kMostGivenChance);
    v.Int(Key("player", p, "choices"), game.givenAway[p].choices, 0, kMostCount);
  }
}

// Every value of the game in the file's order. Seats past the number of
// players are not written: a loaded game has them empty, as a new game
// of that many players.
template <class V, class G>
void Walk(V& v, G& game, int version) {
  v.Int("players", game.numPlayers, 1, 6);
  v.Int("winning score", game.winningScore, 10000, 900000);
  for (int p = 1; p <= game.numPlayers && p <= 6 && v.ok(); ++p) {
    v.Int(Key("player", p, "number"), game.players[p].number, p, p);
    v.Name(Key("player", p, "name"), game.players[p].name);
    v.Int(Key("player", p, "score"), game.players[p].score, -kMostScore, kMostScore);
  }
  v.StepOf("step", game.step);
  v.Int("current player", game.currentPlayer, 0, 6);
  v.Int("turn score", game.turnScore, 0, kMostScore);
  v.Flag("first throw", game.firstThrow);
  v.Int("over the top", game.overTheTop, 0, 6);
  for (int d = 1; d <= 6; ++d) {
    v.Flag(Key("die", d, "in play"), game.inPlay[d]);
    v.Flag(Key("die", d, "saved"), game.saved[d]);
    v.Int(Key("die", d, "face"), game.face[d], 0, 6);
  }
  v.Int("dice remaining", game.diceRemaining, 0, 6);
  WalkGenerator(v, game.rng, version);
  if (version >= 3) WalkTallies(v, game);
}

// The generator a seed text and a count of draws give.
void Replay(RandomState& rng) {
  if (!rng.seed) return;
  const int64_t draws = rng.draws;
  SeedRandom(rng, *rng.seed);
  while (rng.draws < draws) NextRandom(rng);
}

// Before version 3 the seat's name decided whose hand played the turn as
// the game was taken up.
Game WithTurnsHandFromName(const Game& game) {
  Game g = game;
  g.computersTurn = PlayedByComputer(g, g.currentPlayer);
  return g;
}

// What brings a game read from version v up to version v + 1, at v - 1: a
// new version adds its row.
using Upgrade = Game (*)(const Game&);
constexpr Upgrade kUpgrades[] = {
    WithEntryEffect,  // 1 to 2: a ZORP!, final-round or breakdown step gets the
                      // effect that version 1 made only as its window closed
    WithTurnsHandFromName,  // 2 to 3: no id, nothing counted or given away before
                            // the load; the seat's name decides whose hand plays
};
static_assert(std::size(kUpgrades) == kSaveVersion - 1, "one upgrade to each version from the one before");

Game Upgraded(Game game, int version) {
  for (int v = version; v < kSaveVersion; ++v) game = kUpgrades[v - 1](game);
  return game;
}

// The lines of the text, or why it has none to read: empty, binary
// (a NUL byte, broken UTF-8), control bytes other than the line ends.
std::string SplitLines(std::string_view text, std::vector<std::string_view>& lines) {
  if (text.empty()) return "the file is empty";
  if (text.size() > kSaveBound) return "the file is too large for a saved game";
  for (size_t pos = 0; pos < text.size();) {
    Utf8Char c = DecodeUtf8At(text, pos);
    if (!c.valid || c.codePoint == 0) return "the file holds binary data, not text";
    if ((c.codePoint < 0x20 && c.codePoint != '\n') || c.codePoint == 0x7F)
      return "the file holds control characters";
    pos += c.length;
  }
  if (text.back() != '\n') return "the file is cut short (its last line is not whole)";
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return "";
}

// The version line: "version N", N at most the one this program writes.
std::string VersionFault(std::string_view line, int& version, bool& newer) {
  if (!line.starts_with("version ")) return "line 2: the format version is missing";
  std::string_view digits = line.substr(8);
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), version);
  const bool whole = end == digits.data() + digits.size();
  newer = whole && (ec == std::errc::result_out_of_range || (ec == std::errc() && version > kSaveVersion));
  if (newer) return "written by a newer version of ZORP (format " + std::string(digits) + ")";
  if (ec != std::errc() || !whole) return "line 2: the format version is not a number";
  if (version < 1) return "line 2: there is no format version " + std::string(digits);
  return "";
}

// The game in a file's values of the given version, or why not.
SaveParse ParseValues(std::vector<std::string_view> lines, int version) {
  Game game;
  Reader r(std::move(lines));
  Walk(r, game, version);
  if (r.ok() && !r.AtEnd()) r.Fail("more lines than a saved game has");
  if (!r.ok()) return {std::nullopt, r.error};
  Replay(game.rng);
  game = Upgraded(game, version);
  if (std::string fault = GameFault(game); !fault.empty()) return {std::nullopt, fault};
  for (int p = game.numPlayers + 1; p <= 6; ++p)
    game.players[p].number = static_cast<int16_t>(p);  // as a new game has them
  return {game, ""};
}

}  // namespace

std::string SaveText(const Game& game) {
  Game written = game;
  if (written.rng.draws > kMostReplayedDraws) written.rng.seed.reset();  // too long to replay: the table
  Writer w;
  w.text = std::string(kMagic) + "\nversion " + std::to_string(kSaveVersion) + "\n";
  Walk(w, written, kSaveVersion);
  return w.text + "end\n";
}

SaveParse ParseSave(std::string_view text) {
  std::vector<std::string_view> lines;
  if (std::string fault = SplitLines(text, lines); !fault.empty()) return {std::nullopt, fault};
  if (lines[0] != kMagic) return {std::nullopt, "not a ZORP saved game"};
  if (lines.size() < 2) return {std::nullopt, "the file is cut short"};
  int version = 0;
  bool newer = false;
  if (std::string fault = VersionFault(lines[1], version, newer); !fault.empty())
    return {std::nullopt, fault, newer};
  lines.erase(lines.begin(), lines.begin() + 2);
  if (lines.empty() || lines.back() != "end")
    return {std::nullopt, "the file is cut short (no \"end\" line)"};
  lines.pop_back();
  return ParseValues(std::move(lines), version);
}

}  // namespace zorp
