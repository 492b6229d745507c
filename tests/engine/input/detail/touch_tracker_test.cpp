/*
 * Drives TouchTracker with numbered fingers on a clock the test owns. Events pile up through
 * Queue, and BeginFrame turns them into a list of touches with one phase each for that frame. When
 * one finger does more than a single phase can show, moves merge, but a lift after a touch-down,
 * or a touch-down after a lift, waits for the next frame so that no phase is lost. The tests also
 * cover finger ids, tap counts and canceling.
 */
#include "engine/input/detail/touch_tracker.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::InputEvent;
using engine::PointerId;
using engine::TouchPhase;
using engine::TouchTracker;
using engine::Vector2;
using Kind = InputEvent::Kind;

class TouchTrackerTest : public ::testing::Test {
  protected:
    // The first part is the same for every finger, so n alone tells them apart.
    static PointerId Finger(int n) { return {7, n}; }
    // Only queues the event; touches() shows it after the next Frame().
    void Send(Kind kind, int n, Vector2 at = {}) {
        tracker.Queue(InputEvent::OfTouch(kind, Finger(n), at));
    }
    void Down(int n, Vector2 at) { Send(Kind::TouchDown, n, at); }
    void Move(int n, Vector2 to) { Send(Kind::TouchMove, n, to); }
    void Up(int n, Vector2 at) { Send(Kind::TouchUp, n, at); }
    void Cancel(int n) { Send(Kind::TouchCancel, n); }
    // Moves the clock before the tracker reads it. A large value stands for a pause between taps.
    void Frame(double seconds = 1.0 / 60) {
        now += seconds;
        tracker.BeginFrame(now);
    }
    std::vector<TouchPhase> Phases() const {
        std::vector<TouchPhase> phases;
        for (const auto& t : tracker.touches()) phases.push_back(t.phase);
        return phases;
    }

    TouchTracker tracker;
    double now = 0;
};

TEST_F(TouchTrackerTest, PhasesAdvanceOncePerFrame) {
    Down(1, {100, 100});
    Frame();
    EXPECT_EQ(Phases(), std::vector{TouchPhase::Began});
    Frame();
    EXPECT_EQ(Phases(), std::vector{TouchPhase::Stationary});
    Move(1, {110, 100});
    // Two moves before one frame merge: the position is the last one, and the delta covers the
    // whole frame, 120 - 100 = 20 and 90 - 100 = -10. The raw position stays where the finger
    // first went down.
    Move(1, {120, 90});
    Frame();
    ASSERT_EQ(Phases(), std::vector{TouchPhase::Moved});
    EXPECT_EQ(tracker.touches()[0].position, (Vector2{120, 90}));
    EXPECT_EQ(tracker.touches()[0].deltaPosition, (Vector2{20, -10}));
    EXPECT_EQ(tracker.touches()[0].rawPosition, (Vector2{100, 100}));
    Move(1, {120, 90});  // reported, but no movement
    Frame();
    EXPECT_EQ(Phases(), std::vector{TouchPhase::Stationary});
    Up(1, {130, 90});
    Frame();
    ASSERT_EQ(Phases(), std::vector{TouchPhase::Ended});
    EXPECT_EQ(tracker.touches()[0].position, (Vector2{130, 90}));
    EXPECT_EQ(tracker.touches()[0].rawPosition, (Vector2{100, 100}));
    // An ended touch is listed for one frame, so the game can see the lift, and is then gone.
    Frame();
    EXPECT_TRUE(tracker.touches().empty());
}

TEST_F(TouchTrackerTest, ATapBetweenTwoFramesShowsAsBeganThenEnded) {
    Down(1, {300, 400});
    Up(1, {300, 400});
    Frame();
    EXPECT_EQ(Phases(), std::vector{TouchPhase::Began});
    // Nothing new is queued here; this frame delivers the lift that was held back from the last
    // one.
    Frame();
    EXPECT_EQ(Phases(), std::vector{TouchPhase::Ended});
    Frame();
    EXPECT_TRUE(tracker.touches().empty());
}

TEST_F(TouchTrackerTest, AFingerDownAgainBeforeTheFrameEndsItsOldTouchFirst) {
    Down(1, {100, 100});
    Frame();
    Up(1, {100, 100});
    Down(1, {500, 500});
    // Both the new touch-down and this move wait behind the lift. They arrive together a frame
    // later, so the touch begins already moved, at 520, with its raw position at 500.
    Move(1, {520, 500});
    Frame();
    ASSERT_EQ(Phases(), std::vector{TouchPhase::Ended});
    EXPECT_EQ(tracker.touches()[0].rawPosition, (Vector2{100, 100}));
    Frame();
    ASSERT_EQ(Phases(), std::vector{TouchPhase::Began});
    EXPECT_EQ(tracker.touches()[0].rawPosition, (Vector2{500, 500}));
    EXPECT_EQ(tracker.touches()[0].position, (Vector2{520, 500}));
}

TEST_F(TouchTrackerTest, FingerIdsAreTheLowestFreeAndTheListKeepsTouchDownOrder) {
    Down(10, {1, 1});
    Down(20, {2, 2});
    Frame();
    Up(10, {1, 1});
    Frame();
    // The frame before shows finger 10 as ended, and this one drops it. Its id 0 is free again, so
    // finger 30 takes 0 although it comes last in the list.
    Frame();
    Down(30, {3, 3});
    Frame();
    auto touches = tracker.touches();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].rawPosition, (Vector2{2, 2}));
    EXPECT_EQ(touches[0].fingerId, 1);
    EXPECT_EQ(touches[1].rawPosition, (Vector2{3, 3}));
    EXPECT_EQ(touches[1].fingerId, 0);
}

TEST_F(TouchTrackerTest, QuickTapsAtTheSamePlaceCountUp) {
    struct Case {
        double pause;
        float offset;
        int tapCount;
    };
    // The pause is measured from the frame of the lift, and the next touch-down shows one 1/60 s
    // frame after it, so a pause of 0.1 is a gap of about 0.117 s. An offset of 30 still counts as
    // the same place, 100 does not.
    for (Case c : {Case{0.1, 0, 2}, Case{0.1, 30, 2}, Case{0.1, 100, 1}, Case{0.6, 0, 1}}) {
        SCOPED_TRACE(testing::Message() << "pause " << c.pause << " offset " << c.offset);
        TouchTracker fresh;
        // A new tracker forgets the taps of the case before, which would otherwise raise the
        // count. The clock simply runs on.
        tracker = fresh;
        Down(1, {500, 500});
        Frame();
        Up(1, {500, 500});
        Frame();
        Frame(c.pause);
        Down(1, {500 + c.offset, 500});
        Frame();
        ASSERT_EQ(tracker.touches().size(), 1u);
        EXPECT_EQ(tracker.touches()[0].tapCount, c.tapCount);
    }
}

TEST_F(TouchTrackerTest, ATripleTapCountsThreeAndACanceledTouchIsNoTap) {
    for (int tap = 1; tap <= 3; ++tap) {
        Down(1, {200, 200});
        Up(1, {200, 200});
        Frame();
        // The count is known as soon as the touch begins; the second frame of each round then
        // delivers the lift.
        EXPECT_EQ(tracker.touches()[0].tapCount, tap);
        Frame();
    }
    // A pause this long ends the run of taps, so finger 2 starts again from 1. Its touch is
    // canceled, which leaves nothing for finger 3 to build on; counted as a tap, it would make
    // that 2.
    Frame(1.0);
    Down(2, {200, 200});
    Frame();
    Cancel(2);
    Frame();
    EXPECT_EQ(Phases(), std::vector{TouchPhase::Canceled});
    Down(3, {200, 200});
    Frame();
    EXPECT_EQ(tracker.touches().back().tapCount, 1);
}

TEST_F(TouchTrackerTest, LosingFocusCancelsEveryTouchAndLateLiftsAreIgnored) {
    Down(1, {100, 100});
    Down(2, {900, 100});
    Frame();
    tracker.Queue({Kind::FocusLost});
    // Queued in the same frame as the loss of focus, this lift must not turn Canceled into Ended.
    Up(1, {100, 100});
    Frame();
    EXPECT_EQ(Phases(), (std::vector{TouchPhase::Canceled, TouchPhase::Canceled}));
    Up(2, {900, 100});
    Move(1, {150, 100});
    Frame();
    EXPECT_TRUE(tracker.touches().empty());
}

TEST_F(TouchTrackerTest, MovesOfAPointerThatIsNotDownAreNotTouches) {
    Move(1, {100, 100});
    Up(1, {100, 100});
    Frame();
    EXPECT_TRUE(tracker.touches().empty());
}

}  // namespace
