// The records' table on three games a person can check by hand: Ann wins
// two (one of them with dice set by hand, which counts in no best), the
// computer one; names compared trimmed and without case; the last games
// newest first; the lines that could not be read counted; the CSV.
#include "saves/recordtable.h"

#include <gtest/gtest.h>

#include "support/seat.h"

namespace zorp::test {
namespace {

Records ThreeGames() {
  Records r;
  GameRecord one{"g1", "2027-01-01 20:00", 10000, false,
                 {Seat("Ann", 10250, 22, 2900, true), Seat("COMPUTER", 9400, 20, 4000)}};
  one.seats[0].givenPoints = 700;
  one.seats[0].choices = 35;
  GameRecord two{"g2", "2027-01-02 20:00", 10000, false,
                 {Seat("ann", 8000, 20, 1500), Seat("computer", 10300, 21, 3000, true)}};
  GameRecord three{"g3", "2027-01-03 20:00", 10000, true,
                   {Seat("Ann", 20000, 10, 9000, true), Seat("Bob", 500, 10, 500)}};
  r.games = {one, two, three};
  return r;
}

TEST(RecordTableTest, EachNameSumsItsGamesMostWinsFirst) {
  const std::vector<NameTotals> table = NameTable(ThreeGames());
  ASSERT_EQ(table.size(), 3u);
  // Ann: 3 games, 2 wins; best score and turn from the games without dice
  // set (10,250 and 2,900); (10,250 + 8,000 + 20,000) / (22 + 20 + 10)
  // = 735.6 points a turn; 700 given away in 35 choices = 20.0.
  EXPECT_EQ(NameRow(table[0]), "Ann           3     2  67%      10,250      2,900     735.6         20.0");
  // COMPUTER: (9,400 + 10,300) / 41 = 480.5; no choices counted.
  EXPECT_EQ(NameRow(table[1]), "computer      2     1  50%      10,300      4,000     480.5            -");
  // Bob's one game had its dice set: no best.
  EXPECT_EQ(NameRow(table[2]), "Bob           1     0   0%           -          -      50.0            -");
  EXPECT_EQ(NameHeader(), "NAME      GAMES  WINS  WON  BEST SCORE  BEST TURN  PER TURN GIVEN/CHOICE");
}

TEST(RecordTableTest, NamesAreComparedTrimmedAndWithoutCase) {
  Records r;
  r.games = {{"a", "2027-01-01 20:00", 10000, false, {Seat("  kim", 10000, 10, 900, true), Seat("KIM ", 50, 10, 50)}},
             {"b", "2027-01-01 21:00", 10000, false, {Seat("Kim", 10000, 10, 900, true), Seat("Kimo", 0, 10, 0)}}};
  const std::vector<NameTotals> table = NameTable(r);
  ASSERT_EQ(table.size(), 2u);
  EXPECT_EQ(table[0].games, 3);
  EXPECT_EQ(table[0].wins, 2);
  EXPECT_EQ(table[1].name, "Kimo");
}

TEST(RecordTableTest, TheReportEndsWithTheLastGamesAndTheLinesNotRead) {
  Records r = ThreeGames();
  r.damaged = 1;
  const std::string report = RecordsReport(r, 2);
  EXPECT_EQ(report.substr(report.find("\nLast games")),
            "\nLast games (* the winner)\n"
            "2027-01-03 20:00  *Ann 20,000  Bob 500\n"
            "2027-01-02 20:00  ann 8,000  *computer 10,300\n"
            "\n1 line could not be read\n");
  EXPECT_EQ(RecordsReport(Records{}, 2), "No games recorded yet.\n");
  EXPECT_EQ(DamagedLine(2), "2 lines could not be read");
}

// The window's eleven lines: the names first, as many as fit, the count of
// lines not read last; a file that cannot be read says where and why.
TEST(RecordTableTest, TheWindowHoldsTheNamesFirstThenTheLastGames) {
  Records many = ThreeGames();
  for (int i = 0; i < 12; ++i)
    many.games.push_back(
        {"n" + std::to_string(i), "2027-01-05 20:00", 10000, false, {Seat("p" + std::to_string(i), 0, 1, 0)}});
  struct Case {
    const char* what;
    RecordsRead read;
    std::vector<std::string> first, last;  // the first lines and the last, as far as given
    size_t lines;
  };
  const Case kCases[] = {
      {"three games", {ThreeGames(), 0}, {NameHeader(), NameRow(NameTable(ThreeGames())[0])},
       {"2027-01-01 20:00  *Ann 10,250  COMPUTER 9,400"}, 7},
      {"more names than fit", {many, 0}, {NameHeader()}, {NameRow(NameTable(many)[9])}, 11},
      {"a line not read", {Records{{}, {}, 2}, 0}, {"No games recorded yet."}, {"2 lines could not be read"}, 2},
      {"a FIFO", {Records{}, EINVAL}, {"The records cannot be read:", "/home/kim/zorp/records"},
       {"Invalid argument"}, 3},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> lines = RecordsWindowLines(c.read, "/home/kim/zorp/records", 11, 72);
    ASSERT_EQ(lines.size(), c.lines);
    EXPECT_TRUE(std::equal(c.first.begin(), c.first.end(), lines.begin()));
    EXPECT_TRUE(std::equal(c.last.rbegin(), c.last.rend(), lines.rbegin()));
    for (const std::string& line : lines) EXPECT_LE(line.size(), 72u) << line;
  }
}

TEST(RecordTableTest, TheCsvHasARowPerSeat) {
  Records r = ThreeGames();
  r.games[0].seats[0].name = "A,\"x\"";
  const std::string csv = RecordsCsv(r);
  EXPECT_TRUE(csv.starts_with("game,date,winning score,dice set by hand,seat,name,computer,score,turns,"
                              "best turn,points given away,chance given away,choices,winner\n"));
  EXPECT_NE(csv.find("\ng1,2027-01-01 20:00,10000,no,1,\"A,\"\"x\"\"\",no,10250,22,2900,700,0.0000,35,yes\n"),
            std::string::npos)
      << csv;
  EXPECT_NE(csv.find("\ng3,2027-01-03 20:00,10000,yes,2,Bob,no,500,10,500,0,0.0000,0,no\n"), std::string::npos);
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 7);
}

}  // namespace
}  // namespace zorp::test
