// Saving and loading a game: the text written and read (SaveText,
// ParseSave), and the whole way through the real file system, as F10 and
// Load an old game take it: the temporary file written and synced, renamed
// over the game's file and the folder synced; the folder listed and the
// file read and checked. Each as the median and the 99th percentile of
// single runs (one save or load each); "bytes" is the save file's size.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "rules/game.h"
#include "rules/machine.h"
#include "saves/folder.h"
#include "saves/savefile.h"

namespace {

using namespace zorp;

// Six players, the first throw of a pass that scored, as play reaches it
// through the machine: every kind of line of the file, the six seats'.
Game FullGame() {
  const std::array<std::string, 7> names = {"", "  ANN   ", "COMPUTER", "  BOB   ", "CLAUDIA ", "   CY   ", "  DORA  "};
  Game g = NewGame(names, 6, 900000);
  while (g.step != Step::kSelection) {
    const Action next = g.step == Step::kNewPass ? Seed("03-04-202411:22:33 40953.17")
                        : g.step == Step::kPrompt ? Do(Act::kThrow)
                                                  : Do(Act::kClose);
    g = Advance(g, next).game;
  }
  g.id = "0123456789abcdef";  // as a kept game is given one
  return g;
}

double Percentile(const std::vector<double>& v, double q) {
  std::vector<double> s = v;
  std::sort(s.begin(), s.end());
  return s[std::min(s.size() - 1, static_cast<size_t>(q * static_cast<double>(s.size())))];
}

template <class B>
B* Measured(B* b) {
  return b->Iterations(1)
      ->Repetitions(1000)
      ->ComputeStatistics("p99", [](const std::vector<double>& v) { return Percentile(v, 0.99); })
      ->ReportAggregatesOnly(true);
}

void BM_SaveText(benchmark::State& state) {
  const Game g = FullGame();
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text = SaveText(g);
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveText)->Apply([](benchmark::internal::Benchmark* b) { Measured(b); });

void BM_ParseSave(benchmark::State& state) {
  const std::string text = SaveText(FullGame());
  if (const SaveParse parsed = ParseSave(text); !parsed.game) return state.SkipWithError(parsed.error.c_str());
  for (auto _ : state) benchmark::DoNotOptimize(ParseSave(text));
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseSave)->Apply([](benchmark::internal::Benchmark* b) { Measured(b); });

// A folder of the benchmark's own in TMPDIR, gone afterwards.
class Folder {
 public:
  Folder() {
    std::error_code ec;
    std::string templ = (std::filesystem::temp_directory_path(ec) / "zorp-bench-XXXXXX").string();
    if (mkdtemp(templ.data())) path_ = templ;
  }
  ~Folder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  std::string saves() const { return path_ + "/saves"; }

 private:
  std::string path_;
};

void BM_SaveToDisk(benchmark::State& state) {
  Folder folder;
  const std::string text = SaveText(FullGame());
  GameFile file;
  for (auto _ : state)
    if (file.Write(folder.saves(), text)) state.SkipWithError("the save failed");
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_SaveToDisk)->Apply([](benchmark::internal::Benchmark* b) { Measured(b)->UseRealTime(); });

void BM_LoadFromDisk(benchmark::State& state) {
  Folder folder;
  GameFile file;
  if (file.Write(folder.saves(), SaveText(FullGame()))) state.SkipWithError("the save failed");
  for (auto _ : state) {
    std::vector<StoredGame> games = ListStoredGames(folder.saves()).games;
    const FileBytes& bytes = games.at(0).file.bytes;
    benchmark::DoNotOptimize(
        ParseSave(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
  }
}
BENCHMARK(BM_LoadFromDisk)->Apply([](benchmark::internal::Benchmark* b) { Measured(b)->UseRealTime(); });

}  // namespace

BENCHMARK_MAIN();
