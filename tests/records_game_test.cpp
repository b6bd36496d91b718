// The records through the game's own flow, headless: a game of one to six
// seats (computers among them) played to its winner leaves its line, each
// seat's turns and best turn counted by the turn machine and the dice set
// by hand marked; a game taken up again with the same id after a crash is
// recorded once; a game of computers alone is not recorded; a record that
// cannot be written is told after the winner's announcement.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <regex>

#include "app/actions.h"
#include "app/keep.h"
#include "app/menus.h"
#include "platform/keys.h"
#include "saves/records.h"
#include "support/seat.h"
#include "turn_fixture.h"
#include "ui_film.h"

namespace zorp::test {
namespace {

namespace fs = std::filesystem;

class RecordedGameTest : public TurnTest {
 protected:
  RecordedGameTest() {
    DefineMenus();
    BindGameHotKeys();
    HotKeys(HotKeyState::kOn);
  }
  // A game from the test's game's players, from its first pass, as set-up makes one.
  Game Start() const {
    Game start = game;
    start.step = Step::kNewPass;
    start.overTheTop = 0;
    for (int p = start.numPlayers + 1; p <= 6; ++p) start.players[p].number = static_cast<int16_t>(p);
    return start;
  }
  // kim, first at the table, banks 1,000 to reach 10,000: the final round
  // (its notice closed with a key), in which each other person throws a
  // ZORP! and the computers play their own last turns.
  void KimWinsAgainst(const std::vector<std::string>& others) {
    std::vector<std::string> names = {"kim"};
    names.insert(names.end(), others.begin(), others.end());
    Players(names, 10000);
    game.players[1].score = 9000;
    ScoreByHand("111234", "123");
    keys.Press(kCtrlQ);
    if (!others.empty()) keys.Press(' ');
    for (const std::string& name : others)
      if (!ComputerName(name)) SetDiceKeys("223466").Press(' ');
  }
  Records Recorded() {
    const RecordsRead read = ReadRecords(RecordsPath());
    EXPECT_EQ(read.error, 0);
    EXPECT_EQ(read.records.damaged, 0);
    return read.records;
  }
};

TEST_F(RecordedGameTest, AGameOfOneToSixSeatsIsRecordedAtItsWinner) {
  const std::vector<std::string> kCases[] = {
      {},
      {"COMPUTER"},
      {"ann", "computer"},
      {"ann", "bob", "COMPUTER"},
      {"ann", "bob", "COMPUTER", "Computer"},
      {"ann", "bob", "cy", "COMPUTER", "computer"},
  };
  for (const std::vector<std::string>& others : kCases) {
    SCOPED_TRACE(others.size() + 1);
    fs::remove(RecordsPath());
    ResetProgram();  // as a new program starts: nothing of the game before
    KimWinsAgainst(others);
    ASSERT_TRUE(Run([&] { PlayKeptGame(Start(), GameFile{}); }));
    const Records records = Recorded();
    ASSERT_EQ(records.games.size(), 1u);
    const GameRecord& record = records.games[0];
    EXPECT_TRUE(std::regex_match(record.id, std::regex("[0-9a-f]{16}"))) << record.id;
    EXPECT_EQ(record.when, WhenText(sys.clock.Local()));
    EXPECT_EQ(record.winningScore, 10000);
    EXPECT_TRUE(record.diceSet);  // kim's dice were laid with Insert
    ASSERT_EQ(record.seats.size(), others.size() + 1);
    EXPECT_EQ(record.seats[0], (SeatRecord{"kim", false, 10000, 1, 1000, 0, 0, 2, true}));
    for (size_t i = 0; i < others.size(); ++i) {
      const SeatRecord& seat = record.seats[i + 1];
      EXPECT_EQ(seat.name, others[i]);
      EXPECT_EQ(seat.computer, ComputerName(others[i]));
      EXPECT_EQ(seat.turns, 1);  // the final round's one
      EXPECT_FALSE(seat.won);
      if (!seat.computer) {
        EXPECT_EQ(seat.score, -500);  // a ZORP! on the first throw
      }
      EXPECT_LT(seat.score, 10000);
      EXPECT_GE(seat.bestTurn, seat.score);  // a bank is the score's one rise
    }
  }
}

// Taken up again from the same start (the save a crash left behind): the
// game is recorded once.
TEST_F(RecordedGameTest, AGamePlayedAgainUnderItsIdIsRecordedOnce) {
  KimWinsAgainst({"COMPUTER"});
  Game start = Start();
  start.id = "feedfacecafe0001";
  ASSERT_TRUE(Run([&] { PlayKeptGame(start, GameFile{}); }));
  ResetProgram();
  KimWinsAgainst({"COMPUTER"});
  start = Start();
  start.id = "feedfacecafe0001";
  ASSERT_TRUE(Run([&] { PlayKeptGame(start, GameFile{}); }));
  const Records records = Recorded();
  ASSERT_EQ(records.games.size(), 1u);
  EXPECT_EQ(records.games[0].id, "feedfacecafe0001");
}

TEST_F(RecordedGameTest, AGameOfComputersAloneIsNotRecorded) {
  Players({"COMPUTER", "computer"}, 10000);
  game.players[1].score = 9950;
  game.players[2].score = 9950;
  ASSERT_TRUE(Run([&] { PlayKeptGame(Start(), GameFile{}); }));  // to its end, with no key
  EXPECT_FALSE(fs::exists(RecordsPath()));
}

// A FIFO where the records should be: the winner is announced, then a box
// says where and why, and the game goes on to the Main Menu as before.
TEST_F(RecordedGameTest, ARecordThatCannotBeWrittenIsToldAfterTheAnnouncement) {
  fs::create_directories(fs::path(RecordsPath()).parent_path());
  ASSERT_EQ(mkfifo(RecordsPath().c_str(), 0600), 0);
  KimWinsAgainst({});
  keys.Press(' ').Press(' ');  // the announcement's key, then the box's
  Film film(sys);
  ASSERT_TRUE(Run([&] {
    PlayKeptGame(Start(), GameFile{});
    EndOfGame();
    TellUnrecordedGame();
  }));
  ASSERT_GE(film.keyFrames.size(), 2u);
  const std::string announced = Dump(film.AtKey(film.keyFrames.size() - 2), 1, 1, 25, 80);
  EXPECT_NE(announced.find("kim, you rascal, you pulled it off!"), std::string::npos) << announced;
  const std::string told = Dump(film.AtKey(film.keyFrames.size() - 1), 1, 1, 25, 80);
  EXPECT_NE(told.find("The game could not be recorded:"), std::string::npos) << told;
  EXPECT_NE(told.find("/zorp/records:"), std::string::npos) << told;
  EXPECT_NE(told.find("Invalid argument"), std::string::npos) << told;
  EXPECT_EQ(fs::symlink_status(RecordsPath()).type(), fs::file_type::fifo);
}

}  // namespace
}  // namespace zorp::test
