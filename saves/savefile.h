// A saved game as text: what a person can read and what the game takes
// back. The first line says what the file is, the second its format
// version; then one value a line, each under its name ("player 2 score
// -350"), in a fixed order, and "end". Names are written in UTF-8 between
// double quotes, with their spaces (a name stands centred in 8 places).
//
// The reader takes all or nothing: every value is checked against the
// game's rules (the ranges of each, and that they agree with one another),
// and the first thing wrong is named, with its line. A file of a newer
// format version is refused as such (SaveParse::newer), so that the
// saved games' menu can tell it from a damaged one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "rules/game.h"

namespace zorp {

// The format's versions. Each program reads every version up to its own:
// a value a later version adds takes the default stated here when an older
// file is read, and the game is then brought up to the newest meaning by
// the upgrades in savefile.cpp, one version at a time.
//
//   version  adds                                        older files read with
//   1        players, scores, the turn, the dice, the    -
//            generator as its 97-number table; a ZORP!,
//            final-round or breakdown step is one whose
//            effect is still to be made
//   2        the generator as the pass's seed text and   no seed text (the table
//            the draws since it; those three steps are   kept until the next
//            ones whose effect is made, their window     pass seeds it); the
//            still to be shown                           three steps' effects
//                                                        made on loading
//   3        the game's id; each seat's turns, largest   no id (the game gets one
//            bank and what the coach found its choices    as it is played on);
//            gave away; whether dice were set by hand;    the counts from 0, as
//            whether the computer plays the turn         from the load on; the
//                                                        seat's name decides
//                                                        whose hand plays
//
// A game with no seed text (one loaded from version 1 before its next pass,
// or one that has drawn more than kMostReplayedDraws since its seed) is
// written from version 2 on with its table in place of the seed text, read with
// version 1's checks.
constexpr int kSaveVersion = 3;

// The most draws since a seed that a file's generator is replayed for.
constexpr int64_t kMostReplayedDraws = 1000000;

std::string SaveText(const Game& game);

// The game, or why the text is not a saved game (`error`, in words);
// `newer` when it is refused only because a newer ZORP wrote it.
struct SaveParse {
  std::optional<Game> game;
  std::string error;
  bool newer = false;
};
SaveParse ParseSave(std::string_view text);

// "" when the game is one the rules can reach, else what is wrong.
std::string GameFault(const Game& game);

// Scores and the turn score lie within this much either way of 0: so far
// beyond any game that their sums (a score and the turn score, two scores'
// difference, the next roll's points) all stay within 32 bits.
constexpr int32_t kMostScore = 1000000000;

}  // namespace zorp
