// The score breakdown: the accepted dice scored, one line per combination
// with its points and the roll's total, in the current-player box on a page
// of its own; after a key the play screen comes back unchanged, the scored
// dice go blank, and the SAVED markers disappear. It draws the game it is
// given and changes nothing: the machine has added the points as the
// breakdown began and takes the dice out of play as it closes.
#pragma once

#include <string>

#include "game/hand.h"
#include "rules/game.h"

namespace zorp {

// The breakdown of game g (at its breakdown step), closed by `hand`'s key.
void ShowBreakdown(const Game& g, Hand hand = Hand::Person());

// Row 9 (the SAVED marks) blank on blue, in the foreground colour last
// set, as the breakdown leaves it right after the turn status.
void ClearMarkerRow();

// The breakdown line of tally counter k holding v, or "" for none.
std::string BreakdownLine(int counter, int value);

}  // namespace zorp
