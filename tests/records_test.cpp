// The records file: a game's line read back as written, lines that are not
// whole refused; a record added once by its id, whole or not at all, beside
// the lines that cannot be read (kept, counted); the oldest games folded
// into their names' totals past the bound. On the in-memory file system,
// and on the real one: two writers at once, a FIFO, a link and a huge file
// in the file's place.
#include "saves/records.h"

#include <gtest/gtest.h>

#include "support/seat.h"
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/memfiles.h"
#include "support/tempdir.h"

namespace zorp::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPath = "/home/kim/.local/share/zorp/records";

GameRecord Record(const std::string& id, std::vector<SeatRecord> seats) {
  GameRecord r;
  r.id = id;
  r.when = "2027-01-04 03:12";
  r.winningScore = 10000;
  r.seats = std::move(seats);
  return r;
}

std::string Text(const FileBytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(RecordLineTest, AGameOfOneToSixSeatsReadsBackAsWritten) {
  SeatRecord odd = Seat("a,b%c", -500, 3, 0);
  odd.name += "\x82";  // a name's non-ASCII letters pass as they are
  odd.givenPoints = 1234;
  odd.givenChance = 12.5;
  odd.choices = 40;
  std::vector<SeatRecord> seats = {Seat("Ann", 10250, 22, 2900, true), Seat("COMPUTER", 9400, 22, 4000), odd,
                                   Seat("bo b", 0, 21, 0), Seat("computer", 12, 21, 350), Seat("X", 50, 21, 50)};
  for (size_t count = 1; count <= seats.size(); ++count) {
    GameRecord r = Record("9f3a2c1b0e4d", {seats.begin(), seats.begin() + static_cast<long>(count)});
    r.diceSet = count % 2 == 0;
    const std::string line = RecordLine(r);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_EQ(ParseRecordLine(line), r) << line;
  }
  EXPECT_NE(RecordLine(Record("id", {odd})).find("a%2Cb%25c"), std::string::npos);
}

TEST(RecordLineTest, ALineThatIsNotAWholeRecordIsRefused) {
  const std::string good = RecordLine(Record("id1", {Seat("Ann", 10250, 22, 2900, true)}));
  ASSERT_TRUE(ParseRecordLine(good));
  const char* kCases[] = {
      "",
      "game\tid1\t2027-01-04 03:12\t10000\tthrown",  // no seat
      "game\tid1\t2027-01-04 03:12\t10000\tthrown\tAnn,person,10250,22,2900,0,0.0000,0",  // a field short
      "game\tid1\t2027-01-04 03:12\t10000\tdice\tAnn,person,10250,22,2900,0,0.0000,0,won",
      "game\tid1\t2027-01-04 03:12\t10,000\tthrown\tAnn,person,10250,22,2900,0,0.0000,0,won",
      "game\tid1\t2027-01-04 03:12\t10000\tthrown\tAnn,robot,10250,22,2900,0,0.0000,0,won",
      "game\tid1\t2027-01-04 03:12\t10000\tthrown\tAnn,person,10250x,22,2900,0,0.0000,0,won",
      "game\tid1\t2027-01-04 03:12\t10000\tthrown\tA%2,person,10250,22,2900,0,0.0000,0,won",
      "game\t\t2027-01-04 03:12\t10000\tthrown\tAnn,person,10250,22,2900,0,0.0000,0,won",
      "gamf\tid1\t2027-01-04 03:12\t10000\tthrown\tAnn,person,10250,22,2900,0,0.0000,0,won",
  };
  for (const char* line : kCases) EXPECT_FALSE(ParseRecordLine(line)) << line;
  EXPECT_FALSE(ParseRecordLine(good.substr(0, good.size() - 2)));  // cut short
}

class MemoryRecords : public ::testing::Test {
 protected:
  MemoryRecords() { InstallFileSystem(&files); }
  ~MemoryRecords() override { InstallFileSystem(nullptr); }
  std::string File() { return Text(files.files.at(kPath)); }
  MemoryFiles files;
};

TEST_F(MemoryRecords, ARecordIsAddedOnceByItsIdBesideTheLinesThatCannotBeRead) {
  const GameRecord first = Record("aaaa", {Seat("Ann", 10250, 22, 2900, true), Seat("COMPUTER", 9400, 22, 4000)});
  const GameRecord second = Record("bbbb", {Seat("Bob", 10000, 30, 1000, true)});
  ASSERT_EQ(AddRecord(kPath, first), std::nullopt);
  files.files[kPath] = [&] {
    std::string text = File() + "game\tbroken line\n";
    return FileBytes(text.begin(), text.end());
  }();
  ASSERT_EQ(AddRecord(kPath, second), std::nullopt);
  ASSERT_EQ(AddRecord(kPath, first), std::nullopt);  // loaded again and finished: there already
  EXPECT_EQ(File(), "zorp records 1\n" + RecordLine(first) + "\ngame\tbroken line\n" + RecordLine(second) + "\n");
  const RecordsRead read = ReadRecords(kPath);
  EXPECT_EQ(read.error, 0);
  EXPECT_EQ(read.records.games, (std::vector<GameRecord>{first, second}));
  EXPECT_EQ(read.records.damaged, 1);
  EXPECT_EQ(files.renamedTo, (std::vector<std::string>{kPath, kPath}));  // whole, by a rename each time
}

// What cannot be written or read leaves the records as they were, and says
// where and why.
TEST_F(MemoryRecords, ARecordThatCannotBeAddedLeavesTheFileAsItWas) {
  const GameRecord game = Record("cccc", {Seat("Ann", 10250, 22, 2900, true)});
  struct Case {
    const char* what;
    void (*set)(MemoryFiles&);
    Errno error;
  };
  const Case kCases[] = {
      {"a full disk", [](MemoryFiles& f) { f.capacity = f.Used() + 10; }, ENOSPC},
      {"lost bytes", [](MemoryFiles& f) { f.finishFails = true; }, EIO},
      {"past the bound", [](MemoryFiles& f) { f.files[kPath].resize(kRecordsBound + 1, 'x'); }, EFBIG},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    files = MemoryFiles();
    ASSERT_EQ(AddRecord(kPath, Record("first", {Seat("Bob", 10000, 30, 1000, true)})), std::nullopt);
    c.set(files);
    const FileBytes before = files.files.at(kPath);
    std::optional<SaveFault> fault = AddRecord(kPath, game);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->error, c.error);
    EXPECT_EQ(files.files.at(kPath), before);
    for (const auto& [path, bytes] : files.files) EXPECT_EQ(path.find(".tmp"), std::string::npos) << path;
  }
  files = MemoryFiles();
  files.folderError = ENOTDIR;
  std::optional<SaveFault> fault = AddRecord(kPath, game);
  ASSERT_TRUE(fault);
  EXPECT_EQ(fault->Text(), "/home/kim/.local/share/zorp: Not a directory");
}

// Past the bound the oldest game leaves its line for its names' totals;
// the totals of a name seen again add up.
TEST(RecordFoldTest, TheOldestGamesAreFoldedIntoTheirNamesTotals) {
  GameRecord oldest = Record("old", {Seat("Ann", 10250, 22, 2900, true), Seat("computer", 9400, 20, 4000)});
  oldest.seats[0].givenPoints = 700;
  oldest.seats[0].choices = 35;
  std::string text = "zorp records 1\n" +
                     TotalsLine({"ann", 3, 1, 12000, 3000, 25000, 70, 100, 1.5, 90}) + "\n" + RecordLine(oldest) + "\n";
  for (size_t i = 1; i < kKeptGames; ++i)
    text += RecordLine(Record("g" + std::to_string(i), {Seat("Bob", 10000, 30, 1000, true)})) + "\n";
  const GameRecord newest = Record("new", {Seat("Bob", 10050, 31, 1200, true)});
  std::optional<std::string> after = WithRecord(text, newest);
  ASSERT_TRUE(after);
  const Records records = ParseRecords(*after);
  EXPECT_EQ(records.damaged, 0);
  ASSERT_EQ(records.games.size(), kKeptGames);
  EXPECT_EQ(records.games.front().id, "g1");
  EXPECT_EQ(records.games.back(), newest);
  EXPECT_EQ(records.folded, (std::vector<NameTotals>{{"Ann", 4, 2, 12000, 3000, 35250, 92, 800, 1.5, 125},
                                                     {"computer", 1, 0, 9400, 4000, 9400, 20, 0, 0, 0}}));
  EXPECT_TRUE(after->starts_with("zorp records 1\ntotal\tAnn\t4\t2\t12000\t3000\t35250\t92\t800\t1.5000\t125\n"));
}

// The real file system: folders and files made private, two ZORPs finishing
// at once both recorded, and whatever is not a regular file of a sane size
// in the file's place refused and left alone.
class RealRecords : public ::testing::Test {
 protected:
  std::string Path() const { return dir / "zorp/records"; }
  TempDir dir{"zorp-records"};
};

TEST_F(RealRecords, TwoWritersAtOnceBothGetTheirLine) {
  ASSERT_TRUE(dir.ok());
  constexpr int kEach = 20;
  auto writer = [this](char who) {
    for (int i = 0; i < kEach; ++i)
      EXPECT_EQ(AddRecord(Path(), Record(std::string(1, who) + std::to_string(i), {Seat("Ann", 10000, 9, 900, true)})),
                std::nullopt);
  };
  std::thread one(writer, 'a'), two(writer, 'b');
  one.join();
  two.join();
  const RecordsRead read = ReadRecords(Path());
  EXPECT_EQ(read.error, 0);
  EXPECT_EQ(read.records.damaged, 0);
  EXPECT_EQ(read.records.games.size(), 2u * kEach);
  struct stat st;
  ASSERT_EQ(stat(Path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(stat((dir / "zorp").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  for (const auto& entry : fs::directory_iterator(dir / "zorp"))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos);
}

TEST_F(RealRecords, AFifoALinkOrAHugeFileInItsPlaceIsRefusedAndLeftAlone) {
  ASSERT_TRUE(dir.ok());
  const GameRecord game = Record("dddd", {Seat("Ann", 10250, 22, 2900, true)});
  struct Case {
    const char* what;
    void (*make)(const std::string& path, const std::string& beside);
    Errno error;
  };
  const Case kCases[] = {
      {"a FIFO", [](const std::string& path, const std::string&) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
       EINVAL},
      {"a link",
       [](const std::string& path, const std::string& beside) {
         std::ofstream(beside) << "zorp records 1\n";
         fs::create_symlink(beside, path);
       },
       ELOOP},
      {"a huge file",
       [](const std::string& path, const std::string&) {
         std::ofstream{path};
         fs::resize_file(path, kRecordsBound + 1);
       },
       EFBIG},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir / "zorp");
    fs::create_directories(dir / "zorp");
    const std::string beside = dir / "zorp/elsewhere";
    c.make(Path(), beside);
    const auto kind = fs::symlink_status(Path()).type();
    std::optional<SaveFault> fault = AddRecord(Path(), game);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->error, c.error);
    EXPECT_EQ(fault->where, Path());
    EXPECT_EQ(ReadRecords(Path()).error, c.error);
    EXPECT_EQ(fs::symlink_status(Path()).type(), kind);
    if (fs::exists(beside)) {
      std::ifstream in(beside);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "zorp records 1\n");
    }
  }
}

}  // namespace
}  // namespace zorp::test
