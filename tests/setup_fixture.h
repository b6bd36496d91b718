// The fixture of the set-up and modification dialogue tests: a background
// that shows any trace a window leaves, answers typed into the waiting
// field, players set directly, and a film of every picture shown.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/keys.h"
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
  void Players(std::vector<std::pair<std::string, int32_t>> table) {
    G.numPlayers = static_cast<int16_t>(table.size());
    for (size_t i = 0; i < table.size(); ++i) {
      G.players[i + 1].name = table[i].first;
      G.players[i + 1].number = static_cast<int16_t>(i + 1);
      G.players[i + 1].score = table[i].second;
    }
  }
  const std::string& Name(int p) const { return G.players[p].name; }
  Film film{sys};
};

}  // namespace zorp::test
