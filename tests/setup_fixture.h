// The fixture of the set-up and modification dialogue tests: a background
// that shows any trace a window leaves, answers typed into the waiting
// field, a game in play made by NewGame, and a film of every picture shown.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/game.h"
#include "platform/keys.h"
#include "rules/machine.h"
#include "support/fixture.h"
#include "support/screens.h"
#include "ui_film.h"

namespace zorp::test {

class SetupTest : public ZorpTest {
 public:
  SetupTest() { FillWithRowLetters(); }
  // Types an answer into the field that is waiting and presses Enter.
  SetupTest& Answer(const std::string& text) {
    keys.Type(text).Press(kEnter);
    return *this;
  }
  void Esc() { keys.Press(kEsc); }
  // Blanks an 8-character field that holds a name, then types `name`.
  SetupTest& Rename(const std::string& name) {
    for (int i = 0; i < 8; ++i) keys.Press(kDelete);
    return Answer(name);
  }
  // A game in play at its pass's start with these names and game scores,
  // for the dialogues that change it.
  void Players(std::vector<std::pair<std::string, int32_t>> table, int32_t winningScore = 10000) {
    std::array<std::string, 7> names;
    for (size_t i = 0; i < table.size(); ++i) names[i + 1] = table[i].first;
    game = NewGame(names, static_cast<int>(table.size()), winningScore);
    for (size_t i = 0; i < table.size(); ++i) game.players[i + 1].score = table[i].second;
    play.reset();
    play.emplace(game);
  }
  // Seat p's name in the game in play, or in the test's game outside one.
  const std::string& Name(int p) const {
    const Game* g = GameInPlay();
    return (g ? *g : game).players[p].name;
  }
  std::optional<GameInPlayScope> play;
  Film film{sys};
};

}  // namespace zorp::test
