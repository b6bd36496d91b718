// A long random soak: many games played by a random player, thousands of key
// presses over all, function keys included, some pressed while the game only
// waits out time (in a throw, a notice, the ZORP! tune) so that they land in
// the middle of it. Every game must end, quit, or still be waiting for keys
// when its budget runs out; no wait may spin, virtual time stays within a
// bound, and the invariants hold at every key read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>

#include "game/settings.h"
#include "game/game.h"
#include "platform/keys.h"
#include "rules/rules.h"
#include "sound/music.h"
#include "support/scenario.h"
#include "app/actions.h"
#include "app/menus.h"

namespace zorp::test {
namespace {

// A player that presses random keys, loosely steered by the situation the
// help number names, so that games get played to their end.
class RandomPlayer : public KeyInput {
 public:
  RandomPlayer(VirtualClock& clock, uint32_t seed) : clock_(clock), rng_(seed) {}
  long budget = 0;  // keys left for this game

  InputEvent Read(double deadline, bool wanted) override {
    const double now = clock_.Now();
    const bool timed = std::isfinite(deadline);
    if (timed && !Chance(wanted ? 0.7 : 0.002)) {  // let the time run out
      clock_.Set(std::max(now, deadline));
      return {};
    }
    if (budget <= 0) throw ScriptExhausted{now};
    --budget;
    if (timed) clock_.Set(now + Uniform(0, deadline - now));
    return wanted ? Steered() : Noise();
  }

 private:
  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
  double Uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng_); }
  int Pick(std::initializer_list<int> keys) {
    return keys.begin()[std::uniform_int_distribution<size_t>(0, keys.size() - 1)(rng_)];
  }
  int Noise() {
    if (Chance(0.6)) return FKey(1 + static_cast<int>(rng_() % 10));
    return Pick({kEnter, kEsc, kUp, kDown, kInsert, kCtrlQ, kCtrlS, kBackspace, kDelete, kLeft,
                 'y', 'n', 'Y', '0', '7', '9', 'q', 'x', ' ', 130, '1', '5', 's', 't'});
  }
  // The game's own dialogues sit on page 0 (selection) or 1 (prompt, boxes);
  // a page above that is a hot-key window (menu, dialogue, notice) over it.
  static bool InHotKeyWindow() {
    const int base = ProgramSettings().helpNumber == 3 || ProgramSettings().helpNumber == 0 ? 0 : 1;
    return TheConsole().written() > base;
  }
  // F10's first item saves the game and ends the program at one key: it is
  // taken rarely, so that most games still reach their end.
  static bool InSaveQuitMenu() {
    return Dump(TheConsole().page(TheConsole().written()), 12, 28, 12, 60).find("Save/Quit") != std::string::npos;
  }
  int Steered() {
    if (InSaveQuitMenu() && !Chance(0.02)) return Pick({kEsc, kDown, kUp});
    if (Chance(0.05)) return Noise();
    switch (InHotKeyWindow() ? 0 : ProgramSettings().helpNumber) {
      case 1: return Chance(0.97) ? int{'t'} : int{kInsert};
      case 2: return Chance(0.55) ? int{'t'} : int{kCtrlQ};
      case 3: return Selecting();
      case 4:
      case 5: return Pick({' ', kEnter, 'x'});
      default:  // menus, fields, notices, the breakdown, the dice setting
        return Pick({' ', kEnter, kEsc, kCtrlQ, kDown, kUp, '1', '2', '3', '4', '5', '6', 'y', 'n',
                     'a', 'b', kBackspace});
    }
  }
  // Mostly marks what plainly scores (ONEs, FIVEs, three or more alike),
  // unmarks what does not, and asks for the scoring; now and then a random
  // digit, Esc or Ctrl+S.
  int Selecting() {
    if (Chance(0.15)) return Pick({'1', '2', '3', '4', '5', '6', kEsc, kCtrlS});
    const Game& game = InPlay();
    int count[7] = {};
    for (int i = 1; i <= 6; ++i)
      if (game.inPlay[i]) ++count[game.face[i]];
    for (int i = 1; i <= 6; ++i) {
      const int f = game.face[i];
      const bool scores = f == 1 || f == 5 || count[f] >= 3;
      const bool saved = game.saved[i];
      if (game.inPlay[i] && saved != scores && Chance(0.7)) return '0' + i;  // mark or unmark
    }
    return Pick({'s', 'S'});
  }
  VirtualClock& clock_;
  std::mt19937 rng_;
};

// Counts of how the games of a soak ended.
struct SoakCounts {
  int finished = 0, quit = 0, outOfPages = 0, waiting = 0;
  long keysTaken = 0;
  double longest = 0;
};

class SoakTest : public GeneratedScreenTest {
 protected:
  SoakTest() : GeneratedScreenTest(ZORP_DATA_DIR) {
    DefineMenus();
    BindGameHotKeys();
    InstallPlatform({&sys.display, &soakChecking, &sys.clock, &sys.audio});
  }

  void NewGame() {
    ResetProgram();
    ResetMusic();
    TheConsole() = Console();
    HotKeys(HotKeyState::kOn);  // also lifts a suspension left by a game cut short in a hot key
    ProgramSettings().sound = rng() % 2 != 0;
    const int n = 1 + static_cast<int>(rng() % 6);
    std::vector<std::string> names;
    for (int p = 1; p <= n; ++p) names.push_back(rng() % 10 ? "p" + std::to_string(p) : "");
    Players(names, 10000 * (1 + static_cast<int>(rng() % 2)));
  }

  // `games` games of random keys, each set up by NewGame and then `seat`
  // (which may hand seats to the computer).
  SoakCounts Soak(int games, const std::function<void()>& seat);

  std::mt19937 rng{20241223};
  RandomPlayer player{sys.clock, 4711};
  CheckingKeys soakChecking{player};
};

SoakCounts SoakTest::Soak(int games, const std::function<void()>& seat) {
  constexpr long kKeysPerGame = 20000;
  constexpr double kSecondsPerKey = 20.0;  // a throw, a notice and a tune at most
  SoakCounts n;
  for (int index = 0; index < games; ++index) {
    NewGame();
    seat();
    player.budget = kKeysPerGame;
    const double start = sys.clock.Now();
    const long before = soakChecking.keysTaken;
    try {
      PlayTheGame();
      EndOfGame();
      ++n.finished;
    } catch (const ScriptExhausted&) {
      ++n.waiting;
    } catch (const ProgramExit& e) {
      // Quit through F10, or hot-key windows stacked over all eight pages.
      const bool pageError = Dump(TheConsole().page(TheConsole().written()), 9, 1, 9, 43) ==
                             "ERROR: GameScreen - not enough video pages!";
      EXPECT_TRUE(e.status == 0 || pageError) << "game " << index << " exit " << e.status;
      ++(pageError ? n.outOfPages : n.quit);
    } catch (const SpinningWait& s) {
      ADD_FAILURE() << "game " << index << " spun in a wait after " << s.reads << " reads";
    }
    const double took = sys.clock.Now() - start;
    n.longest = std::max(n.longest, took);
    n.keysTaken += soakChecking.keysTaken - before;
    EXPECT_LE(took, kSecondsPerKey * kKeysPerGame) << "game " << index;
    EXPECT_EQ(soakChecking.firstViolation, "") << "game " << index;
    if (!soakChecking.firstViolation.empty()) break;
  }
  std::printf("soak: %d games ended, %d quit, %d out of pages, %d still going after %ld keys; "
              "%ld keys in all, longest game %.0f virtual seconds\n",
              n.finished, n.quit, n.outOfPages, n.waiting, kKeysPerGame, n.keysTaken, n.longest);
  return n;
}

TEST_F(SoakTest, ManyGamesOfRandomKeysEndCleanlyWithEveryInvariantHeld) {
  constexpr int kGames = 80;
  const SoakCounts n = Soak(kGames, [] {});
  EXPECT_GT(n.finished, kGames / 2);  // the random player does get to the end of most games
}

// Random keys at a table where about half the seats are the computer's:
// they hurry its pauses, and hot keys land in them (F9 renaming or deleting
// a seat in the middle of the computer's turn).
TEST_F(SoakTest, RandomKeysAtATableWithComputers) {
  constexpr int kGames = 30;
  const SoakCounts n = Soak(kGames, [this] {
    for (int p = 1; p <= game.numPlayers; ++p)
      if (PlayerPresent(game, p) && rng() % 2) game.players[p].name = "COMPUTER";
  });
  EXPECT_GT(n.finished, kGames / 2);
}

// Games of two COMPUTERs with no key at all: each runs to the winner's
// announcement, which then waits for its key as always.
TEST_F(SoakTest, GamesOfTwoComputersRunToTheWinnerWithoutAKey) {
  InstallPlatform({&sys.display, &checking, &sys.clock, &sys.audio});  // an empty script
  for (int index = 0; index < 6; ++index) {
    NewGame();
    Players({"COMPUTER", "computer"}, 10000 * (1 + index % 2));
    ASSERT_TRUE(Run([&] { PlayTheGame(); })) << "game " << index << " waited for a key";
    EXPECT_GE(std::max(game.players[1].score, game.players[2].score), game.winningScore) << "game " << index;
    EXPECT_FALSE(Run(EndOfGame));
    EXPECT_NE(Dump(Shown(), 1, 1, 25, 80).find("you rascal, you pulled it off!"), std::string::npos);
    ASSERT_EQ(checking.firstViolation, "") << "game " << index;
  }
}

}  // namespace
}  // namespace zorp::test
