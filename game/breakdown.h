// The score breakdown: the accepted dice scored, one line per combination
// with its points and the roll's total, in the current-player box on a page
// of its own; after a key the play screen comes back unchanged, the scored
// dice go blank and leave play, and the SAVED markers disappear.
#pragma once

#include <string>

#include "game/hand.h"

namespace zorp {

// Precondition: SavedDiceScore has just accepted the marks (the tally holds
// their combinations). Adds the points to the turn score before the key,
// which `hand` presses.
void ScoreSavedDice(int player, Hand hand = Hand::Person());

// True from the start of ScoreSavedDice until its tally has been cleared:
// the only time the tally may hold anything while the game waits.
bool ScoringUnderWay();

// The breakdown line of tally counter k holding v, or "" for none.
std::string BreakdownLine(int counter, int value);

}  // namespace zorp
