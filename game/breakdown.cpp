// The score breakdown display.
//
// The points come from the rules (RollPoints, TallyPoints) and nowhere
// else; this file only knows how each combination is written. Lines start
// on row 17 at column 18; at most three are ever needed, so the total on
// row 20 never covers one.
#include "game/breakdown.h"

#include "game/dice.h"
#include "game/invariants.h"
#include "game/numfmt.h"
#include "game/playscreen.h"
#include "rules/machine.h"
#include "rules/scoring.h"
#include "console/screen.h"
#include "kit/layer.h"

namespace zorp {

namespace {

// The breakdown patterns; "#" fields take (count or face, points) or points
// alone. The pair counters 4-6 have no line.
struct LinePattern {
  int counter;
  int value;  // 0: any value
  const char* pattern;
  bool leadingNumber;  // the value itself fills the first field
};
constexpr LinePattern kPatterns[] = {
    {kSingleOnes, 1, "# ONE  =============>  ### points", true},
    {kSingleOnes, 2, "# ONES =============>  ### points", true},
    {kSingleFives, 1, "# FIVE  ============>  ### points", true},
    {kSingleFives, 2, "# FIVES ============>  ### points", true},
    {kThreePairs, 0, "PAIRS ==============>  ### points", false},
    {kSmallStraight, 0, "SM. STRAIGHT =======> #### points", false},
    {kLargeStraight, 0, "LG. STRAIGHT =======> #### points", false},
    {kFirstTriple, 0, "THREE # 's =========> #### points", true},
    {kSecondTriple, 0, "THREE # 's =========> #### points", true},
    {kFourOfAKind, 0, "FOUR # 's ==========> #### points", true},
    {kFiveOfAKind, 0, "FIVE # 's ==========> #### points", true},
    {kSixOfAKind, 0, "SIX # 's ===========> #### points", true},
};

const LinePattern* FindPattern(int counter, int value) {
  for (const LinePattern& p : kPatterns)
    if (p.counter == counter && (p.value == 0 || p.value == value)) return &p;
  return nullptr;
}

// Writes the lines of the tally from row 17 down.
void WriteLines(const TallyCounts& tally) {
  int row = 17;
  for (int k = 1; k <= 13; ++k) {
    const std::string line = BreakdownLine(k, tally[k]);
    if (!line.empty()) PrintAt(row++, 18, line);
  }
}

// After the key: the scored dice go blank as they leave play; row 9 is
// cleared.
void BlankScoredDice(const Game& g) {
  for (int i = 1; i <= 6; ++i)
    if (g.inPlay[i] && g.saved[i]) BlankDie(i);
  ClearMarkerRow();
}

}  // namespace

void ClearMarkerRow() {
  SetColours(TheConsole().fg(), kBlue);
  PrintAt(kMarkerRow, 1, std::string(80, ' '));
}

std::string BreakdownLine(int counter, int value) {
  if (value == 0) return "";
  const LinePattern* p = FindPattern(counter, value);
  if (!p) return "";
  int points = TallyPoints(counter, value);
  return p->leadingNumber ? FormatUsing(p->pattern, {value, points})
                          : FormatUsing(p->pattern, {points});
}

void ShowBreakdown(const Game& g, Hand hand) {
  const TallyCounts tally = MarkedTally(g);
  const int player = g.currentPlayer;
  {
    Layer layer;
    SetColours(kWhite, kMagenta);
    WriteLines(tally);
    PrintAt(20, 18, FormatNumber("POINTS THIS ROLL ===> ####", RollPoints(tally)));
    ShowTurnStatus(g, player, g.diceRemaining);
    SetColours(kWhite, kBlue);
    PrintAt(24, 26, "press <any key> to continue");
    layer.Show();
    GameAnyKey(hand);
  }
  ShowTurnStatus(g, player, g.diceRemaining);
  BlankScoredDice(g);
}

}  // namespace zorp
