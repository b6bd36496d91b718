// The invariant checks and the checked key read.
#include "game/invariants.h"

#include <cstdio>
#include <cstdlib>

#include "game/breakdown.h"
#include "game/playscreen.h"
#include "game/state.h"
#include "platform/platform.h"

namespace zorp {

namespace {

int DiceFree() {
  int n = 0;
  for (int i = 1; i <= 6; ++i)
    if (G.inPlay[i] && !G.saved[i]) ++n;
  return n;
}

bool TallyZero() {
  for (int k = 1; k <= 13; ++k)
    if (G.tally[k] != 0) return false;
  return true;
}

// A broken rule is a fault in the game itself: give the terminal back, say
// which rule broke, and stop, as a failed assertion does.
void AssertInvariants() {
#ifndef NDEBUG
  const std::string why = InvariantViolation();
  if (why.empty()) return;
  if (Sys().display) Sys().display->Restore();
  std::fprintf(stderr, "zorp: game invariant broken: %s\n", why.c_str());
  std::abort();
#endif
}

}  // namespace

std::string InvariantViolation() {
  std::string why;
  if (G.diceRemaining != DiceFree())
    why += "dice remaining " + std::to_string(G.diceRemaining) + " but " +
           std::to_string(DiceFree()) + " dice in play and not saved; ";
  if (!ScoringUnderWay() && !TallyZero()) why += "tally not zero outside a scoring; ";
  if (G.turnScore < 0) why += "turn score " + std::to_string(G.turnScore) + " is negative; ";
  return why;
}

int GameKey(KeyAsk ask, Hand hand) {
  const ClickAreas topBar = PlayScreenKeys();
  AssertInvariants();
  int key = hand.Key(ask);
  AssertInvariants();
  return key;
}

void GameAnyKey(Hand hand) { GameKey(KeyAsk::kAnyKey, hand); }

}  // namespace zorp
