// A game taken up again at a prompt draws the play screen cell for cell,
// colours too, as the game that never stopped shows it there.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "console/console.h"
#include "game/game.h"
#include "platform/keys.h"
#include "rules/machine.h"
#include "rules/random.h"
#include "saves/savefile.h"
#include "turn_fixture.h"

namespace zorp::test {
namespace {

// The cells (row, column, the two attributes) where two pages differ.
std::string Differences(const Page& a, const Page& b) {
  std::string out;
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c)
      if (a.Char(r, c) != b.Char(r, c) || a.Attr(r, c) != b.Attr(r, c))
        out += std::to_string(r) + "," + std::to_string(c) + ":" + DumpAttrs(a, r, c, r, c) + "/" +
               DumpAttrs(b, r, c, r, c) + " ";
  return out;
}

// The dice set by hand (the dice-setting box drawn in the current-player
// box and gone again), two of them scored: the prompt that follows.
TEST_F(TurnTest, AGameTakenUpAtAPromptShowsItCellForCell) {
  Players({"ann", "bob"});
  SetDiceKeys("152346").Type("12s ");
  std::optional<Game> atPrompt;
  Page seen;
  Probe([&] {
    atPrompt = *GameInPlay();
    seen = Shown();
  });
  EXPECT_FALSE(Run([&] { PlayTheGame(); }));
  ASSERT_TRUE(atPrompt);
  ASSERT_EQ(atPrompt->step, Step::kPrompt);
  TheConsole() = Console();
  Page taken;
  Probe([&] { taken = Shown(); });
  EXPECT_FALSE(Run([&] { PlayGame(*atPrompt); }));
  EXPECT_EQ(Differences(seen, taken), "");
}

// A COMPUTER seat renamed by F9 in its selection plays the turn out as the
// computer, and so does the game saved and loaded at that moment; its name
// counts from its next prompt on, where a person is waited for.
TEST_F(TurnTest, ASeatRenamedInMidTurnPlaysItOutWithItsHandWhenTakenUp) {
  Players({"COMPUTER", "bob"});
  Action rename = Do(Act::kRename);
  rename.player = 1;
  rename.text = "  ann   ";
  Game g = Advance(game, Seed(SeedText(sys.clock.Local()))).game;
  g = Advance(Advance(g, SetFaces({0, 1, 5, 2, 3, 4, 6})).game, rename).game;
  ASSERT_EQ(g.step, Step::kSelection);
  const SaveParse loaded = ParseSave(SaveText(g));
  ASSERT_TRUE(loaded.game) << loaded.error;
  EXPECT_FALSE(Run([&] { PlayFrom(*loaded.game); }));  // no key until ann's prompt
  EXPECT_EQ(game.step, Step::kPrompt);
  EXPECT_EQ(game.currentPlayer, 1);
  EXPECT_GT(game.turnScore, 0);  // the computer scored the throw
  EXPECT_FALSE(game.computersTurn);
  EXPECT_EQ(Text(Shown(), 11, 35, 10), "Yo,   ann!");
}

}  // namespace
}  // namespace zorp::test
