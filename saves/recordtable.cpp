// The records' table and CSV (see recordtable.h).
#include "saves/recordtable.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <map>

namespace zorp {

namespace {

// The columns of a name's row: the name and seven figures, right-aligned.
constexpr const char* kRowFormat = "%-8s %6s %5s %4s %11s %10s %9s %12s";

// Commas go in from the right, so the positions still to come don't shift: for 1234567 the first
// goes in at 4 (1234,567), the next at 1 (1,234,567). The loop stops at 0, so 123456 gets no
// leading comma. The sign is put back last and never counts as a digit.
std::string Thousands(int64_t n) {
  std::string digits = std::to_string(n < 0 ? -n : n);
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<size_t>(i), ",");
  return n < 0 ? "-" + digits : digits;
}

// Tests whether a best exists, not its value: a best of 0 shows "0", and only a missing one shows
// "-".
std::string Best(const std::optional<int32_t>& best) { return best ? Thousands(*best) : "-"; }

// A share with one decimal and the thousands marked, "-" when there is
// nothing to share.
std::string Ratio(double over, int64_t under) {
  if (under == 0) return "-";
  // Rounds once, in whole tenths, so a carry reaches the whole part: 200 over 3 gives 667 and
  // shows "66.7", while 9.96 gives 100 and shows "10.0".
  const long long tenths = std::llround(over * 10 / static_cast<double>(under));
  // The sign is split off because -5 tenths divided by 10 is 0, which would lose the minus of
  // "-0.5".
  const long long size = tenths < 0 ? -tenths : tenths;
  return (tenths < 0 ? "-" : "") + Thousands(size / 10) + "." + std::to_string(size % 10);
}

std::string Percent(int64_t part, int64_t whole) {
  // Adding half of `whole` rounds to the nearest percent in integers: 2 of 3 is (200 + 1) / 3 =
  // 67. No games gives "-" instead of a division by zero.
  return whole == 0 ? "-" : std::to_string((part * 100 + whole / 2) / whole) + "%";
}

size_t Glyphs(const std::string& text) {
  size_t glyphs = 0;
  // Bytes of the form 10xxxxxx continue a UTF-8 character, so counting the others counts
  // characters.
  for (unsigned char c : text) glyphs += (c & 0xC0) != 0x80;
  return glyphs;
}

// The name padded to eight glyphs (UTF-8: continuation bytes take no room).
std::string Padded(const std::string& name) {
  const size_t glyphs = Glyphs(name);
  return glyphs >= 8 ? name : name + std::string(8 - glyphs, ' ');
}

// `f` must hold seven texts, in the column order of kRowFormat; the header and the name rows both
// come through here, which keeps them aligned.
std::string Row(const std::string& name, const std::vector<std::string>& f) {
  char text[160];
  std::snprintf(text, sizeof text, kRowFormat, "", f[0].c_str(), f[1].c_str(), f[2].c_str(), f[3].c_str(),
                f[4].c_str(), f[5].c_str(), f[6].c_str());
  // printf pads by bytes, which would misalign names with multi-byte letters. So the name column
  // is formatted empty, its 8 spaces are skipped, and the name padded by glyphs takes their place.
  return Padded(name) + (text + 8);
}

// At most `width` glyphs: a longer text loses its end to "..".
std::string Fitted(const std::string& text, size_t width) {
  if (Glyphs(text) <= width) return text;
  std::string cut;
  size_t glyphs = 0;
  for (unsigned char c : text) {
    const bool starts = (c & 0xC0) != 0x80;
    // Stops only at a byte that starts a character, so none is cut in half. Two places are kept
    // for the dots: at width 10, eight glyphs and ".." remain. `width` must be at least 2, or the
    // unsigned subtraction wraps.
    if (starts && ++glyphs > width - 2) break;
    cut += static_cast<char>(c);
  }
  return cut + "..";
}

// A path too long for the window keeps its end.
std::string PathFitted(const std::string& path, size_t width) {
  return path.size() <= width ? path : "..." + path.substr(path.size() - (width - 3));
}

std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\n") == std::string::npos) return text;
  std::string quoted = "\"";
  // A quote inside a quoted field is doubled: a"b becomes "a""b".
  for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

}  // namespace

std::vector<NameTotals> NameTable(const Records& records) {
  std::map<std::string, NameTotals> byKey;
  // The first use of a key creates empty totals, so folded figures and those of games still kept
  // line by line add up in one entry per name.
  for (const NameTotals& t : records.folded) AddTotals(byKey[NameKey(t.name)], t);
  for (const GameRecord& game : records.games)
    for (const SeatRecord& s : game.seats) AddTotals(byKey[NameKey(s.name)], SeatTotals(game, s));
  std::vector<NameTotals> table;
  for (auto& [key, t] : byKey) table.push_back(std::move(t));
  // The map hands the rows over in key order, and the stable sort keeps that order where wins and
  // games are equal.
  std::stable_sort(table.begin(), table.end(), [](const NameTotals& a, const NameTotals& b) {
    return a.wins != b.wins ? a.wins > b.wins : a.games > b.games;
  });
  return table;
}

std::string NameHeader() {
  return Row("NAME", {"GAMES", "WINS", "WON", "BEST SCORE", "BEST TURN", "PER TURN", "GIVEN/CHOICE"});
}

std::string NameRow(const NameTotals& t) {
  return Row(t.name, {std::to_string(t.games), std::to_string(t.wins), Percent(t.wins, t.games), Best(t.bestScore),
                      Best(t.bestTurn), Ratio(static_cast<double>(t.points), t.turns),
                      Ratio(static_cast<double>(t.givenPoints), t.choices)});
}

std::string LastGameLine(const GameRecord& game) {
  std::string line = game.when;
  for (const SeatRecord& s : game.seats)
    line += "  " + std::string(s.won ? "*" : "") + s.name + " " + Thousands(s.score);
  return line;
}

std::string DamagedLine(int damaged) {
  if (damaged == 0) return "";
  return std::to_string(damaged) + (damaged == 1 ? " line" : " lines") + " could not be read";
}

std::string RecordsReport(const Records& records, size_t lastGames) {
  const std::vector<NameTotals> table = NameTable(records);
  std::string text;
  if (table.empty()) {
    text = "No games recorded yet.\n";
  } else {
    text = NameHeader() + "\n";
    for (const NameTotals& t : table) text += NameRow(t) + "\n";
  }
  if (!records.games.empty()) text += "\nLast games (* the winner)\n";
  // Games are stored oldest first, so counting back from the end lists the newest first.
  for (size_t i = 0; i < records.games.size() && i < lastGames; ++i)
    text += LastGameLine(records.games[records.games.size() - 1 - i]) + "\n";
  if (records.damaged) text += (table.empty() ? "" : "\n") + DamagedLine(records.damaged) + "\n";
  return text;
}

std::vector<std::string> RecordsWindowLines(const RecordsRead& read, const std::string& path, size_t lines,
                                            size_t width) {
  if (read.error)
    return {"The records cannot be read:", PathFitted(path, width), SaveFault{path, read.error}.Reason()};
  const Records& records = read.records;
  const std::vector<NameTotals> table = NameTable(records);
  std::vector<std::string> out;
  const std::string damaged = DamagedLine(records.damaged);
  // Holds back the last line for the damaged count, so names and games can't crowd it out. `lines`
  // must be at least 1 then.
  const size_t room = lines - (damaged.empty() ? 0 : 1);
  if (table.empty()) out.push_back("No games recorded yet.");
  else out.push_back(NameHeader());
  for (size_t i = 0; i < table.size() && out.size() < room; ++i) out.push_back(Fitted(NameRow(table[i]), width));
  // Games get only what the names leave: with 10 lines, 3 names and a damaged count, the header
  // and names take 4, games up to 5, and the count the last.
  for (size_t i = 0; i < records.games.size() && out.size() < room; ++i)
    out.push_back(Fitted(LastGameLine(records.games[records.games.size() - 1 - i]), width));
  if (!damaged.empty()) out.push_back(damaged);
  return out;
}

std::string RecordsCsv(const Records& records) {
  std::string csv =
      "game,date,winning score,dice set by hand,seat,name,computer,score,turns,best turn,"
      "points given away,chance given away,choices,winner\n";
  // Totals folded from older games have no single games left to list, so they don't appear here.
  for (const GameRecord& g : records.games)
    for (size_t i = 0; i < g.seats.size(); ++i) {
      const SeatRecord& s = g.seats[i];
      char chance[32];
      std::snprintf(chance, sizeof chance, "%.4f", s.givenChance);
      // Numbers are written without thousands marks, whose commas would split the fields. Seats
      // count from 1.
      csv += CsvField(g.id) + "," + g.when + "," + std::to_string(g.winningScore) + "," + (g.diceSet ? "yes" : "no") +
             "," + std::to_string(i + 1) + "," + CsvField(s.name) + "," + (s.computer ? "yes" : "no") + "," +
             std::to_string(s.score) + "," + std::to_string(s.turns) + "," + std::to_string(s.bestTurn) + "," +
             std::to_string(s.givenPoints) + "," + chance + "," + std::to_string(s.choices) + "," +
             (s.won ? "yes" : "no") + "\n";
    }
  return csv;
}

}  // namespace zorp
