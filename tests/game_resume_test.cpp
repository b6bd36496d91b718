// Games taken up again: whole games of random keys are recorded read by
// read (the key, the clock after it, the screen the player saw), and the
// game in play (GameInPlay) is looked at at every read. From many of those
// moments the game is saved (its save file's text) and loaded, and played
// again in a fresh headless platform from the value alone, with the keys
// and clock readings that followed the value's step boundary: every screen at every read after it, and the game's end,
// must be those of the game that was never stopped. The moments cover every
// kind of step: the prompt, the tumble, the selection and its error box, the
// breakdown, the ZORP! box, the final-round notice, the dice setting, a
// computer's pause and F9's windows. F9 is pressed at every step (most in
// the windows that close one) and Insert sets the dice in prompts and
// selections; every step boundary's game, and every game F9 changed, is
// saved and must be taken back as the same game.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/settings.h"
#include "app/actions.h"
#include "app/menus.h"
#include "game/game.h"
#include "game/hand.h"
#include "game/playscreen.h"
#include "input/keyboard.h"
#include "platform/keys.h"
#include "rules/rules.h"
#include "rules/scoring.h"
#include "saves/savefile.h"
#include "setup/setup.h"
#include "sound/music.h"
#include "support/scenario.h"

namespace zorp::test {
namespace {

enum class Kind { kPrompt, kTumble, kSelection, kErrorBox, kBreakdown, kZorp, kFinalRound, kDiceSetting,
                  kComputersPause, kModify, kOther };
const std::map<Kind, const char*> kKindNames = {
    {Kind::kPrompt, "prompt"},          {Kind::kTumble, "tumble"},
    {Kind::kSelection, "selection"},    {Kind::kErrorBox, "error box"},
    {Kind::kBreakdown, "breakdown"},    {Kind::kZorp, "ZORP!"},
    {Kind::kFinalRound, "final round"}, {Kind::kDiceSetting, "dice setting"},
    {Kind::kComputersPause, "computer's pause"}, {Kind::kModify, "F9"},
};

// Two cells look alike: the same character in the same colours, where a
// blank's foreground colour (which nothing shows) may differ.
bool LookAlike(const Page& a, const Page& b, int row, int col) {
  if (a.Char(row, col) != b.Char(row, col)) return false;
  const bool blank = a.Char(row, col) == ' ' || a.Char(row, col) == 0 || a.Char(row, col) == 0xFF;
  const int mask = blank ? 0xF0 : 0xFF;
  return (a.Attr(row, col) & mask) == (b.Attr(row, col) & mask);
}

// A game taken up between its prompts draws the players' boxes afresh,
// where the game that went on still shows them as the last prompt did
// (F9's changes appear at the next prompt), and the current player's name
// on his box's border: until then they are not compared.
bool InPlayerBox(int row, int col) {
  if (row == kCurrentBox.top && col >= 26 && col < 26 + 8) return true;
  for (int p = 1; p <= 6; ++p) {
    const Rect box = PlayerBox(p);
    if (row >= box.top && row <= box.bottom && col >= box.left && col <= box.right) return true;
  }
  return false;
}

bool PagesLookAlike(const Page& a, const Page& b, bool butPlayerBoxes) {
  for (int row = 1; row <= 25; ++row)
    for (int col = 1; col <= 80; ++col)
      if (!LookAlike(a, b, row, col) && !(butPlayerBoxes && InPlayerBox(row, col))) return false;
  return true;
}

// The first cell whose colours differ, as recorded and as seen.
std::string ColoursApart(const Page& recorded, const Page& seen) {
  for (int row = 1; row <= 25; ++row)
    for (int col = 1; col <= 80; ++col)
      if (!LookAlike(recorded, seen, row, col))
        return "colours differ from row " + std::to_string(row) + " column " + std::to_string(col) + ": " +
               std::to_string(recorded.Attr(row, col)) + " was, " + std::to_string(seen.Attr(row, col)) + " now\n";
  return "";
}

const char* KindName(Kind kind) {
  const auto it = kKindNames.find(kind);
  return it == kKindNames.end() ? "other" : it->second;
}

std::string ScreenText(const Page& page) { return Dump(page, 1, 1, 25, 80); }
std::string ScreenSeen() { return ScreenText(Shown()); }

// True when a row of the page shown holds `text` (plain ASCII) as it is:
// read at every key of every recorded game, so it looks at the page's
// bytes in place rather than at the page as text.
bool ShownHolds(std::string_view text) {
  const Page& page = Shown();
  char line[kCols];
  for (int row = 1; row <= kRows; ++row) {
    for (int col = 1; col <= kCols; ++col) line[col - 1] = static_cast<char>(page.Char(row, col));
    if (std::string_view(line, kCols).find(text) != std::string_view::npos) return true;
  }
  return false;
}

// The rows in which two screens differ, as recorded and as seen.
std::string RowsApart(const std::string& recorded, const std::string& seen) {
  std::string out;
  size_t a = 0, b = 0;
  for (int row = 1; a < recorded.size() || b < seen.size(); ++row) {
    const size_t ea = recorded.find('\n', a), eb = seen.find('\n', b);
    const std::string ra = recorded.substr(a, ea - a), rb = seen.substr(b, eb - b);
    if (ra != rb) out += "row " + std::to_string(row) + " was  " + ra + "\n       now  " + rb + "\n";
    if (ea == std::string::npos || eb == std::string::npos) break;
    a = ea + 1, b = eb + 1;
  }
  return out;
}


// A hot-key window (menu, dialogue, notice) is open over the game's own
// dialogues, which sit on page 0 (selection) or 1 (prompt, boxes).
bool InHotKeyWindow(const Game& g) {
  int base = 1;
  if (g.step == Step::kSelection) base = ProgramSettings().helpNumber == 4 ? 1 : 0;
  if (g.step == Step::kPrompt) base = ProgramSettings().helpNumber == 1 || ProgramSettings().helpNumber == 2 ? 1 : 0;
  return TheConsole().written() > base;
}

// What the game is doing at a read.
Kind KindOfRead(double deadline, bool wanted) {
  const Game* g = GameInPlay();
  if (!g) return Kind::kOther;
  for (const char* modifying : {"Modifications", "RENAME player", "DELETE player", "New Winning Score"})
    if (ShownHolds(modifying)) return Kind::kModify;
  if (InHotKeyWindow(*g)) return Kind::kOther;
  if (Dump(Shown(), 19, 22, 19, 25) == "Die ") return Kind::kDiceSetting;  // "Die 3?"
  const bool timed = std::isfinite(deadline);
  if (timed && wanted && PlayedByComputer(*g, g->currentPlayer)) return Kind::kComputersPause;
  switch (g->step) {
    case Step::kPrompt:
      if (ProgramSettings().helpNumber == 1 || ProgramSettings().helpNumber == 2) return Kind::kPrompt;
      return timed && !wanted ? Kind::kTumble : Kind::kOther;
    case Step::kSelection: return ProgramSettings().helpNumber == 4 ? Kind::kErrorBox : Kind::kSelection;
    case Step::kBreakdown: return Kind::kBreakdown;
    case Step::kZorp: return Kind::kZorp;
    case Step::kFinalRound: return Kind::kFinalRound;
    default: return Kind::kOther;
  }
}

// One read of the recorded game.
struct ReadRecord {
  double deadline = 0;
  bool wanted = false;
  Page screen;          // what the player saw, characters and colours
  int key = 0;          // what he did: a key, or 0 to let the time run out
  double clockAfter = 0;
  Kind kind = Kind::kOther;
  int boundary = -1;    // the step boundary a save at this read holds, -1 when none can be taken up
};

// A step boundary of the recorded game: its value, the first read after
// it, and the program's own state then (the menus' remembered choices and
// the sound queue's grid, like the sound switch, belong to the running
// program, not to the game).
struct Boundary {
  Game value;
  size_t read = 0;
  double clock = 0;
  int modifyChoice = 0;
  double musicQueueEnd = 0;
};

struct Record {
  std::vector<ReadRecord> reads;
  std::vector<Boundary> boundaries;
  std::vector<Game> modified;  // the games F9 changed within a step (saved, not taken up)
  std::optional<Game> end;  // the game at its end, when it got there
};

// True when `b` differs from `a` only by F9's changes (names, scores of
// deleted seats, the winning score): a change made inside a hot-key window.
bool OnlyModified(const Game& a, const Game& b) {
  Game m = a;
  m.players = b.players;
  m.winningScore = b.winningScore;
  return m == b;
}

// A player that presses random keys, loosely steered by the dialogue on
// screen, and records every read. Keys pressed while the game only waits
// out time are F-keys the game takes at once (F1, F3, F5, F9), never keys
// kept for later; F6 (sound) and F10 (quit) stay unpressed, the sound off.
class RecordingPlayer : public KeyInput {
 public:
  RecordingPlayer(VirtualClock& clock, uint32_t seed, Record& record) : clock_(clock), rng_(seed), r_(record) {}
  long budget = 0;

  InputEvent Read(double deadline, bool wanted) override {
    Observe();
    if (budget <= 0) throw ScriptExhausted{clock_.Now()};
    --budget;
    ReadRecord read;
    read.deadline = deadline;
    read.wanted = wanted;
    read.screen = Shown();
    read.kind = KindOfRead(deadline, wanted);
    read.boundary = modified_ || r_.boundaries.empty() ? -1 : static_cast<int>(r_.boundaries.size()) - 1;
    read.key = Decide(deadline, wanted, read.kind);
    read.clockAfter = clock_.Now();
    r_.reads.push_back(read);
    return read.key;
  }

 private:
  // A new step boundary since the last read, or F9's change to the last one.
  void Observe() {
    const Game* g = GameInPlay();
    if (!g || (!r_.boundaries.empty() && *g == last_)) return;
    if (!r_.boundaries.empty() && OnlyModified(last_, *g)) {
      modified_ = true;
      r_.modified.push_back(*g);
    } else {
      r_.boundaries.push_back({*g, r_.reads.size(), clock_.Now(), ModificationsMenu.choice, MusicQueueEnd()});
      modified_ = false;
    }
    last_ = *g;
  }

  int Decide(double deadline, bool wanted, Kind kind) {
    const double now = clock_.Now();
    const bool timed = std::isfinite(deadline);
    if (timed && !wanted) {
      if (kind == Kind::kTumble && Chance(0.01)) return Pick({FKey(9), FKey(1), FKey(3), FKey(5)});
      clock_.Set(std::max(now, deadline));
      return 0;
    }
    if (timed && !Chance(0.3)) {
      clock_.Set(std::max(now, deadline));
      return 0;
    }
    if (timed) clock_.Set(now + Uniform(0, deadline - now));
    return Steered(kind);
  }

  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
  double Uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng_); }
  int Pick(std::initializer_list<int> keys) {
    return keys.begin()[std::uniform_int_distribution<size_t>(0, keys.size() - 1)(rng_)];
  }
  int Noise(bool hotKeys) {
    if (hotKeys && Chance(0.5)) return Pick({FKey(1), FKey(2), FKey(3), FKey(5), FKey(9), FKey(9)});
    return Pick({kEnter, kEsc, kUp, kDown, kInsert, kCtrlQ, kCtrlS, kBackspace, 'y', 'n', '0', '7', 'x', ' ',
                 '1', '2', '5', 's', 't'});
  }
  int Steered(Kind kind) {
    // F9 at every step, more often in the windows that close a step, most
    // in the final-round notice (the rarest)
    const bool window = kind == Kind::kZorp || kind == Kind::kBreakdown;
    const double f9 = kind == Kind::kFinalRound ? 0.6 : window ? 0.25 : 0.02;
    if (kind != Kind::kModify && Chance(f9)) return FKey(9);
    // hot keys at the game's own steps only: opened inside F9's windows or
    // over one another they would nest past the pages there are
    if (Chance(0.04)) return Noise(kind != Kind::kModify && kind != Kind::kOther);
    switch (kind) {
      case Kind::kPrompt:
        if (ProgramSettings().helpNumber == 1) return Chance(0.88) ? int{'t'} : int{kInsert};
        return Chance(0.6) ? int{'t'} : int{kCtrlQ};
      case Kind::kSelection: return Selecting();
      case Kind::kModify: return Modifying();
      case Kind::kDiceSetting:
        return Chance(0.15) ? int{kCtrlQ} : Pick({'1', '1', '5', '2', '3', '4', '6', kEsc});
      case Kind::kErrorBox:
      case Kind::kZorp:
      case Kind::kBreakdown:
      case Kind::kFinalRound: return Pick({' ', kEnter, 'x'});
      default:  // menus, fields, notices
        return Pick({' ', kEnter, kEsc, kEsc, kDown, kUp, '1', '2', '3', 'y', 'n', 'a', 'b', kBackspace});
    }
  }
  // F9's windows: mostly keys that carry a rename, a deletion or a new
  // winning score through, by what the window asks.
  int Modifying() {
    if (ShownHolds("(Y/N)")) return Pick({'y', 'y', 'n'});
    if (ShownHolds("New Winning Score:")) return Pick({'1', '2', '0', '0', kEnter, kEnter, kBackspace, kEsc});
    if (ShownHolds(" is: ")) return Pick({'a', 'B', ' ', kBackspace, kBackspace, kEnter, kEnter, kEnter});
    if (ShownHolds("player # ")) return Chance(0.5) ? AnySeat() : Pick({kEnter, kEnter, kBackspace});
    return Pick({kEnter, kEnter, kDown, kDown, kUp, kEsc});
  }
  // Any seat, the computer's too: a seat renamed or deleted in mid-turn
  // plays the turn out with the hand its prompt settled, taken up or not.
  int AnySeat() {
    const int seats = InPlay().numPlayers;
    return '1' + std::uniform_int_distribution<int>(0, seats - 1)(rng_);
  }
  // Mostly marks what plainly scores and asks for the scoring; now and then
  // a random digit, Esc, Ctrl+S or Insert.
  int Selecting() {
    if (Chance(0.06)) return kInsert;  // the dice set by hand, scoring or not
    if (Chance(0.12)) return Pick({'1', '2', '3', '4', '5', '6', kEsc, kCtrlS});
    const Game& game = InPlay();
    int count[7] = {};
    for (int i = 1; i <= 6; ++i)
      if (game.inPlay[i] && game.face[i] >= 1 && game.face[i] <= 6) ++count[game.face[i]];
    for (int i = 1; i <= 6; ++i) {
      const int f = game.face[i];
      const bool scores = f == 1 || f == 5 || (f >= 1 && f <= 6 && count[f] >= 3);
      if (game.inPlay[i] && game.saved[i] != scores && Chance(0.7)) return '0' + i;
    }
    return Pick({'s', 'S'});
  }

  VirtualClock& clock_;
  std::mt19937 rng_;
  Record& r_;
  Game last_;
  bool modified_ = false;
};

// The games saved that play makes and a stricter loader might take for
// unreachable ones.
struct PlayMade {
  int unscorableSelections = 0;  // dice set by hand in the selection that do not score
  int changedFinalRounds = 0;    // F9 used while the final-round notice is up
};

// The game saved is taken back as the same game; "" when it is.
std::string SaveTaken(const Game& g, PlayMade& made) {
  const SaveParse loaded = ParseSave(SaveText(g));
  if (!loaded.game) return "refused: " + loaded.error;
  if (!(*loaded.game == g)) return "came back another game";
  made.unscorableSelections += g.step == Step::kSelection && !HasScoringDie(g);
  return "";
}

// Every step boundary's game, and every game F9 changed, saved and taken back.
std::string EverySaveTaken(const Record& record, PlayMade& made) {
  for (size_t b = 0; b < record.boundaries.size(); ++b)
    if (std::string failed = SaveTaken(record.boundaries[b].value, made); !failed.empty())
      return "boundary " + std::to_string(b) + " " + failed;
  for (const Game& g : record.modified) {
    if (std::string failed = SaveTaken(g, made); !failed.empty()) return "a game F9 changed " + failed;
    made.changedFinalRounds += g.step == Step::kFinalRound;
  }
  return "";
}

// Where a game taken up again first differed from the recorded one.
struct Divergence {
  std::string what;
};

// The recorded reads from one on, played back: each read must come as it
// came (its deadline and kind) and see the screen that was seen.
class Playback : public KeyInput {
 public:
  Playback(VirtualClock& clock, const Record& record, const Boundary& b)
      : clock_(clock), r_(record), from_(b.read), next_(b.read), beforePrompt_(b.value.step != Step::kPrompt) {}

  InputEvent Read(double deadline, bool wanted) override {
    if (next_ == r_.reads.size()) throw ScriptExhausted{clock_.Now()};
    const ReadRecord& read = r_.reads[next_];
    const std::string at = "read " + std::to_string(next_) + ": ";
    if (deadline != read.deadline || wanted != read.wanted)
      throw Divergence{at + "the game waits otherwise (" + std::to_string(deadline) + " " + std::to_string(wanted) +
                       ", recorded " + std::to_string(read.deadline) + " " + std::to_string(read.wanted) +
                       ", a read of the " + KindName(read.kind) + ")\n" + History()};
    if (read.kind == Kind::kPrompt) beforePrompt_ = false;
    if (Shown().bytes != read.screen.bytes && !PagesLookAlike(Shown(), read.screen, beforePrompt_))
      throw Divergence{at + "another screen:\n" + RowsApart(ScreenText(read.screen), ScreenSeen()) +
                       ColoursApart(read.screen, Shown()) + History()};
    ++next_;
    clock_.Set(read.clockAfter);
    return read.key;
  }

  // The recorded reads from the boundary on, for the message.
  std::string History() const {
    std::string out;
    for (size_t i = from_; i <= next_ && i < r_.reads.size(); ++i) {
      const ReadRecord& read = r_.reads[i];
      out += std::to_string(i) + ": " + KindName(read.kind) + " until " + std::to_string(read.deadline) +
             (read.wanted ? " wanted" : "") + ", key " + std::to_string(read.key) + ", then " +
             std::to_string(read.clockAfter) + "\n";
    }
    return out;
  }

 private:
  VirtualClock& clock_;
  const Record& r_;
  size_t from_;
  size_t next_;
  bool beforePrompt_;
};

class ResumeTest : public GeneratedScreenTest {
 protected:
  ResumeTest() : GeneratedScreenTest(ZORP_DATA_DIR) {
    DefineMenus();
    BindGameHotKeys();
  }

  // The program as it starts a game: fresh screen, keyboard and music,
  // the hot keys on, the sound off.
  void FreshProgram(KeyInput& input) {
    ResetProgram();
    ResetKeyboard();
    ResetMusic();
    TheConsole() = Console();
    DefineMenus();
    BindGameHotKeys();
    HotKeys(HotKeyState::kOn);
    InstallPlatform({&sys.display, &input, &sys.clock, &sys.audio});
  }

  Record RecordGame(uint32_t seed, long budget) {
    Record record;
    RecordingPlayer player(sys.clock, seed, record);
    player.budget = budget;
    FreshProgram(player);
    std::mt19937 rng(seed);
    const int n = 1 + static_cast<int>(rng() % 4);
    std::vector<std::string> names;
    for (int p = 1; p <= n; ++p) names.push_back(rng() % 4 == 0 ? "COMPUTER" : "p" + std::to_string(p));
    Players(names, 10000);
    Game start = game;
    for (int p = 1; p <= n; ++p) start.players[p].score = static_cast<int32_t>(5 + rng() % 5) * 1000;  // near their end
    try {
      record.end = PlayGame(start);
    } catch (const ScriptExhausted&) {
    }
    return record;
  }

  // The game saved at boundary b (as its save file's text) and taken up
  // from there; "" when it went on as recorded.
  std::string TakeUp(const Record& record, const Boundary& b) {
    const SaveParse loaded = ParseSave(SaveText(b.value));
    if (!loaded.game) return "the save was refused: " + loaded.error;
    if (!(*loaded.game == b.value)) return "the save came back another game";
    Playback playback(sys.clock, record, b);
    FreshProgram(playback);
    ModificationsMenu.choice = b.modifyChoice;
    SetMusicQueueEnd(b.musicQueueEnd);
    sys.clock.Set(b.clock);
    Game end;
    try {
      end = PlayGame(*loaded.game);
    } catch (const ScriptExhausted&) {
      return record.end ? "the game ended sooner than recorded" : "";
    } catch (const Divergence& d) {
      return d.what;
    }
    if (!record.end) return "the game ended, which it did not";
    return end == *record.end ? "" : "another end of the game";
  }
};

TEST_F(ResumeTest, GamesTakenUpAtAnyStepGoOnAsIfNeverStopped) {
  constexpr int kGames = 30;
  std::map<Kind, int> savesOfKind;
  int takenUp = 0, moments = 0;
  std::mt19937 pick(99);
  PlayMade made;
  for (int index = 0; index < kGames; ++index) {
    const Record record = RecordGame(1000 + index, 3000);
    const std::string refused = EverySaveTaken(record, made);
    ASSERT_TRUE(refused.empty()) << refused << " in game " << index;
    std::set<int> boundaries;
    for (const ReadRecord& read : record.reads) {
      if (read.boundary < 0 || read.kind == Kind::kOther) continue;
      ++moments;
      ++savesOfKind[read.kind];
      if (pick() % 10 == 0 || savesOfKind[read.kind] < 20) boundaries.insert(read.boundary);
    }
    for (int b : boundaries) {
      const std::string failed = TakeUp(record, record.boundaries[b]);
      ASSERT_TRUE(failed.empty()) << failed << "game " << index << ", taken up at boundary " << b << " (read "
                                  << record.boundaries[b].read << ", step "
                                  << static_cast<int>(record.boundaries[b].value.step) << ")";
      ++takenUp;
    }
  }
  for (const auto& [kind, name] : kKindNames) EXPECT_GT(savesOfKind[kind], 0) << "no save during the " << name;
  std::printf("resume: %d moments looked at, %d games taken up again; %d selections of dice that do not score, "
              "%d final-round notices changed by F9 saved\n",
              moments, takenUp, made.unscorableSelections, made.changedFinalRounds);
  EXPECT_GT(made.unscorableSelections, 0);
  EXPECT_GT(made.changedFinalRounds, 0);
  EXPECT_GT(takenUp, 1000);
}

}  // namespace
}  // namespace zorp::test
