// The records as a table: one row per name (names compared trimmed, ASCII
// letters without case, so every COMPUTER is one name), most games won
// first, with the games, wins, win share, best final score, best turn,
// average points per turn and points given away per choice; then the last
// games, newest first, one line each (date, names and scores, the winner
// marked with a '*'); and, when some lines could not be read, how many.
// Also every game as CSV, one row per seat. Texts are UTF-8, as the
// records hold the names.
#pragma once

#include <string>
#include <vector>

#include "saves/records.h"

namespace zorp {

// The names' totals over the folded lines and every game, most wins first
// (then most games, then by name).
std::vector<NameTotals> NameTable(const Records& records);

std::string NameHeader();
std::string NameRow(const NameTotals& totals);
// "2027-01-04 03:12  *Ann 10,250  COMPUTER 9,400"
std::string LastGameLine(const GameRecord& game);
// "1 line could not be read", "2 lines ..."; "" for none.
std::string DamagedLine(int damaged);

// The whole table as `zorp --records` prints it, with up to `lastGames`
// of the last games; one line when there are no records.
std::string RecordsReport(const Records& records, size_t lastGames);

// The records window's lines: the header and one line per name, as many
// as fit in `lines` (the count of lines not read, when some were not,
// last), then as many of the last games, newest first; none wider than
// `width` glyphs. Where the file cannot be read, the path and why.
std::vector<std::string> RecordsWindowLines(const RecordsRead& read, const std::string& path, size_t lines,
                                            size_t width);

// Every recorded game, one row per seat, with a header line.
std::string RecordsCsv(const Records& records);

}  // namespace zorp
