// What a throw can be worth, for the computer player. Every set of one to
// six dice is put to the game's own saved-dice check (SavedDiceScore) and
// priced with its points (RollPoints), once; nothing here knows a points
// value of its own.
//
// A throw of n dice is one of the multisets of n faces, each with its exact
// chance (n! / (c1! ... c6!) / 6^n). What a throw offers a player is the set
// of (dice kept, points) its scorable sub-multisets give; the state after
// the keep depends on nothing else. Throws that offer the same are grouped
// into one profile, so the turn programs sum over profiles instead of the
// 462 throws of six dice. Two views: every offer, and only the most points
// for each number of dice kept, which is all a plan needs whose values
// never fall as the turn score grows (more points with the same dice left
// is then never worse). Points are counted in units of 50, the step of
// every value the game scores.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace zorp::strategy {

constexpr int kUnit = 50;        // points in one unit of the turn programs
constexpr int kMaxGainUnits = 160;  // one scoring is worth 8,000 points at most

// How many dice show each face, index 1..6 (index 0 unused).
using Counts = std::array<int8_t, 7>;

// Keeping `kept` dice for `gain` units leaves `left` dice to throw: six
// fresh ones once all six have scored.
struct Option {
  int8_t kept;
  int8_t left;
  int16_t gain;
};

// Throws of `dice` dice that offer the same options, and their total chance.
struct Profile {
  double chance;
  int32_t firstOption;
  int32_t numOptions;  // 0: a ZORP!
};

// The turn programs keep a state's values in rows of eight, one row per
// turn score, indexed by dice; an option's successor is `gain` rows on.
constexpr int kRowStride = 8;

// The profiles of one dice count that offer `count` options, laid out for
// the turn programs' inner loop: offsets[i * count + k] is option k of
// profile i, as gain * kRowStride + left.
struct ProfileBlock {
  int count = 0;
  std::vector<double> chances;
  std::vector<int32_t> offsets;
};

enum class Offers {
  kBest,   // the most points for each number of dice kept
  kEvery,  // every (dice kept, points)
};

class Odds {
 public:
  Odds();  // asks the game's scoring about every set of dice (see the .cpp)

  std::span<const Profile> Profiles(int dice, Offers offers = Offers::kBest) const;
  std::span<const Option> OptionsOf(const Profile& p, Offers offers = Offers::kBest) const;
  // The scoring profiles of `dice` dice, by option count.
  std::span<const ProfileBlock> Blocks(int dice, Offers offers) const { return views_[Index(offers)].blocks[dice]; }
  // The same for six dice where every keep of one to five dice is banked
  // at a bank value that does not fall: only the keep of one to five that
  // gains most, and the keep of all six, can be best (either view).
  std::span<const ProfileBlock> BandBlocks() const { return band_; }
  // Index into Profiles(dice, offers) of the throw `thrown`.
  int ProfileOf(const Counts& thrown, Offers offers = Offers::kBest) const;
  // The faces of `thrown` that the option keeps (some set of them that is
  // worth the option's points), or of its best set of `kept` dice.
  Counts Keep(const Counts& thrown, const Option& option) const;
  Counts BestKeep(const Counts& thrown, int kept) const;
  // Points of the marked set, -1 when the saved-dice check refuses it.
  int PointsOf(const Counts& marked) const;
  double ZorpChance(int dice) const { return zorp_[dice]; }
  // Expected most points a throw of `dice` dice offers (0 for a ZORP!).
  double MeanBestPoints(int dice) const { return meanBest_[dice]; }
  size_t Bytes() const;

 private:
  // A throw's offers: for each number of dice kept, the points each of its
  // scorable sub-multisets of that size gives (each value once, sorted).
  using Offer = std::array<std::vector<int>, 7>;
  struct Set {
    uint32_t code;                     // base-7 counts, the sort key
    int16_t points;                    // -1: not scorable
    std::array<int16_t, 2> profile;    // as a throw: its profile in each view
    std::array<uint32_t, 7> bestKeep;  // as a throw: code of the best k dice
  };
  struct View {
    std::array<std::vector<Profile>, 7> profiles;
    std::vector<Option> options;
    std::array<std::vector<ProfileBlock>, 7> blocks;
  };
  static int Index(Offers offers) { return offers == Offers::kBest ? 0 : 1; }
  int IndexOf(uint32_t code) const;
  void PriceEverySet();
  Offer OffersOf(Set& s);
  void Group(Offers offers, const std::vector<Offer>& all);
  void NoteStatistics(int n, const Offer& offer, double chance);
  void LayOutBlocks(View& view);
  void LayOutBand();

  std::vector<Set> sets_;  // every multiset of 0..6 dice, by code
  std::array<View, 2> views_;
  std::vector<ProfileBlock> band_;
  std::array<double, 7> zorp_{}, meanBest_{};
};

uint32_t CodeOf(const Counts& c);
Counts CountsOfCode(uint32_t code);
int DiceIn(const Counts& c);

// Built on first use (a few milliseconds); the game's dice and tally are
// left as they were.
const Odds& TheOdds();

}  // namespace zorp::strategy
