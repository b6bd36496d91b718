// The odds of a throw, from the game's own scoring.
//
// Every multiset of up to six dice is laid out on the dice of G, marked
// saved, and checked with CheckSavedDice; its points are the sum of
// TallyPoints over the tally the check fills. The dice, face counts and tally
// of G are put back afterwards, so the tables may be built in the middle of a
// turn. Then each multiset is looked at as a throw: for every number of dice
// kept, its best scorable sub-multiset; throws with equal offers share a
// profile.
#include "game/strategy_odds.h"

#include <algorithm>
#include <map>

#include "game/scoring.h"
#include "game/state.h"

namespace zorp::strategy {

namespace {

constexpr uint32_t kPowers[7] = {0, 1, 7, 49, 343, 2401, 16807};

// The dice part of G, kept aside while the scoring is asked.
struct DiceAside {
  DiceAside() : inPlay(G.inPlay), saved(G.saved), face(G.face), counts(G.faceCount), tally(G.tally) {}
  ~DiceAside() {
    G.inPlay = inPlay;
    G.saved = saved;
    G.face = face;
    G.faceCount = counts;
    G.tally = tally;
  }
  DiceAside(const DiceAside&) = delete;
  DiceAside& operator=(const DiceAside&) = delete;
  std::array<Flag, 7> inPlay, saved;
  std::array<int16_t, 7> face, counts;
  std::array<int16_t, 14> tally;
};

// Points of `marked` as the game scores it, -1 when it refuses the set.
int AskScoring(const Counts& marked) {
  int location = 1;
  G.inPlay.fill(kFalse);
  G.saved.fill(kFalse);
  for (int f = 1; f <= 6; ++f)
    for (int k = 0; k < marked[f]; ++k, ++location) {
      G.inPlay[location] = kTrue;
      G.saved[location] = kTrue;
      G.face[location] = static_cast<int16_t>(f);
    }
  ClearTally();
  if (CheckSavedDice() == kTrue) return -1;
  int points = 0;
  for (int k = 1; k <= 13; ++k) points += TallyPoints(k, G.tally[k]);
  ClearTally();
  return points;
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
    if (DiceIn(CountsOfCode(code)) <= 6) sets_.push_back(Set{code, -1, -1, {}});
  PriceEverySet();
  for (Set& s : sets_) FindBestKeeps(s);
  GroupProfiles();
  LayOutBlocks();
  LayOutBand();
}

int Odds::IndexOf(uint32_t code) const {
  auto it = std::lower_bound(sets_.begin(), sets_.end(), code,
                             [](const Set& s, uint32_t c) { return s.code < c; });
  return it != sets_.end() && it->code == code ? static_cast<int>(it - sets_.begin()) : -1;
}

void Odds::PriceEverySet() {
  DiceAside aside;
  for (Set& s : sets_) s.points = static_cast<int16_t>(AskScoring(CountsOfCode(s.code)));
}

void Odds::FindBestKeeps(Set& s) {
  const Counts thrown = CountsOfCode(s.code);
  std::array<int, 7> best{};
  Counts part{};
  EachSubset(thrown, part, 1, [&](const Counts& sub) {
    const int k = DiceIn(sub);
    const int points = sets_[IndexOf(CodeOf(sub))].points;
    if (k == 0 || points <= best[k]) return;
    best[k] = points;
    s.bestKeep[k] = CodeOf(sub);
  });
}

// Groups the throws of each dice count by what they offer, in a fixed order
// (the offers sorted), so every build gives the same tables.
void Odds::GroupProfiles() {
  for (int n = 1; n <= 6; ++n) {
    std::map<std::array<int, 7>, std::vector<Set*>> byOffer;
    for (Set& s : sets_) {
      const Counts c = CountsOfCode(s.code);
      if (DiceIn(c) != n) continue;
      std::array<int, 7> offer{};
      for (int k = 1; k <= n; ++k) offer[k] = s.bestKeep[k] ? sets_[IndexOf(s.bestKeep[k])].points : 0;
      byOffer[offer].push_back(&s);
    }
    for (auto& [offer, throws] : byOffer) {
      Profile p{0.0, static_cast<int32_t>(options_.size()), 0};
      for (Set* s : throws) {
        p.chance += ChanceOf(CountsOfCode(s->code));
        s->profile = static_cast<int16_t>(profiles_[n].size());
      }
      double best = 0;
      for (int k = 1; k <= n; ++k) {
        if (offer[k] <= 0) continue;
        options_.push_back(Option{static_cast<int8_t>(k), static_cast<int8_t>(k == n ? 6 : n - k),
                                  static_cast<int16_t>(offer[k] / kUnit)});
        ++p.numOptions;
        best = std::max<double>(best, offer[k]);
      }
      if (p.numOptions == 0) zorp_[n] += p.chance;
      if (n == 6 && offer[6] > 0) keepSix_ += p.chance;
      meanBest_[n] += p.chance * best;
      profiles_[n].push_back(p);
    }
  }
}

void Odds::LayOutBlocks() {
  for (int n = 1; n <= 6; ++n)
    for (int count = 1; count <= n; ++count) {
      ProfileBlock block;
      block.count = count;
      for (const Profile& p : profiles_[n]) {
        if (p.numOptions != count) continue;
        block.chances.push_back(p.chance);
        for (const Option& o : OptionsOf(p)) block.offsets.push_back(o.gain * kRowStride + o.left);
      }
      if (!block.chances.empty()) blocks_[n].push_back(std::move(block));
    }
}

void Odds::LayOutBand() {
  std::array<ProfileBlock, 3> byCount;
  for (const Profile& p : profiles_[6]) {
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

std::span<const Profile> Odds::Profiles(int dice) const { return profiles_[dice]; }

std::span<const Option> Odds::OptionsOf(const Profile& p) const {
  return std::span<const Option>(options_).subspan(p.firstOption, p.numOptions);
}

int Odds::ProfileOf(const Counts& thrown) const { return sets_[IndexOf(CodeOf(thrown))].profile; }

Counts Odds::BestKeep(const Counts& thrown, int kept) const {
  return CountsOfCode(sets_[IndexOf(CodeOf(thrown))].bestKeep[kept]);
}

int Odds::PointsOf(const Counts& marked) const { return sets_[IndexOf(CodeOf(marked))].points; }

size_t Odds::Bytes() const {
  size_t bytes = sets_.size() * sizeof(Set) + options_.size() * sizeof(Option);
  for (const auto& list : profiles_) bytes += list.size() * sizeof(Profile);
  for (const auto& list : blocks_)
    for (const ProfileBlock& b : list) bytes += b.chances.size() * sizeof(double) + b.offsets.size() * sizeof(int32_t);
  for (const ProfileBlock& b : band_) bytes += b.chances.size() * sizeof(double) + b.offsets.size() * sizeof(int32_t);
  return bytes;
}

const Odds& TheOdds() {
  static const Odds odds;
  return odds;
}

}  // namespace zorp::strategy
