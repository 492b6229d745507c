// Proofs that no way exists. The first, for rooms where she lies beyond anywhere he can be:
// his body's centre never enters stone or a trap and moves less than a cell a step, and it
// never rises more than a held jump above the highest place he has stood. The cells that
// allows, grown from the spawn, are a bound on every state he can reach; if none of them lets
// him touch her, no input gets there. The second adds how far a flight carries him.
#pragma once

#include "devtools/solver/level_sim.h"

namespace glimmer::solver {

// The cell a point of the room lies in (column from the left, row from the bottom).
int CellColumn(float x);
int CellRow(float y);

// Highest his centre can rise above where it stood, in units: a held jump, or the rise a
// landing under a low ceiling can leave in his speed. A little over, never under.
float RiseBound(const HeroTuning& tuning, float stepSeconds);

// True when no place he can reach lets him touch her: there is no way, whatever he does.
bool BeyondReach(const LevelSim& sim);

// A second proof, for rooms where the cells leave a way open: every step he stands on starts
// a flight that lands no farther than its bound allows (FlightBound), and only where he can
// stand, over a floor, beside no stone or trap. True when neither his spawn nor any place he
// can stand that those flights join to it starts a flight that can touch her.
bool NoFlightReachesHer(const LevelSim& sim);

}  // namespace glimmer::solver
