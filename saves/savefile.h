// A saved game as text: what a person can read and what the game takes
// back. The first line says what the file is, the second its format
// version; then one value a line, each under its name ("player 2 score
// -350"), in a fixed order, and "end". Names are written in UTF-8 between
// double quotes, with their spaces (a name stands centred in 8 places).
//
// The reader takes all or nothing: every value is checked against the
// game's rules (the ranges of each, and that they agree with one another),
// and the first thing wrong is named, with its line. A file of a newer
// format version is refused as such.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "rules/game.h"

namespace zorp {

// The format written; files up to this version are read.
constexpr int kSaveVersion = 1;

std::string SaveText(const Game& game);

// The game, or why the text is not a saved game (`error`, in words).
struct SaveParse {
  std::optional<Game> game;
  std::string error;
};
SaveParse ParseSave(std::string_view text);

// "" when the game is one the rules can reach, else what is wrong.
std::string GameFault(const Game& game);

}  // namespace zorp
