// What the game's own drawing and logic cost, apart from the time the notes
// take:
// - one frame of a throw with six tumbling dice (six face draws and copies
//   into the screen), against the frame's 0.0945 s;
// - a whole throw on the virtual clock (its 15-60 frames without the wait);
// - setting up the play screen from its file;
// - a whole one-player game to the winning score, scripted and headless, on
//   the virtual clock: the pace at which tests play games.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/settings.h"
#include "game/dice.h"
#include "game/game.h"
#include "game/playscreen.h"
#include "rules/random.h"
#include "platform/headless.h"
#include "input/keyboard.h"
#include "platform/keys.h"
#include "rules/machine.h"
#include "setup/setup.h"
#include "sound/music.h"
#include "console/screen.h"
#include "support/throw.h"

namespace {

using namespace zorp;
namespace fs = std::filesystem;

// A working directory holding the generated play screen, for as long as the
// benchmark runs; false when the build has not made the file.
class PlayScreenDir {
 public:
  PlayScreenDir() {
    const fs::path file = fs::path(ZORP_BINARY).parent_path() / "data" / "PLAY.SCR";
    std::string templ = (fs::temp_directory_path() / "zorp-bench-XXXXXX").string();
    if (!mkdtemp(templ.data())) return;
    dir_ = templ;
    old_ = fs::current_path();
    fs::current_path(dir_);
    std::error_code ec;
    ok_ = fs::copy_file(file, "play.scr", ec);
  }
  ~PlayScreenDir() {
    if (dir_.empty()) return;
    std::error_code ec;
    fs::current_path(old_, ec);
    fs::remove_all(dir_, ec);
  }
  bool ok() const { return ok_; }

 private:
  fs::path dir_, old_;
  bool ok_ = false;
};

// Ann's game to 10,000, nothing of an earlier one left.
Game FreshGame(Headless&) {
  ProgramSettings() = Settings{};
  ResetKeyboard();
  ResetMusic();
  TheConsole() = Console();
  ProgramSettings().sound = true;
  return NewGame({"", "  ann   "}, 1, 10000);
}

void BM_ThrowFrameOfSixDice(benchmark::State& state) {
  PlayScreenDir dir;
  if (!dir.ok()) return state.SkipWithError("no generated PLAY.SCR");
  Headless sys;
  Game g = FreshGame(sys);
  SetUpPlayScreen(g);
  ResetDice();
  SeedRandom(g.rng, "bench");
  std::vector<Frame> frame(1);
  for (auto _ : state) {
    for (int i = 1; i <= 6; ++i) frame[0][i] = RandomRange(g.rng, 1, 6);
    AnimateTumble(frame);
    benchmark::DoNotOptimize(TheConsole().page(0).bytes.data());
  }
}
BENCHMARK(BM_ThrowFrameOfSixDice);

void BM_WholeThrowWithoutItsWaits(benchmark::State& state) {
  PlayScreenDir dir;
  if (!dir.ok()) return state.SkipWithError("no generated PLAY.SCR");
  Headless sys;
  Game g = FreshGame(sys);
  SetUpPlayScreen(g);
  SeedRandom(g.rng, "bench");
  for (auto _ : state) {
    ResetDice();
    test::ThrowShownDice(g);
  }
}
BENCHMARK(BM_WholeThrowWithoutItsWaits);

void BM_SetUpPlayScreen(benchmark::State& state) {
  PlayScreenDir dir;
  if (!dir.ok()) return state.SkipWithError("no generated PLAY.SCR");
  Headless sys;
  const Game g = FreshGame(sys);
  for (auto _ : state) SetUpPlayScreen(g);
}
BENCHMARK(BM_SetUpPlayScreen);

// Six ONEs (8,000), then four ONEs and a FIVE (2,050), banked: 10,050.
void ScriptOneGame(ScriptedKeys& keys) {
  keys.Press(kInsert).Type("111111").Press(kCtrlQ).Press(kCtrlS).Type(" ");
  keys.Press(kInsert).Type("111155").Press(kCtrlQ).Type("12345s").Type(" ");
  keys.Press(kCtrlQ).Type(" ");  // bank, then the announcement
}

void BM_HeadlessGame(benchmark::State& state) {
  PlayScreenDir dir;
  if (!dir.ok()) return state.SkipWithError("no generated PLAY.SCR");
  Headless sys;
  for (auto _ : state) {
    const Game g = FreshGame(sys);
    HotKeys(HotKeyState::kOn);
    ScriptOneGame(sys.keys);
    PlayGame(g);
    EndOfGame();
    if (!sys.keys.empty()) return state.SkipWithError("the scripted game did not end as planned");
  }
}
BENCHMARK(BM_HeadlessGame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
