// The records: every finished game with a person at the table, kept for the
// player beside the saves in $XDG_DATA_HOME/zorp/records. One text file a
// person can read: a version line, then one line per game, oldest first,
// fields apart by tabs:
//
//   game <id> <date time> <winning score> <thrown|set> <seat> <seat> ...
//   seat = name,person|computer,score,turns,best turn,points given away,
//          chance given away,choices,won|lost
//
// and, once more games were finished than are kept line by line, one line
// per name with the totals of the oldest games folded into it:
//
//   total <name> <games> <wins> <best score> <best turn> <points> <turns>
//         <points given away> <chance given away> <choices>
//
// A game whose dice were set by hand ("set") counts in no best ("-" where a
// name has no best yet). A name is written trimmed, in UTF-8, with '%', ','
// and control characters as %XX.
//
// A record is added under a lock (a lock file beside the records, since the
// file itself is replaced): the whole file is written to a temporary file,
// synced and renamed over it, so it is there whole or not at all. A line
// that cannot be read is counted and kept as it is; a game already there
// (by its id) is not added again; a file that is not a regular one, or
// larger than the bound, is never replaced.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "saves/folder.h"

namespace zorp {

struct Game;

// Games kept line by line; older ones are folded into the names' totals.
constexpr size_t kKeptGames = 10000;
// The largest records file read: far above what kKeptGames of six seats take.
constexpr size_t kRecordsBound = 16 * 1024 * 1024;

struct SeatRecord {
  std::string name;  // trimmed, UTF-8
  bool computer = false;
  int32_t score = 0;
  int32_t turns = 0;
  int32_t bestTurn = 0;
  int64_t givenPoints = 0;
  double givenChance = 0;  // in percent of the chance to win
  int32_t choices = 0;
  bool won = false;

  bool operator==(const SeatRecord&) const = default;
};

struct GameRecord {
  std::string id;
  std::string when;  // "YYYY-MM-DD HH:MM", local time
  int32_t winningScore = 0;
  bool diceSet = false;  // some dice were set by hand (Insert)
  std::vector<SeatRecord> seats;

  bool operator==(const GameRecord&) const = default;
};

// One name's figures over games folded away (or, in the table, over all).
struct NameTotals {
  std::string name;  // as last written
  int64_t games = 0, wins = 0;
  std::optional<int32_t> bestScore, bestTurn;  // over games without dice set by hand
  int64_t points = 0, turns = 0;
  int64_t givenPoints = 0;
  double givenChance = 0;
  int64_t choices = 0;

  bool operator==(const NameTotals&) const = default;
};

// What the records file holds, as read.
struct Records {
  std::vector<GameRecord> games;  // oldest first
  std::vector<NameTotals> folded;
  int damaged = 0;  // lines that could not be read
};

// The key a name is compared by: trimmed, ASCII letters in upper case.
std::string NameKey(std::string_view name);

// The record of a finished game: its seats still in the game, in order,
// each name trimmed and in UTF-8, the winner marked.
GameRecord RecordOf(const Game& game, const std::string& when);
// Whether a person (not the computer) sat at the table.
bool AnyPerson(const GameRecord& record);
// "YYYY-MM-DD HH:MM"
std::string WhenText(const LocalTime& time);
// A new game's id: sixteen hex digits of the system's randomness.
std::string NewGameId();

// One seat of a game as a name's totals (its bests only when no dice
// were set by hand), and totals added up.
NameTotals SeatTotals(const GameRecord& game, const SeatRecord& seat);
void AddTotals(NameTotals& into, const NameTotals& from);

std::string RecordLine(const GameRecord& record);
std::optional<GameRecord> ParseRecordLine(std::string_view line);
std::string TotalsLine(const NameTotals& totals);
std::optional<NameTotals> ParseTotalsLine(std::string_view line);

// The records file's text read back; a text without the version line first
// is read line by line all the same, the line counted as damaged.
Records ParseRecords(std::string_view text);

// Where the records are: "" when no data folder is known.
std::string RecordsPath();

// The records at `path`: none when there is no file; the reason (ELOOP,
// EINVAL for no regular file, EFBIG past the bound) when it cannot be read.
struct RecordsRead {
  Records records;
  Errno error = 0;
};
RecordsRead ReadRecords(const std::string& path);

// Adds `record` to the records at `path` (its folder made when missing);
// the fault when it could not be added, the file then as it was. A game
// whose id is there already is left as it is, with no fault.
std::optional<SaveFault> AddRecord(const std::string& path, const GameRecord& record);

// The records' text with `record` added, the oldest games folded into the
// names' totals past kKeptGames; nullopt when its id is there already.
std::optional<std::string> WithRecord(std::string_view text, const GameRecord& record);

}  // namespace zorp
