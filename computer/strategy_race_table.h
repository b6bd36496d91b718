// The race table itself, computed when the game is built
// (tools/race_table.cpp writes it into the build as a source file).
#pragma once

#include "computer/strategy_race.h"

namespace zorp::strategy {

extern const float kRaceTable[kRaceEntries];

}  // namespace zorp::strategy
