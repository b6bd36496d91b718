// Any bytes as a saved game: refused with a reason, or taken as a game that
// the checks pass and that, written and read again, is the same value; and
// then played on through the turn machine to its end (or a bound of
// actions) with actions the bytes after the file's "end" line choose, and
// a generator seeded from them once those run out. Every game on the way
// keeps the rules' standing facts and the loader's checks, and its file,
// written at every new step, is taken back as the same game. The only
// refusal allowed there is of a score that the play itself carried beyond
// what the loader keeps. Overflows are the sanitizers' to find.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>

#include "rules/invariants.h"
#include "rules/machine.h"
#include "rules/random.h"
#include "saves/savefile.h"

namespace {

using namespace zorp;

constexpr int kMostActions = 2000;

// The choices: the bytes given first, then a generator seeded from them.
class Chooser {
 public:
  explicit Chooser(std::string_view bytes) : bytes_(bytes), rng_(static_cast<uint32_t>(std::hash<std::string_view>{}(bytes))) {}
  int Below(int n) {
    if (next_ < bytes_.size()) return static_cast<unsigned char>(bytes_[next_++]) % n;
    return static_cast<int>(rng_() % static_cast<uint32_t>(n));
  }
  bool OneIn(int n) { return Below(n) == 0; }

 private:
  std::string_view bytes_;
  size_t next_ = 0;
  std::mt19937 rng_;
};

// A clock reading's seed text, as a pass begins.
std::string ClockSeed(Chooser& c) {
  LocalTime t;
  t.year = 1980 + c.Below(120);
  t.month = 1 + c.Below(12);
  t.day = 1 + c.Below(28);
  t.hour = c.Below(24);
  t.minute = c.Below(60);
  t.second = c.Below(6000) / 100.0;
  return SeedText(t);
}

// A name as set-up and F9 make it: 1 to 8 letters centred, or blank.
std::string TypedName(Chooser& c) {
  const int length = c.Below(9);
  std::string letters;
  for (int i = 0; i < length; ++i) letters += static_cast<char>('A' + c.Below(26));
  const int pad = 8 - length;
  return std::string(pad / 2, ' ') + letters + std::string(pad - pad / 2, ' ');
}

// F9's: a seat of the game renamed or deleted, or a new winning score.
Action Modification(const Game& g, Chooser& c) {
  Action a = Do(c.OneIn(3) ? Act::kDelete : c.OneIn(2) ? Act::kRename : Act::kWinningScore);
  a.player = 1 + c.Below(g.numPlayers);
  a.text = TypedName(c);
  a.points = (10 + c.Below(891)) * 1000;
  return a;
}

std::array<int16_t, 7> AnyFaces(Chooser& c) {
  std::array<int16_t, 7> f{};
  for (int i = 1; i <= 6; ++i) f[i] = static_cast<int16_t>(1 + c.Below(6));
  return f;
}

// An action the step takes, now and then one of F9's.
Action Choose(const Game& g, Chooser& c) {
  if (c.OneIn(20)) return Modification(g, c);
  switch (g.step) {
    case Step::kNewPass: return Seed(ClockSeed(c));
    case Step::kPrompt:
      if (c.OneIn(8)) return SetFaces(AnyFaces(c));
      return Do(c.OneIn(3) ? Act::kBank : Act::kThrow);
    case Step::kSelection: {
      if (c.OneIn(10)) return SetFaces(AnyFaces(c));
      if (c.OneIn(3)) return Do(Act::kScore);
      std::array<bool, 7> marks{};
      for (int i = 1; i <= 6; ++i) marks[i] = c.OneIn(2);
      return SetMarks(marks);
    }
    default: return Do(Act::kClose);
  }
}

bool WithinKeptScores(const Game& g) {
  for (int p = 1; p <= 6; ++p)
    if (g.players[p].score < -kMostScore || g.players[p].score > kMostScore) return false;
  return g.turnScore <= kMostScore;
}

// The game's file must come back as the game (with its table alone when
// it has drawn too far to be replayed).
void SavedAndTakenBack(const Game& g) {
  Game expected = g;
  if (g.rng.draws > kMostReplayedDraws) expected.rng.seed.reset(), expected.rng.draws = 0;
  const SaveParse back = ParseSave(SaveText(g));
  if (back.game && *back.game == expected) return;
  std::fprintf(stderr, "%s\nwas %s\n", SaveText(g).c_str(), back.game ? "taken as another game" : back.error.c_str());
  std::abort();
}

void PlayOn(Game g, Chooser& c) {
  for (int n = 0; n < kMostActions && g.step != Step::kOver; ++n) {
    const Moved next = Advance(g, Choose(g, c));
    if (!next.outcome.accepted && !(next.game == g)) std::abort();  // a refusal changes nothing
    const bool newStep = next.game.step != g.step;
    g = next.game;
    if (!Invariants(g).empty()) std::abort();
    if (!WithinKeptScores(g)) return;  // beyond what a file keeps: play has left the loader's range
    if (!GameFault(g).empty()) std::abort();
    if (newStep) SavedAndTakenBack(g);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t end = input.find("\nend\n");
  const size_t fileSize = end == std::string_view::npos ? size : end + 5;
  const SaveParse parsed = ParseSave(input.substr(0, fileSize));
  if (!parsed.game) {
    if (parsed.error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  if (!GameFault(*parsed.game).empty()) std::abort();
  SavedAndTakenBack(*parsed.game);
  Chooser chooser(input.substr(fileSize));
  PlayOn(*parsed.game, chooser);
  return 0;
}
