// Dice selection: after every throw that holds a scoring die the player
// marks dice SAVED by their location numbers and asks for them to be
// scored; the marked set is accepted only when every marked die counts in
// some combination. Also the dice-setting mode (Insert), in which the player
// types the faces of the dice in play.
#pragma once

#include <array>
#include <cstdint>

#include "game/hand.h"
#include "rules/game.h"

namespace zorp {

// Row 9, under a saved die's frame, bright white on magenta.
constexpr const char* kSavedMarker = "\xB3 SAVED \xB3";
constexpr const char* kNotScorable = "SAVED dice were not scorable!";  // an error box

// One selection dialogue on `shown` (the selection as drawn), its keys
// pressed by `hand`; returns when the player asks for scoring (S, s or
// Ctrl+S), without checking the marks, `shown` holding them.
void SelectDice(Game& shown, Hand hand = Hand::Person());
// The SAVED marks of g's dice in play (a die scored earlier keeps its old
// mark, which the rules do not take).
std::array<bool, 7> MarksInPlay(const Game& g);
// Marks every die in play that is not saved yet / unmarks every saved one.
void SaveAllDice(Game& shown);
void ClearSavedDice(Game& shown);
// SelectDice and the saved-dice check from selection g until the marked
// set is scorable; gives the game the machine scored it to (its breakdown).
Game SelectionLoop(const Game& g, Hand hand = Hand::Person());
// The dice-setting mode: asks the face of every die of g in play, in order
// and round again, until Ctrl+Q; gives the faces chosen, for the machine.
std::array<int16_t, 7> SetDice(const Game& g);

}  // namespace zorp
