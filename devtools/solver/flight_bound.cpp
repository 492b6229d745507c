#include "devtools/solver/flight_bound.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "hero/player.h"

namespace glimmer::solver {
namespace {

// What float sums and the casts' halving search can add, in units: far more than they do.
constexpr double kSlack = 0.01;
// Steps after which a flight that has not come down far enough never will.
constexpr int kLongest = 100000;

double Clamp(double v, double lo, double hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

// A flight's bound built a step at a time from the most each speed can be on that step.
class Flight {
  public:
    Flight(double stepSeconds, double depth) : dt_(stepSeconds), depth_(depth) {}

    void Step(double up, double across) {
        // A descent cut short by a floor lands him on the next step, so a flight's last step
        // may end higher than its speed says, though never above where it began.
        points_.push_back({risen_ + std::max(0.0, up * dt_) + kSlack,
                           moved_ + across * dt_ + kCastHalfThin + kSlack});
        risen_ += up * dt_;
        moved_ += across * dt_;
    }

    // Falls on from the given speeds, the most each can be, until he is below the depth for
    // good; false when he never gets there.
    template <typename Run>
    bool Fall(double up, double across, double gravity, double slowest, double fastest, Run run) {
        for (int k = 0; k < kLongest; ++k) {
            if (up < 0 && risen_ + kSlack < -depth_) return true;
            across = run(across);
            up = Clamp(up - gravity, slowest, fastest);
            Step(up, across);
        }
        return false;
    }

    std::vector<FlightBound::Point> Points() && { return std::move(points_); }

  private:
    double dt_, depth_;
    double risen_ = 0, moved_ = 0;
    std::vector<FlightBound::Point> points_;
};

}  // namespace

std::optional<FlightBound> FlightBound::Of(const HeroTuning& t, float stepSeconds, float depth) {
    const double rise = t.speedLimitHigh.y, slowest = t.speedLimitLow.y;
    const double fastest = std::max(std::fabs(t.speedLimitLow.x), std::fabs(t.speedLimitHigh.x));
    const double accel = t.runAcceleration, braking = t.runBraking, gravity = t.gravity;
    // A run that slows by a negative step grows without a limit; a flight that never comes
    // down (no gravity, no fall speed) is found so by falling on for ever.
    if (!(stepSeconds > 0) || !(accel >= 0) || !(braking >= 0)) return std::nullopt;
    // The fastest he can run a step after running at most `was`: from rest the stick gives
    // the acceleration; moving, it adds that, or turning takes off the braking, which past
    // zero can leave up to the braking the other way.
    auto run = [&](double was) {
        return std::min(fastest, was == 0 ? accel : std::max(was + accel, braking));
    };
    // Landing keeps a step less than the fall speed he had, which is at most a jump's; on the
    // ground nothing changes it, and his spawn keeps none.
    const double kept = std::max(0.0, Clamp(rise - gravity, slowest, rise));

    FlightBound bound;
    bound.depth_ = depth;
    Flight jump(stepSeconds, depth);
    // The step he presses jump he still moves as he stood; the crouch then holds him still
    // and rises from rest at the jump's speed for as long as the longer of its lengths.
    jump.Step(kept, fastest);
    const int longest = std::max(t.heldJumpSteps, t.tappedJumpSteps);
    if (longest >= kLongest) return std::nullopt;
    double across = 0, up = 0;
    for (int frames = 1;; ++frames) {
        if (frames <= Player::kCrouchSteps) {
            across = up = 0;
        } else {
            across = run(across);
            up = rise;
        }
        jump.Step(up, across);
        if (frames > longest) break;
    }
    if (!jump.Fall(up, across, gravity, slowest, rise, run)) return std::nullopt;
    bound.jump_ = std::move(jump).Points();

    // Walking off an edge he may run at full speed from the first step; the step he still
    // stands and the step he leaves move at the speed he kept, and then he falls.
    Flight walk(stepSeconds, depth);
    walk.Step(kept, fastest);
    walk.Step(kept, fastest);
    if (!walk.Fall(kept, fastest, gravity, slowest, rise, run)) return std::nullopt;
    bound.walk_ = std::move(walk).Points();
    return bound;
}

float FlightBound::AcrossAt(float rise) const {
    // Deeper than the bound was built for, it says nothing.
    if (rise < -depth_) return std::numeric_limits<float>::infinity();
    double best = -1;
    for (const std::vector<Point>* flight : {&jump_, &walk_}) {
        for (const Point& p : *flight) {
            if (p.up >= rise) best = std::max(best, p.across);
        }
    }
    return static_cast<float>(best);
}

}  // namespace glimmer::solver
