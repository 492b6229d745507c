// Keeps the list of touches from touch events, advancing every touch's phase once per frame.
//
// Nothing a finger did between two frames is lost: a finger that touches down and lifts
// before the next frame shows as began in that frame and as ended in the one after, and an
// event that would need a second phase in one frame waits for the next.
#pragma once

#include <deque>
#include <span>
#include <vector>

#include "engine/input/input_event.h"
#include "engine/input/touch.h"

namespace engine {

class TouchTracker {
  public:
    // Quick repeated taps: the next touch starts this soon after the last lifted, this close.
    static constexpr double kMultiTapSeconds = 0.3;
    static constexpr float kMultiTapPixels = 40;

    // Touch and focus events; others are ignored. They take effect at the next BeginFrame.
    void Queue(const InputEvent& event);
    // Starts a frame at the given time in seconds: drops what ended in the last frame and
    // applies the queued events.
    void BeginFrame(double now);

    // In the order the fingers touched down.
    std::span<const Touch> touches() const { return touches_; }

  private:
    struct Tracked {
        PointerId pointer;
        Touch touch;
        Vector2 frameStart;  // position at the start of this frame
        bool beganThisFrame = false;
        bool liftPending = false;  // lifted in the frame it began: ends in the next
        bool cancelPending = false;
    };

    // False when the event must wait for the next frame.
    bool Apply(const InputEvent& event, double now);
    void Lift(Tracked& tracked, Vector2 position, bool canceled, double now);
    Tracked* Find(PointerId pointer);
    int LowestFreeFingerId() const;
    int TapCountFor(Vector2 start, double now) const;
    void Publish();

    std::vector<Tracked> tracked_;
    std::vector<Touch> touches_;
    std::deque<InputEvent> pending_;
    // The last touch that lifted (not canceled): where and when, and its tap count.
    bool haveLastTap_ = false;
    Vector2 lastTapPosition_;
    double lastTapTime_ = 0;
    int lastTapCount_ = 0;
};

}  // namespace engine
