/*
 * Queue only stores events in pending_, and BeginFrame does the rest. It first settles the phases
 * left from the last frame, then feeds events to Apply oldest first, then works out movement and
 * copies the result to touches_. When Apply returns false, that event and those queued behind it
 * stay for the next frame, so their order holds.
 */
#include "engine/input/detail/touch_tracker.h"

#include <algorithm>

namespace engine {
namespace {

bool IsOver(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

}  // namespace

void TouchTracker::Queue(const InputEvent& event) {
    switch (event.kind) {
        case InputEvent::Kind::TouchDown:
        case InputEvent::Kind::TouchMove:
        case InputEvent::Kind::TouchUp:
        case InputEvent::Kind::TouchCancel:
        case InputEvent::Kind::FocusLost:
            pending_.push_back(event);
            break;
        default:
            break;
    }
}

void TouchTracker::BeginFrame(double now) {
    // This must come before the queue is drained: a waiting TouchDown of the same pointer then
    // finds no old entry, and the finger id is free again.
    std::erase_if(tracked_, [](const Tracked& t) { return IsOver(t.touch.phase); });
    for (Tracked& t : tracked_) {
        t.frameStart = t.touch.position;
        t.beganThisFrame = false;
        if (t.liftPending) {
            t.touch.phase = t.cancelPending ? TouchPhase::Canceled : TouchPhase::Ended;
            t.liftPending = false;
        } else {
            t.touch.phase = TouchPhase::Stationary;
        }
    }
    while (!pending_.empty() && Apply(pending_.front(), now)) pending_.pop_front();
    // Movement is measured after the events are applied, so several moves add up: x going 10, 15,
    // 30 in one frame gives a delta of 20. A finger that moves and comes back stays Stationary.
    for (Tracked& t : tracked_) {
        t.touch.deltaPosition = t.beganThisFrame ? Vector2{} : t.touch.position - t.frameStart;
        if (t.touch.phase == TouchPhase::Stationary && t.touch.position != t.frameStart) {
            t.touch.phase = TouchPhase::Moved;
        }
    }
    Publish();
}

bool TouchTracker::Apply(const InputEvent& event, double now) {
    using Kind = InputEvent::Kind;
    if (event.kind == Kind::FocusLost) {
        for (Tracked& t : tracked_) {
            // A touch that has already lifted keeps its own ending instead of turning into a
            // canceled one.
            if (!IsOver(t.touch.phase) && !t.liftPending) Lift(t, t.touch.position, true, now);
        }
        return true;
    }
    Tracked* t = Find(event.pointer);
    if (event.kind == Kind::TouchDown) {
        // The same finger is still shown this frame: the new touch starts in the next.
        if (t) return false;
        Tracked added;
        added.pointer = event.pointer;
        added.touch.fingerId = LowestFreeFingerId();
        added.touch.position = added.touch.rawPosition = added.frameStart = event.position;
        added.touch.phase = TouchPhase::Began;
        added.touch.tapCount = TapCountFor(event.position, now);
        added.beganThisFrame = true;
        tracked_.push_back(added);
        return true;
    }
    // Moves of a pointer that is not down (a hovering mouse) and anything after a lift are
    // nothing to track.
    if (!t || IsOver(t->touch.phase) || t->liftPending) return true;
    if (event.kind == Kind::TouchMove) {
        t->touch.position = event.position;
    } else if (event.kind == Kind::TouchUp) {
        Lift(*t, event.position, false, now);
    } else if (event.kind == Kind::TouchCancel) {
        Lift(*t, t->touch.position, true, now);
    }
    return true;
}

void TouchTracker::Lift(Tracked& t, Vector2 position, bool canceled, double now) {
    t.touch.position = position;
    if (t.beganThisFrame) {
        t.liftPending = true;
        t.cancelPending = canceled;
    } else {
        t.touch.phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    }
    // The tap is recorded when the lift is applied, even if Ended shows a frame later. A cancel
    // leaves the earlier tap in place.
    if (!canceled) {
        haveLastTap_ = true;
        lastTapPosition_ = position;
        lastTapTime_ = now;
        lastTapCount_ = t.touch.tapCount;
    }
}

TouchTracker::Tracked* TouchTracker::Find(PointerId pointer) {
    for (Tracked& t : tracked_) {
        if (t.pointer == pointer) return &t;
    }
    return nullptr;
}

int TouchTracker::LowestFreeFingerId() const {
    // The loop ends because tracked_ holds finitely many ids. With 0 and 2 taken it returns 1.
    for (int id = 0;; ++id) {
        bool taken = std::any_of(tracked_.begin(), tracked_.end(),
                                 [id](const Tracked& t) { return t.touch.fingerId == id; });
        if (!taken) return id;
    }
}

// A first tap lifted at 1.0 s makes a close touch at 1.2 s count 2, while one at 1.4 s counts 1.
// The distance runs from where the last touch lifted, not from where it began.
int TouchTracker::TapCountFor(Vector2 start, double now) const {
    if (haveLastTap_ && now - lastTapTime_ <= kMultiTapSeconds &&
        (start - lastTapPosition_).Length() <= kMultiTapPixels) {
        return lastTapCount_ + 1;
    }
    return 1;
}

void TouchTracker::Publish() {
    touches_.clear();
    for (const Tracked& t : tracked_) touches_.push_back(t.touch);
}

}  // namespace engine
