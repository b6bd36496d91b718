// The coach: what each choice of the decision in play is worth, in the
// computer's own measures (strategy.h's Worth), and what each player's
// choices have given away against the best play so far.
//
// In the selection it weighs every keep the thrown dice offer (each set of
// dice kept and points, once) and the player's own marks; at the throw
// prompt, throwing and banking. Choices are ranked by the measure the
// computer plays by: points, or the chance to win where it plays to win.
// The computer's own choice always comes first, so a tie shows the one it
// picks. What a choice gave away is the best choice's worth less its own in
// that measure (points or chance, kept apart), never below 0.
//
// Everything here reads a Game and changes nothing.
#pragma once

#include <string>
#include <vector>

#include "rules/game.h"
#include "computer/strategy.h"

namespace zorp::coach {

// One choice and its worth.
struct Choice {
  std::string what;  // "keep 1 5 5 5", "throw", "bank", "yours: keep 1"
  strategy::Worth worth;
};

struct Advice {
  std::vector<Choice> choices;  // best first
  std::string note;             // a choice the rules refuse, and why
};

constexpr int kMostKeepsShown = 3;

// The selection of game `g` (dice thrown, marks being set): up to three
// keeps, best first, then the marks set, when any (with `marks`), or why
// the check refuses them.
Advice AtSelection(const Game& g, bool marks = true);

// The throw prompt of game `g`: throwing, then banking, ranked; or banking's
// refusal.
Advice AtPrompt(const Game& g);

// The window's lines for the advice: choice, points and, where ranked by
// it, the chance to win.
std::vector<std::string> AdviceLines(const Advice& advice);

// What the choice now being made in game `g` gives away: the marks set in
// its selection, scored; or at its prompt, banking or throwing (where the
// rules let the player bank). A decision that counts has `choices` 1.
GivenAway ScoringGivesAway(const Game& g);
GivenAway PromptGivesAway(const Game& g, bool banks);

// One line per player in the game: what his choices have given away.
std::vector<std::string> GivenAwayLines(const Game& g);

// The whole window: the advice for the decision in play (none elsewhere),
// a blank line, the given-away lines; at most eleven lines.
enum class Moment { kOther, kPrompt, kSelection };
std::vector<std::string> WindowLines(const Game& g, Moment moment, bool marks = true);

// A whole number with a comma between every three digits ("-1,234").
std::string Thousands(double value);

}  // namespace zorp::coach
