// The records file: its lines, the fold of the oldest games into the names'
// totals, and the locked whole-file write (see records.h).
#include "saves/records.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <thread>

#include "base/cp437.h"
#include "platform/datahome.h"
#include "rules/game.h"
#include "rules/rules.h"

namespace zorp {

namespace {

// WithRecord writes this line afresh each time. ReadLines drops it only when it comes first and
// matches exactly; anywhere else it counts as a line that cannot be read.
constexpr std::string_view kHeader = "zorp records 1";
constexpr std::string_view kGameTag = "game";
constexpr std::string_view kTotalTag = "total";
// The lock is on a file of its own, since the rename in WriteWhole puts a new file in the records
// file's place. It shares the temporary files' prefix but not their suffix, so RemoveLeftovers
// passes it over.
constexpr const char* kLockName = "/.records.lock";
constexpr const char* kTempPrefix = ".records.";
constexpr const char* kTempSuffix = ".tmp";
// Another ZORP adding its record holds the lock for a few milliseconds; a
// lock held far longer than that is a program stuck, and the record fails.
constexpr auto kLockPatience = std::chrono::seconds(5);
constexpr auto kLockRetry = std::chrono::milliseconds(2);

// The parts are views into `text`, which must outlive them. Empty parts are kept, so fields hold
// their positions: "a,,b" gives three parts, and an empty text gives one empty part.
std::vector<std::string_view> Split(std::string_view text, char by) {
  std::vector<std::string_view> parts;
  for (size_t start = 0;;) {
    const size_t end = text.find(by, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// The lines of a text; a last line without its newline is a line too.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines = Split(text, '\n');
  // Takes off the empty part after the final newline, or the single one of an empty text. Blank
  // lines further up stay and count as unreadable.
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

// The whole field must be the number: "12x" stops short of the end and fails, as do a leading
// space, a plus sign and a value too large for Int.
template <typename Int>
bool ReadInt(std::string_view text, Int& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool ReadDouble(std::string_view text, double& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// "-" stands for no best at all, which is not the same as a best of 0.
bool ReadBest(std::string_view text, std::optional<int32_t>& best) {
  if (text == "-") return best.reset(), true;
  int32_t value = 0;
  if (!ReadInt(text, value)) return false;
  best = value;
  return true;
}

std::string BestText(const std::optional<int32_t>& best) { return best ? std::to_string(*best) : "-"; }

std::string ChanceText(double chance) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", chance);
  return text;
}

// Tab and newline (both below 0x20) part fields and lines, the comma parts a seat's values and "%"
// opens an escape, so none may stand bare in a name. Bytes from 0x80 up pass through, which leaves
// UTF-8 letters as they are.
bool Escaped(unsigned char c) { return c < 0x20 || c == 0x7f || c == '%' || c == ','; }

std::string EscapeName(std::string_view name) {
  std::string out;
  for (unsigned char c : name) {
    if (!Escaped(c)) {
      out += static_cast<char>(c);
      continue;
    }
    // A comma becomes "%2C": three characters and the closing null fill the buffer exactly.
    char hex[4];
    std::snprintf(hex, sizeof hex, "%%%02X", c);
    out += hex;
  }
  return out;
}

// Undoes EscapeName; nullopt for a broken escape or an empty name, which makes the whole line
// unreadable.
std::optional<std::string> UnescapeName(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    unsigned value = 0;
    // Both hex digits must lie inside the text: "%2C" has i + 2 = 2 below its size 3, while "%2"
    // has size 2 and is refused.
    if (i + 2 >= text.size()) return std::nullopt;
    const auto [end, ec] = std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16);
    // The end is checked too, because "%2G" would otherwise pass as the one digit 2.
    if (ec != std::errc() || end != text.data() + i + 3) return std::nullopt;
    out += static_cast<char>(value);
    i += 2;
  }
  if (out.empty()) return std::nullopt;
  return out;
}

// A field with no tab, space at either end or newline, as ids and dates are.
bool PlainField(std::string_view text) {
  return !text.empty() && text.front() != ' ' && text.back() != ' ' &&
         text.find_first_of("\t\n") == std::string_view::npos;
}

// Nine values in the order ParseSeat reads them by index, such as
// "ANN,person,10500,12,2000,300,1.2500,4,won". Change the two together, and mind that files
// already written hold this order.
std::string SeatText(const SeatRecord& s) {
  return EscapeName(s.name) + "," + (s.computer ? "computer" : "person") + "," + std::to_string(s.score) + "," +
         std::to_string(s.turns) + "," + std::to_string(s.bestTurn) + "," + std::to_string(s.givenPoints) + "," +
         ChanceText(s.givenChance) + "," + std::to_string(s.choices) + "," + (s.won ? "won" : "lost");
}

std::optional<SeatRecord> ParseSeat(std::string_view text) {
  const std::vector<std::string_view> f = Split(text, ',');
  if (f.size() != 9 || (f[1] != "person" && f[1] != "computer") || (f[8] != "won" && f[8] != "lost"))
    return std::nullopt;
  SeatRecord s;
  std::optional<std::string> name = UnescapeName(f[0]);
  if (!name || !ReadInt(f[2], s.score) || !ReadInt(f[3], s.turns) || !ReadInt(f[4], s.bestTurn) ||
      !ReadInt(f[5], s.givenPoints) || !ReadDouble(f[6], s.givenChance) || !ReadInt(f[7], s.choices))
    return std::nullopt;
  s.name = *name;
  s.computer = f[1] == "computer";
  s.won = f[8] == "won";
  return s;
}

// Each seat is added by itself, so two seats whose names share a key count as two games in that
// key's totals.
void Fold(const GameRecord& game, std::map<std::string, NameTotals>& totals) {
  for (const SeatRecord& s : game.seats) AddTotals(totals[NameKey(s.name)], SeatTotals(game, s));
}

// Each line of the file as the writer keeps it: a game, a name's totals,
// or a line it cannot read, which it copies as it stands.
struct FileLine {
  // A view into the text given to ReadLines, which must stay alive as long as the lines are used.
  std::string_view text;
  std::optional<GameRecord> game;
  std::optional<NameTotals> totals;
};

std::vector<FileLine> ReadLines(std::string_view text) {
  std::vector<std::string_view> lines = Lines(text);
  if (!lines.empty() && lines.front() == kHeader) lines.erase(lines.begin());
  std::vector<FileLine> read;
  // The tags differ, so at most one of the two parses succeeds; when neither does, the line is one
  // that cannot be read.
  for (std::string_view line : lines) read.push_back({line, ParseRecordLine(line), ParseTotalsLine(line)});
  return read;
}

// Waits a little for another ZORP that is adding its own record.
std::unique_ptr<FileLock> LockRecords(const std::string& lockPath, Errno* error) {
  // The steady clock keeps the wait the same length when the system's time is changed.
  const auto until = std::chrono::steady_clock::now() + kLockPatience;
  for (;;) {
    std::unique_ptr<FileLock> lock = TheFiles().TryLock(lockPath, error);
    // Only a lock held elsewhere is worth another try; any other error returns at once, with no
    // lock and the reason in `error`. The time is looked at after the try, so at least one is
    // made.
    if (lock || *error != EWOULDBLOCK || std::chrono::steady_clock::now() >= until) return lock;
    std::this_thread::sleep_for(kLockRetry);
  }
}

// Temporary files a writer that was killed left behind, nobody holding them.
void RemoveLeftovers(const std::string& folder) {
  // The error is not looked at: clearing up is a side task and does not stop the record from being
  // written.
  Errno error = 0;
  for (const FolderEntry& entry : TheFiles().ListFolder(folder, &error))
    if (entry.kind == EntryKind::kFile && entry.name.starts_with(kTempPrefix) && entry.name.ends_with(kTempSuffix))
      TheFiles().RemoveIfUnlocked(folder + "/" + entry.name);
}

// The temporary file is made in the records' own folder, so the rename stays within one folder and
// readers find either the old text or the new one at `path`.
std::optional<SaveFault> WriteWhole(const std::string& folder, const std::string& path, const std::string& text) {
  FileSystem& files = TheFiles();
  Errno error = 0;
  std::unique_ptr<NewFile> temp = files.CreateIn(folder, kTempPrefix, kTempSuffix, &error);
  if (!temp) return SaveFault{folder, error};
  const std::string tempPath = temp->name();
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  std::optional<SaveFault> fault;
  // EIO stands in when the file gives no reason, so that a fault does not carry error 0.
  if (!temp->Write(bytes, text.size()) || !temp->Finish())
    fault = SaveFault{folder, temp->error() ? temp->error() : EIO};
  else if (Errno renamed = files.RenamePath(tempPath, path))
    fault = SaveFault{path, renamed};
  // Let go only after the rename: while it is held, another program's clearing up leaves the
  // temporary file alone.
  temp.reset();
  if (fault) {
    files.RemovePath(tempPath);
    return fault;
  }
  // The new text already stands at `path` here, so a fault from this step does not mean that the
  // record is absent. Adding the same record again then stops at its id.
  if (Errno synced = files.SyncFolder(folder)) return SaveFault{folder, synced};
  return std::nullopt;
}

}  // namespace

// The key that joins one name's totals: spaces at both ends go and a to z become capitals, so "
// Ann " and "ANN" share "ANN". Other bytes stay as they are, so accented letters still differ by
// case.
std::string NameKey(std::string_view name) {
  const size_t first = name.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  name = name.substr(first, name.find_last_not_of(' ') - first + 1);
  std::string key(name);
  for (char& c : key)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return key;
}

GameRecord RecordOf(const Game& game, const std::string& when) {
  GameRecord record{game.id, when, game.winningScore, game.diceSetByHand, {}};
  const int winner = Winner(game);
  // Absent players are skipped, so a seat's place in the record need not be its player number; the
  // winner is matched by player number.
  for (int p = 1; p <= game.numPlayers && p <= 6; ++p) {
    if (!PlayerPresent(game, p)) continue;
    std::string utf8;
    for (unsigned char c : TrimmedName(game, p)) utf8 += Cp437ToUtf8(c);
    // the coach's tally: expected points (whole ones here) and the chance to
    // win as a fraction, kept in the record in percent
    const GivenAway& given = game.givenAway[p];
    record.seats.push_back({utf8, PlayedByComputer(game, p), game.players[p].score, game.turns[p], game.bestTurn[p],
                            std::llround(given.points), given.chance * 100, given.choices, p == winner});
  }
  return record;
}

bool AnyPerson(const GameRecord& record) {
  return std::any_of(record.seats.begin(), record.seats.end(), [](const SeatRecord& s) { return !s.computer; });
}

std::string WhenText(const LocalTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", t.year, t.month, t.day, t.hour, t.minute);
  return text;
}

// Two 32-bit draws of eight hex digits each make 16 characters. WithRecord knows a game already
// recorded by this id.
std::string NewGameId() {
  std::random_device randomness;
  char text[20];
  std::snprintf(text, sizeof text, "%08x%08x", randomness(), randomness());
  return text;
}

NameTotals SeatTotals(const GameRecord& game, const SeatRecord& s) {
  NameTotals t{s.name, 1, s.won ? 1 : 0, {}, {}, s.score, s.turns, s.givenPoints, s.givenChance, s.choices};
  // A game with dice set by hand sets no bests, but its wins, points and turns still count.
  if (!game.diceSet) t.bestScore = s.score, t.bestTurn = s.bestTurn;
  return t;
}

// The name as last written: `from` is the later.
void AddTotals(NameTotals& into, const NameTotals& from) {
  into.name = from.name;
  into.games += from.games;
  into.wins += from.wins;
  // With no best yet, the new score is compared with itself, so a first best of -500 stands
  // instead of losing to 0.
  if (from.bestScore) into.bestScore = std::max(into.bestScore.value_or(*from.bestScore), *from.bestScore);
  if (from.bestTurn) into.bestTurn = std::max(into.bestTurn.value_or(*from.bestTurn), *from.bestTurn);
  into.points += from.points;
  into.turns += from.turns;
  into.givenPoints += from.givenPoints;
  into.givenChance += from.givenChance;
  into.choices += from.choices;
}

// The id and date go in unescaped, so they must satisfy PlainField or ParseRecordLine will refuse
// the line.
std::string RecordLine(const GameRecord& r) {
  std::string line = std::string(kGameTag) + "\t" + r.id + "\t" + r.when + "\t" + std::to_string(r.winningScore) +
                     "\t" + (r.diceSet ? "set" : "thrown");
  for (const SeatRecord& s : r.seats) line += "\t" + SeatText(s);
  return line;
}

std::optional<GameRecord> ParseRecordLine(std::string_view line) {
  const std::vector<std::string_view> f = Split(line, '\t');
  // Five fixed fields and one to six seats make 6 to 11.
  if (f.size() < 6 || f.size() > 11 || f[0] != kGameTag || !PlainField(f[1]) || !PlainField(f[2]) ||
      (f[4] != "set" && f[4] != "thrown"))
    return std::nullopt;
  GameRecord r;
  if (!ReadInt(f[3], r.winningScore)) return std::nullopt;
  r.id = f[1];
  r.when = f[2];
  r.diceSet = f[4] == "set";
  for (size_t i = 5; i < f.size(); ++i) {
    std::optional<SeatRecord> seat = ParseSeat(f[i]);
    if (!seat) return std::nullopt;
    r.seats.push_back(*seat);
  }
  return r;
}

std::string TotalsLine(const NameTotals& t) {
  return std::string(kTotalTag) + "\t" + EscapeName(t.name) + "\t" + std::to_string(t.games) + "\t" +
         std::to_string(t.wins) + "\t" + BestText(t.bestScore) + "\t" + BestText(t.bestTurn) + "\t" +
         std::to_string(t.points) + "\t" + std::to_string(t.turns) + "\t" + std::to_string(t.givenPoints) + "\t" +
         ChanceText(t.givenChance) + "\t" + std::to_string(t.choices);
}

std::optional<NameTotals> ParseTotalsLine(std::string_view line) {
  const std::vector<std::string_view> f = Split(line, '\t');
  // A game line with six seats has 11 fields as well, so the count alone does not tell them apart;
  // the tag does.
  if (f.size() != 11 || f[0] != kTotalTag) return std::nullopt;
  NameTotals t;
  std::optional<std::string> name = UnescapeName(f[1]);
  if (!name || !ReadInt(f[2], t.games) || !ReadInt(f[3], t.wins) || !ReadBest(f[4], t.bestScore) ||
      !ReadBest(f[5], t.bestTurn) || !ReadInt(f[6], t.points) || !ReadInt(f[7], t.turns) ||
      !ReadInt(f[8], t.givenPoints) || !ReadDouble(f[9], t.givenChance) || !ReadInt(f[10], t.choices))
    return std::nullopt;
  t.name = *name;
  return t;
}

Records ParseRecords(std::string_view text) {
  Records records;
  for (FileLine& line : ReadLines(text)) {
    if (line.game) records.games.push_back(std::move(*line.game));
    else if (line.totals) records.folded.push_back(std::move(*line.totals));
    else ++records.damaged;
  }
  return records;
}

std::string RecordsPath() {
  const std::string data = DataFolder();
  return data.empty() ? "" : data + "/records";
}

// Reads without the lock, as the file is replaced whole by a rename.
RecordsRead ReadRecords(const std::string& path) {
  RecordsRead read;
  SmallFile file = TheFiles().ReadSmall(path, kRecordsBound);
  if (file.error) {
    // No file yet is not an error: the records are simply empty.
    read.error = file.error == ENOENT ? 0 : file.error;
    return read;
  }
  read.records = ParseRecords(std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()));
  return read;
}

// The oldest games past the bound leave their lines for their names'
// totals; every other line stays where it was, the totals lines first.
std::optional<std::string> WithRecord(std::string_view text, const GameRecord& record) {
  std::vector<FileLine> lines = ReadLines(text);
  // Starts at 1 for the record about to be added.
  size_t games = 1;
  for (const FileLine& line : lines) {
    // Only games that still have their own line can be recognised; a folded game's id is gone.
    if (line.game && line.game->id == record.id) return std::nullopt;
    games += line.game.has_value();
  }
  // New records go in at the end, so the topmost game lines are the oldest. With kKeptGames of
  // them already there, `games` is one over and the first is folded.
  size_t toFold = games > kKeptGames ? games - kKeptGames : 0;
  std::map<std::string, NameTotals> totals;
  std::string kept;
  for (const FileLine& line : lines) {
    if (line.totals) {
      // Totals lines with the same key merge into one here. They stand above the games in a
      // written file, so a game folded later gives the name its newer spelling.
      AddTotals(totals[NameKey(line.totals->name)], *line.totals);
    } else if (line.game && toFold > 0) {
      Fold(*line.game, totals);
      --toFold;
    } else {
      // Lines that cannot be read land here too, even while games are being folded, and do not use
      // up `toFold`.
      kept.append(line.text).append("\n");
    }
  }
  std::string out = std::string(kHeader) + "\n";
  for (const auto& [key, t] : totals) out += TotalsLine(t) + "\n";
  return out + kept + RecordLine(record) + "\n";
}

std::optional<SaveFault> AddRecord(const std::string& path, const GameRecord& record) {
  if (path.empty()) return SaveFault{"the data folder", ENOENT};
  const std::string folder = path.substr(0, path.rfind('/'));
  FileSystem& files = TheFiles();
  if (Errno error = files.MakeFolders(folder)) return SaveFault{folder, error};
  Errno error = 0;
  // Held until the return, over both the read and the write: two programs starting from the same
  // old text would otherwise lose one of the two records.
  std::unique_ptr<FileLock> lock = LockRecords(folder + kLockName, &error);
  if (!lock) return SaveFault{folder + kLockName, error};
  RemoveLeftovers(folder);
  SmallFile file = files.ReadSmall(path, kRecordsBound);
  // Going on after any other read error would replace the existing records with a file holding
  // little but the new one.
  if (file.error && file.error != ENOENT) return SaveFault{path, file.error};
  std::optional<std::string> text =
      WithRecord(std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()), record);
  // The game is recorded already, which counts as success and leaves the file untouched.
  if (!text) return std::nullopt;
  return WriteWhole(folder, path, *text);
}

}  // namespace zorp
