// The records: F7's window opened (and closed by its key) over a records
// file of kKeptGames games, on the real file system: the file read, every
// game summed per name, the window drawn; and a record added to such a
// file, as the winner's announcement does (read, fold, the whole file
// written, synced and renamed). Each as the median and the 99th percentile
// of single runs; "line bytes" is the size of a six-seat record's line and
// "file bytes" the whole file's.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/actions.h"
#include "input/keyboard.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "saves/records.h"

namespace {

using namespace zorp;

// A game of two to six seats, names of eight letters, as a long evening's
// play leaves them.
GameRecord Played(int n) {
  const char* names[] = {"ANNEMARI", "COMPUTER", "BARTHOLO", "CLAUDINE", "COMPUTER", "DOROTHEA"};
  GameRecord r{"9f3a2c1b0e4d" + std::to_string(1000000 + n), "2027-01-04 03:12", 10000, n % 17 == 0, {}};
  const int seats = 2 + n % 5;
  for (int s = 0; s < seats; ++s)
    r.seats.push_back({names[s], s == 1 || s == 4, 10000 - 1234 * s + n % 700, 23 + s, 2950 + 50 * s,
                       1200 + 7 * s, 3.1415 * s, 88 + s, s == n % seats});
  return r;
}

double Percentile(const std::vector<double>& v, double q) {
  std::vector<double> s = v;
  std::sort(s.begin(), s.end());
  return s[std::min(s.size() - 1, static_cast<size_t>(q * static_cast<double>(s.size())))];
}

template <class B>
B* Measured(B* b, int runs) {
  return b->Iterations(1)
      ->Repetitions(runs)
      ->ComputeStatistics("p99", [](const std::vector<double>& v) { return Percentile(v, 0.99); })
      ->ReportAggregatesOnly(true)
      ->UseRealTime()
      ->Unit(benchmark::kMillisecond);
}

// A data folder of the benchmark's own in TMPDIR, XDG_DATA_HOME meanwhile,
// with the records of kKeptGames games; gone afterwards.
class DataFolder {
 public:
  DataFolder() {
    std::error_code ec;
    std::string templ = (std::filesystem::temp_directory_path(ec) / "zorp-bench-XXXXXX").string();
    if (!mkdtemp(templ.data())) return;
    path_ = templ;
    const char* was = getenv("XDG_DATA_HOME");
    kept_ = was ? std::optional<std::string>(was) : std::nullopt;
    setenv("XDG_DATA_HOME", path_.c_str(), 1);
    std::string text = "zorp records 1\n";
    for (size_t n = 0; n < kKeptGames; ++n) text += RecordLine(Played(static_cast<int>(n))) + "\n";
    std::filesystem::create_directories(path_ + "/zorp");
    FILE* out = fopen(RecordsPath().c_str(), "w");
    ok_ = out && fwrite(text.data(), 1, text.size(), out) == text.size();
    if (out) fclose(out);
    bytes_ = text.size();
  }
  ~DataFolder() {
    std::error_code ec;
    if (path_.empty()) return;
    std::filesystem::remove_all(path_, ec);
    kept_ ? setenv("XDG_DATA_HOME", kept_->c_str(), 1) : unsetenv("XDG_DATA_HOME");
  }
  bool ok() const { return ok_; }
  size_t bytes() const { return bytes_; }

 private:
  std::string path_;
  std::optional<std::string> kept_;
  bool ok_ = false;
  size_t bytes_ = 0;
};

void BM_RecordsWindowOver10000Games(benchmark::State& state) {
  DataFolder data;
  if (!data.ok()) return state.SkipWithError("no records file");
  Headless sys;
  BindGameHotKeys();
  HotKeys(HotKeyState::kOn);
  for (auto _ : state) {
    sys.keys.Press(FKey(7)).Press(' ').Press('z');
    if (WaitKey() != 'z') return state.SkipWithError("F7 did not open and close as planned");
  }
  state.counters["file bytes"] = static_cast<double>(data.bytes());
  state.counters["line bytes"] = static_cast<double>(RecordLine(Played(4)).size() + 1);      // six seats
  state.counters["2-seat line bytes"] = static_cast<double>(RecordLine(Played(5)).size() + 1);
}
BENCHMARK(BM_RecordsWindowOver10000Games)->Apply([](benchmark::internal::Benchmark* b) { Measured(b, 200); });

void BM_AddRecordTo10000Games(benchmark::State& state) {
  DataFolder data;
  if (!data.ok()) return state.SkipWithError("no records file");
  int n = 2000000;
  for (auto _ : state)
    if (AddRecord(RecordsPath(), Played(n++))) return state.SkipWithError("the record failed");
  state.counters["file bytes"] = static_cast<double>(data.bytes());
}
BENCHMARK(BM_AddRecordTo10000Games)->Apply([](benchmark::internal::Benchmark* b) { Measured(b, 100); });

}  // namespace

BENCHMARK_MAIN();
