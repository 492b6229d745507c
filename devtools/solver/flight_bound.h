// How far one flight carries the hero, worked out from his tuning by his motion code's rules:
// from the start of a step on which he stands (or spawns) to the next such step, the farthest
// across and the highest up his centre can get. A bound, a little over and never under, for
// proving that no jump or fall gets him somewhere.
#pragma once

#include <optional>
#include <vector>

#include "hero/hero_tuning.h"

namespace glimmer::solver {

// Half the thickness of the thin boxes his motion code casts: a cast may leave him up to this
// much nearer to stone than his speed says.
inline constexpr float kCastHalfThin = 0.05f;

class FlightBound {
  public:
    // The bound for flights down to depth units below where they start; none when nothing
    // brings him down that far (no gravity, say) or his run could grow without end.
    static std::optional<FlightBound> Of(const HeroTuning& tuning, float stepSeconds, float depth);

    // The farthest across his centre can be, either way, from where it was when he stood,
    // while it is at least rise above where it was then (a rise below 0 is a drop); below 0
    // when it never gets that high.
    float AcrossAt(float rise) const;

    // One step of a flight: the highest his centre can have risen by its end and the farthest
    // across it can have moved, both since he stood.
    struct Point {
        double up = 0;
        double across = 0;
    };

  private:
    float depth_ = 0;
    // A jump, and a walk off an edge (or a landing that does not hold).
    std::vector<Point> jump_, walk_;
};

}  // namespace glimmer::solver
