// The coach's choices come from the computer's own odds (every keep a
// throw offers, strategy_odds.h) and its worths (strategy.h); the rules say
// whether marks score and whether a player may bank. Keeps are laid on the
// dice as the computer marks them: each face on its first free location.
#include "computer/coach.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "rules/rules.h"
#include "rules/scoring.h"
#include "computer/strategy_odds.h"

namespace zorp::coach {

namespace {

using strategy::Counts;
using strategy::FacesInPlay;
using strategy::Worth;

constexpr int kChoiceWidth = 24;  // the choice's column, before its points
// WindowLines cuts the whole window to this many lines; kWidestLine only decides whether a
// player's two given-away phrases share one line.
constexpr size_t kMostLines = 11;
constexpr size_t kWidestLine = 75;

// Tallies by face value, so c[5] is the number of chosen fives; a face outside 1 to 6, such as the
// 0 of a die out of play, is left out.
Counts CountsOf(const std::array<int16_t, 7>& faces, const std::array<bool, 7>& which) {
  Counts c{};
  for (int i = 1; i <= 6; ++i)
    if (which[i] && faces[i] >= 1 && faces[i] <= 6) ++c[faces[i]];
  return c;
}

// The locations a keep takes: each of its faces on the first free die showing it.
std::array<bool, 7> Lay(const std::array<int16_t, 7>& faces, Counts keep) {
  std::array<bool, 7> marks{};
  // `keep` is a copy, so counting it down here leaves the caller's alone. Faces 5 1 5 5 with two
  // fives to keep mark locations 1 and 3.
  for (int i = 1; i <= 6; ++i)
    if (faces[i] >= 1 && faces[i] <= 6 && keep[faces[i]] > 0) marks[i] = true, --keep[faces[i]];
  return marks;
}

std::string KeepText(const std::array<int16_t, 7>& faces, const std::array<bool, 7>& marks) {
  std::string text = "keep";
  for (int i = 1; i <= 6; ++i)
    if (marks[i]) text += " " + std::to_string(faces[i]);
  return text;
}

// Two worths compare meaningfully only when both carry the same byChance, as worths drawn from one
// situation do.
double Measure(const Worth& w) { return w.byChance ? w.chance : w.points; }
double Other(const Worth& w) { return w.byChance ? w.points : w.chance; }

bool Better(const Choice& a, const Choice& b) {
  if (Measure(a.worth) != Measure(b.worth)) return Measure(a.worth) > Measure(b.worth);
  return Other(a.worth) > Other(b.worth);
}

std::string Padded(std::string text, size_t width) {
  // Only lengthens, never cuts. The longest choice, "yours: keep" with six faces, takes 23
  // characters and so still leaves a space in a column of 24.
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

// Keeping every die thrown brings back all six: 4 thrown and 4 kept gives 6, while 4 thrown and 1
// kept gives 3.
int LeftAfter(int dice, int kept) { return dice == kept ? 6 : dice - kept; }

// The player's own marks as a keep: false when none is marked, or when
// the check refuses them (`yours` then names them, unvalued).
bool YourKeep(const Game& g, const strategy::Situation& s, Choice& yours) {
  std::array<bool, 7> marks{};
  int dice = 0, kept = 0;
  for (int i = 1; i <= 6; ++i) {
    marks[i] = g.inPlay[i] && g.saved[i];
    dice += g.inPlay[i] ? 1 : 0;
    kept += marks[i] ? 1 : 0;
  }
  // Leaves `yours.what` empty, which is how AtSelection tells no marks from refused marks; the
  // text must therefore be set after this test and before the scoring check.
  if (kept == 0) return false;
  yours.what = "yours: " + KeepText(FacesInPlay(g), marks);
  TallyCounts tally{};
  if (!SavedDiceScore(g, tally)) return false;
  yours.worth = strategy::KeepWorth(s, LeftAfter(dice, kept), RollPoints(tally));
  return true;
}

// The worth of the computer's own keep and of every other, best first.
std::vector<Choice> RankedKeeps(const Game& g, const strategy::Situation& s) {
  const std::array<int16_t, 7> faces = FacesInPlay(g);
  std::array<bool, 7> inPlay{};
  for (int i = 1; i <= 6; ++i) inPlay[i] = faces[i] != 0;
  const Counts thrown = CountsOf(faces, inPlay);
  const int dice = strategy::DiceIn(thrown);
  const strategy::Odds& odds = strategy::TheOdds();
  const Counts mine = CountsOf(faces, strategy::DiceToMark(s, faces));
  std::vector<Choice> keeps;
  // With no dice in play, or no keep the computer would mark, the list stays empty, and callers
  // must test for that before taking its front.
  if (dice == 0 || strategy::DiceIn(mine) == 0) return keeps;
  auto worth = [&](const Counts& keep) {
    return strategy::KeepWorth(s, LeftAfter(dice, strategy::DiceIn(keep)), odds.PointsOf(keep));
  };
  // The computer's keep goes in first and stays out of the sort below, so it leads even when
  // another keep measures the same.
  keeps.push_back({KeepText(faces, Lay(faces, mine)), worth(mine)});
  // Asks for every keep, whatever the plan; DiceToMark itself looks through the shorter kBest list
  // unless it plays the race plan.
  const auto offers = strategy::Offers::kEvery;
  const strategy::Profile& p = odds.Profiles(dice, offers)[odds.ProfileOf(thrown, offers)];
  for (const strategy::Option& o : odds.OptionsOf(p, offers)) {
    const Counts keep = odds.Keep(thrown, o);
    if (keep != mine) keeps.push_back({KeepText(faces, Lay(faces, keep)), worth(keep)});
  }
  // Stable, so keeps equal in both measures stay in the order the odds list them.
  std::stable_sort(keeps.begin() + 1, keeps.end(), Better);
  return keeps;
}

// Why the player may not bank now, as the rules tell it.
std::string BankRefusal(const Game& g) {
  switch (WhyNoBank(g)) {
    case NoBank::kFirstThrow: return "bank: not allowed on the first throw";
    case NoBank::kFreshDice: return "bank: not allowed with six fresh dice";
    case NoBank::kOffTheBoard: return "bank: not allowed below 1,000 off the board";
    case NoBank::kAllowed: break;
  }
  return "";
}

std::string Percent(double chance) {
  char text[16];
  // One decimal: 0.1234 becomes "12.3%", and a certain win "100.0%", the six characters
  // AdviceLines reserves.
  std::snprintf(text, sizeof text, "%.1f%%", 100 * chance);
  return text;
}

double Cost(const Worth& best, const Worth& taken) { return std::max(0.0, Measure(best) - Measure(taken)); }

GivenAway OneChoice(const Worth& best, const Worth& taken) {
  GivenAway given;
  given.choices = 1;
  (best.byChance ? given.chance : given.points) = Cost(best, taken);
  return given;
}

}  // namespace

std::string Thousands(double value) {
  const long long n = std::llround(value);
  const std::string digits = std::to_string(n < 0 ? -n : n);
  std::string out = n < 0 ? "-" : "";
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits still to come are a multiple of three: 1234 gets one before
    // the 2. Testing i > 0 keeps 123 from starting with a comma.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

Advice AtSelection(const Game& g, bool marks) {
  const strategy::Situation s = strategy::SituationOf(g, g.currentPlayer);
  Advice advice;
  advice.choices = RankedKeeps(g, s);
  // Trimmed before the player's marks are added, so these show however low they rank; the advice
  // has at most four choices.
  if (advice.choices.size() > kMostKeepsShown) advice.choices.resize(kMostKeepsShown);
  Choice yours;
  if (!marks) return advice;
  if (YourKeep(g, s, yours))
    advice.choices.push_back(yours);
  else if (!yours.what.empty())
    advice.note = Padded(yours.what, kChoiceWidth) + "not scorable";
  return advice;
}

Advice AtPrompt(const Game& g) {
  const int p = g.currentPlayer;
  const strategy::Situation s = strategy::SituationOf(g, p);
  Advice advice;
  const Choice toss{"throw", strategy::ThrowWorth(s)};
  // A forced throw leaves a single choice, with the reason in the note; code that wants both
  // choices must rule this case out first.
  if (MustThrow(g, p)) {
    advice.choices = {toss};
    advice.note = BankRefusal(g);
    return advice;
  }
  const Choice bank{"bank", strategy::BankWorth(s)};
  // The order follows the computer's actual decision rather than a comparison of the two worths,
  // so the first entry is what it would do even on a tie.
  advice.choices = strategy::ShouldThrow(s) ? std::vector<Choice>{toss, bank} : std::vector<Choice>{bank, toss};
  return advice;
}

std::vector<std::string> AdviceLines(const Advice& advice) {
  std::vector<std::string> lines;
  for (const Choice& c : advice.choices) {
    char points[32];
    std::snprintf(points, sizeof points, "%7s points", Thousands(c.worth.points).c_str());
    std::string line = Padded(c.what, kChoiceWidth) + points;
    if (c.worth.byChance) {
      char chance[32];
      std::snprintf(chance, sizeof chance, "  %6s to win", Percent(c.worth.chance).c_str());
      line += chance;
    }
    lines.push_back(line);
  }
  if (!advice.note.empty()) lines.push_back(advice.note);
  return lines;
}

GivenAway ScoringGivesAway(const Game& g) {
  const strategy::Situation s = strategy::SituationOf(g, g.currentPlayer);
  Choice yours;
  const std::vector<Choice> keeps = RankedKeeps(g, s);
  // An empty result means the decision does not count: there is no keep to compare with, or the
  // marks are missing or do not score.
  if (keeps.empty() || !YourKeep(g, s, yours)) return {};
  return OneChoice(keeps.front().worth, yours.worth);
}

GivenAway PromptGivesAway(const Game& g, bool banks) {
  // Must come before the lookup below: when the throw is forced, AtPrompt gives one choice, and
  // index 1 would be out of range.
  if (MustThrow(g, g.currentPlayer)) return {};
  const Advice advice = AtPrompt(g);
  // The choice is found by its text, so these words must match those AtPrompt uses. Taking the
  // first choice costs 0.
  const Choice& taken = advice.choices[advice.choices[0].what == (banks ? "bank" : "throw") ? 0 : 1];
  return OneChoice(advice.choices.front().worth, taken.worth);
}

std::vector<std::string> GivenAwayLines(const Game& g) {
  std::vector<std::string> lines;
  for (int p = 1; p <= g.numPlayers && p <= 6; ++p) {
    if (!PlayerPresent(g, p)) continue;
    const GivenAway& given = g.givenAway[p];
    std::string line = TrimmedName(g, p) + " gave away " + Thousands(given.points) + " points in " +
                       std::to_string(given.choices) + (given.choices == 1 ? " choice" : " choices");
    if (given.chance <= 0) {
      lines.push_back(line);
      continue;
    }
    const std::string chance = "and " + Percent(given.chance) + " of the chance to win";
    // The extra 1 is the joining space. "and 12.3% of the chance to win" has 30 characters, so it
    // joins a line of up to 44; after a longer one it gets its own indented line.
    if (line.size() + 1 + chance.size() <= kWidestLine) {
      lines.push_back(line + " " + chance);
      continue;
    }
    lines.push_back(line);
    lines.push_back("  " + chance);
  }
  return lines;
}

std::vector<std::string> WindowLines(const Game& g, Moment moment, bool marks) {
  std::vector<std::string> lines;
  if (moment == Moment::kSelection) lines = AdviceLines(AtSelection(g, marks));
  if (moment == Moment::kPrompt) lines = AdviceLines(AtPrompt(g));
  const std::vector<std::string> tally = GivenAwayLines(g);
  // The blank line is dropped before any text is: 4 advice lines and 6 tally lines fit with it
  // (11), but 4 and 7 only without it.
  if (!lines.empty() && lines.size() + 1 + tally.size() <= kMostLines) lines.push_back("");
  lines.insert(lines.end(), tally.begin(), tally.end());
  // Cuts from the end, so the advice survives and the last players' tally lines go first.
  if (lines.size() > kMostLines) lines.resize(kMostLines);
  return lines;
}

}  // namespace zorp::coach
