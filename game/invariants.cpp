// The invariant checks and the checked key read.
#include "game/invariants.h"

#include <cstdio>
#include <cstdlib>

#include "game/playscreen.h"
#include "game/game.h"
#include "platform/platform.h"
#include "rules/invariants.h"

namespace zorp {

namespace {

// A broken rule is a fault in the game itself: give the terminal back, say
// which rule broke, and stop, as a failed assertion does.
void AssertInvariants() {
#ifdef ZORP_CHECK_INVARIANTS
  const std::string why = InvariantViolation();
  if (why.empty()) return;
  if (Sys().display) Sys().display->Restore();
  std::fprintf(stderr, "zorp: game invariant broken: %s\n", why.c_str());
  std::abort();
#endif
}

}  // namespace

std::string InvariantViolation() {
  const Game* g = GameInPlay();
  return g ? Invariants(*g) : std::string();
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
