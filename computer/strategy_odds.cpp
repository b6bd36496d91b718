// The odds of a throw, from the game's own scoring.
//
// Every multiset of up to six dice is laid out on the dice of a game value
// of its own, marked saved, and checked with SavedDiceScore; its points are
// the sum of TallyPoints over the tally the check fills, so the tables may
// be built in the middle of a turn. Then each multiset is looked at as a throw: the points of its
// scorable sub-multisets by size; throws with equal offers share a profile.
#include "computer/strategy_odds.h"

#include <algorithm>
#include <map>

#include "rules/rules.h"
#include "rules/scoring.h"

namespace zorp::strategy {

namespace {

constexpr uint32_t kPowers[7] = {0, 1, 7, 49, 343, 2401, 16807};

// Points of `marked` as the game scores it, -1 when it refuses the set.
int AskScoring(const Counts& marked) {
  Game g;
  int location = 1;
  for (int f = 1; f <= 6; ++f)
    for (int k = 0; k < marked[f]; ++k, ++location) {
      g.inPlay[location] = true;
      g.saved[location] = true;
      g.face[location] = static_cast<int16_t>(f);
    }
  TallyCounts tally{};
  if (!SavedDiceScore(g, tally)) return -1;
  return RollPoints(tally);
}

double Factorial(int n) { return n <= 1 ? 1.0 : n * Factorial(n - 1); }

double ChanceOf(const Counts& c) {
  const int n = DiceIn(c);
  double ways = Factorial(n);
  for (int f = 1; f <= 6; ++f) ways /= Factorial(c[f]);
  for (int i = 0; i < n; ++i) ways /= 6.0;
  return ways;
}

// Calls `visit` with every sub-multiset of `c` (the empty one included).
template <typename Visit>
void EachSubset(const Counts& c, Counts& part, int face, Visit&& visit) {
  if (face > 6) {
    visit(part);
    return;
  }
  for (int k = 0; k <= c[face]; ++k) {
    part[face] = static_cast<int8_t>(k);
    EachSubset(c, part, face + 1, visit);
  }
  part[face] = 0;
}

}  // namespace

uint32_t CodeOf(const Counts& c) {
  uint32_t code = 0;
  for (int f = 1; f <= 6; ++f) code += c[f] * kPowers[f];
  return code;
}

Counts CountsOfCode(uint32_t code) {
  Counts c{};
  for (int f = 1; f <= 6; ++f, code /= 7) c[f] = static_cast<int8_t>(code % 7);
  return c;
}

int DiceIn(const Counts& c) {
  int n = 0;
  for (int f = 1; f <= 6; ++f) n += c[f];
  return n;
}

Odds::Odds() {
  for (uint32_t code = 0; code < 7 * kPowers[6]; ++code)
    if (DiceIn(CountsOfCode(code)) <= 6) sets_.push_back(Set{code, -1, {-1, -1}, {}});
  PriceEverySet();
  std::vector<Offer> offers;
  for (Set& s : sets_) offers.push_back(OffersOf(s));
  Group(Offers::kBest, offers);
  Group(Offers::kEvery, offers);
  for (View& view : views_) LayOutBlocks(view);
  LayOutBand();
}

int Odds::IndexOf(uint32_t code) const {
  auto it = std::lower_bound(sets_.begin(), sets_.end(), code,
                             [](const Set& s, uint32_t c) { return s.code < c; });
  return it != sets_.end() && it->code == code ? static_cast<int>(it - sets_.begin()) : -1;
}

void Odds::PriceEverySet() {
  for (Set& s : sets_) s.points = static_cast<int16_t>(AskScoring(CountsOfCode(s.code)));
}

// Also notes the best sub-multiset of each size.
Odds::Offer Odds::OffersOf(Set& s) {
  const Counts thrown = CountsOfCode(s.code);
  Offer offer;
  std::array<int, 7> best{};
  Counts part{};
  EachSubset(thrown, part, 1, [&](const Counts& sub) {
    const int k = DiceIn(sub);
    const int points = sets_[IndexOf(CodeOf(sub))].points;
    if (k == 0 || points <= 0) return;
    offer[k].push_back(points);
    if (points > best[k]) best[k] = points, s.bestKeep[k] = CodeOf(sub);
  });
  for (auto& list : offer) {
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
  }
  return offer;
}

// Groups the throws of each dice count by what they offer, in a fixed order
// (the offers sorted), so every build gives the same tables. Options go by
// dice kept, then points.
void Odds::Group(Offers offers, const std::vector<Offer>& all) {
  View& view = views_[Index(offers)];
  for (int n = 1; n <= 6; ++n) {
    std::map<Offer, std::vector<size_t>> byOffer;
    for (size_t i = 0; i < sets_.size(); ++i) {
      if (DiceIn(CountsOfCode(sets_[i].code)) != n) continue;
      Offer offer = all[i];
      if (offers == Offers::kBest)
        for (auto& list : offer)
          if (list.size() > 1) list.erase(list.begin(), list.end() - 1);
      byOffer[offer].push_back(i);
    }
    for (auto& [offer, throws] : byOffer) {
      Profile p{0.0, static_cast<int32_t>(view.options.size()), 0};
      for (size_t i : throws) {
        p.chance += ChanceOf(CountsOfCode(sets_[i].code));
        sets_[i].profile[Index(offers)] = static_cast<int16_t>(view.profiles[n].size());
      }
      for (int k = 1; k <= n; ++k)
        for (int points : offer[k]) {
          view.options.push_back(Option{static_cast<int8_t>(k), static_cast<int8_t>(k == n ? 6 : n - k),
                                        static_cast<int16_t>(points / kUnit)});
          ++p.numOptions;
        }
      if (offers == Offers::kBest) NoteStatistics(n, offer, p.chance);
      view.profiles[n].push_back(p);
    }
  }
}

void Odds::NoteStatistics(int n, const Offer& offer, double chance) {
  int best = 0;
  for (int k = 1; k <= n; ++k)
    if (!offer[k].empty()) best = std::max(best, offer[k].back());
  if (best == 0) zorp_[n] += chance;
  meanBest_[n] += chance * best;
}

void Odds::LayOutBlocks(View& view) {
  for (int n = 1; n <= 6; ++n) {
    std::map<int, ProfileBlock> byCount;
    for (const Profile& p : view.profiles[n]) {
      if (p.numOptions == 0) continue;
      ProfileBlock& block = byCount[p.numOptions];
      block.count = p.numOptions;
      block.chances.push_back(p.chance);
      for (int k = 0; k < p.numOptions; ++k) {
        const Option& o = view.options[p.firstOption + k];
        block.offsets.push_back(o.gain * kRowStride + o.left);
      }
    }
    for (auto& [count, block] : byCount) view.blocks[n].push_back(std::move(block));
  }
}

void Odds::LayOutBand() {
  std::array<ProfileBlock, 3> byCount;
  for (const Profile& p : Profiles(6)) {
    const Option* partial = nullptr;
    const Option* six = nullptr;
    for (const Option& o : OptionsOf(p)) {
      if (o.left == 6) six = &o;
      if (o.left < 6 && (!partial || o.gain > partial->gain)) partial = &o;
    }
    ProfileBlock& block = byCount[(partial ? 1 : 0) + (six ? 1 : 0)];
    if (&block == &byCount[0]) continue;  // a ZORP!
    block.chances.push_back(p.chance);
    for (const Option* o : {partial, six})
      if (o) block.offsets.push_back(o->gain * kRowStride + o->left);
  }
  for (int count = 1; count <= 2; ++count) {
    byCount[count].count = count;
    band_.push_back(std::move(byCount[count]));
  }
}

std::span<const Profile> Odds::Profiles(int dice, Offers offers) const { return views_[Index(offers)].profiles[dice]; }

std::span<const Option> Odds::OptionsOf(const Profile& p, Offers offers) const {
  return std::span<const Option>(views_[Index(offers)].options).subspan(p.firstOption, p.numOptions);
}

int Odds::ProfileOf(const Counts& thrown, Offers offers) const {
  return sets_[IndexOf(CodeOf(thrown))].profile[Index(offers)];
}

Counts Odds::Keep(const Counts& thrown, const Option& option) const {
  Counts found{};
  Counts part{};
  EachSubset(thrown, part, 1, [&](const Counts& sub) {
    if (DiceIn(found) == 0 && DiceIn(sub) == option.kept && PointsOf(sub) == option.gain * kUnit) found = sub;
  });
  return found;
}

Counts Odds::BestKeep(const Counts& thrown, int kept) const {
  return CountsOfCode(sets_[IndexOf(CodeOf(thrown))].bestKeep[kept]);
}

int Odds::PointsOf(const Counts& marked) const { return sets_[IndexOf(CodeOf(marked))].points; }

size_t Odds::Bytes() const {
  size_t bytes = sets_.size() * sizeof(Set) + band_.size() * sizeof(ProfileBlock);
  auto blockBytes = [](const ProfileBlock& b) {
    return b.chances.size() * sizeof(double) + b.offsets.size() * sizeof(int32_t);
  };
  for (const View& view : views_) {
    bytes += view.options.size() * sizeof(Option);
    for (int n = 1; n <= 6; ++n) {
      bytes += view.profiles[n].size() * sizeof(Profile);
      for (const ProfileBlock& b : view.blocks[n]) bytes += blockBytes(b);
    }
  }
  for (const ProfileBlock& b : band_) bytes += blockBytes(b);
  return bytes;
}

const Odds& TheOdds() {
  static const Odds odds;
  return odds;
}

}  // namespace zorp::strategy
