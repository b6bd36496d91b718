// The fixture of the whole-turn and whole-game tests: the generated play
// screen, the sound on, dice scored by hand, and the screen read as the
// player sees it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/settings.h"
#include "game/game.h"
#include "rules/machine.h"
#include "support/reach.h"
#include "support/scenario.h"

namespace zorp::test {

// The `width` characters of a page row from column `col`.
inline std::string Text(const Page& page, int row, int col, int width) {
  return Dump(page, row, col, row, col + width - 1);
}
// A whole row of the screen as the player sees it.
inline std::string Row(int row) { return Text(Shown(), row, 1, 80); }
inline std::string ScreenText() { return Dump(Shown(), 1, 1, 25, 80); }
inline bool OnScreen(const std::string& text) {
  return ScreenText().find(text) != std::string::npos;
}

// The pips of the face shown at location i, as the 21 cells read in order.
inline std::string DieFace(int i) { return DieArea(Shown(), i); }

// How many tones of `hz` the audio output was given.
inline int Spans(const SilentAudio& audio, int hz) {
  return static_cast<int>(std::count_if(audio.spans.begin(), audio.spans.end(),
                                        [hz](const ToneSpan& s) { return s.hz == hz; }));
}

// Player p deleted, as the modification dialogue does it.
inline void DeletePlayer(int p) {
  Action remove = Do(Act::kDelete);
  remove.player = p;
  ModifyGame(remove);
}

// Game g at player p's prompt with `dice` left and `points` in hand,
// reached through the machine (the others scored earlier in the turn).
inline void AtPrompt(Game& g, int p, int dice, int points = 0) { g = PromptWith(g, p, dice, points); }

// Game g thrown from player p's prompt to `faces` (the dice in play).
inline void ThrownAt(Game& g, int p, const std::string& faces, int dice = 6, int points = 0) {
  g = ThrownTo(PromptWith(g, p, dice, points), faces);
}

class TurnTest : public GeneratedScreenTest {
 protected:
  TurnTest() : GeneratedScreenTest(ZORP_DATA_DIR) { ProgramSettings().sound = true; }

  // One player's dice set by hand, the marked locations scored.
  void ScoreByHand(const std::string& faces, const std::string& marks) {
    SetDiceKeys(faces);
    keys.Type(marks + "s").Type(" ");  // the key after the breakdown
  }
};

}  // namespace zorp::test
