#include "engine/loop/window_driver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <string>
#include <vector>

#include "engine/loop/detail/clock.h"
#include "engine/loop/engine.h"
#include "engine/platform/events.h"
#include "support/log_capture.h"

namespace {

using engine::InputEvent;

// A window that reports scripted events, one batch per poll, and a clock that advances a
// given step per frame.
class ScriptedWindow final : public engine::PlatformEvents {
  public:
    explicit ScriptedWindow(double start = 0) : now_(start) {}
    std::deque<std::vector<InputEvent>> batches;
    double step = 0.05;
    engine::PixelSize size{800, 600};
    int polls = 0;

    engine::PixelSize ScreenSize() const override { return size; }
    void PollEvents(std::vector<InputEvent>& out) override {
        ++polls;
        now_ += step;
        if (batches.empty()) return;
        out.insert(out.end(), batches.front().begin(), batches.front().end());
        batches.pop_front();
    }
    double Now() const override { return now_; }

  private:
    double now_ = 0;
};

InputEvent Quit() {
    InputEvent e;
    e.kind = InputEvent::Kind::Quit;
    return e;
}

InputEvent KeyDown(engine::Key key) {
    InputEvent e;
    e.kind = InputEvent::Kind::KeyDown;
    e.key = key;
    return e;
}

TEST(WindowDriver, RunsOnTheWindowsClockUntilItCloses) {
    engine::Engine engine;
    ScriptedWindow window;
    window.batches = {{}, {KeyDown(engine::Key::Right)}, {}, {Quit()}};
    bool heldSeen = false;
    engine.AddEndOfFrameListener(
        [&] { heldSeen = heldSeen || engine.input().KeyHeld(engine::Key::Right); });
    engine::WindowDriver driver(engine, window, 1000.0);
    driver.Run();
    // Three frames ran; the fourth poll brought the close.
    EXPECT_EQ(window.polls, 4);
    EXPECT_NEAR(engine.clock().time(), 3 * window.step, 1e-6);
    EXPECT_TRUE(heldSeen);
    EXPECT_EQ(engine.input().screenWidth(), 800);
}

TEST(WindowDriver, StopsAfterTheFramesAskedForOrWhenItsRuleSaysSo) {
    engine::Engine engine;
    ScriptedWindow window;
    engine::WindowDriver driver(engine, window, 1000.0);
    driver.Run(5);
    EXPECT_EQ(window.polls, 5);

    window.batches = {{}, {KeyDown(engine::Key::Escape)}};
    driver.SetQuitRule([](const std::vector<InputEvent>& events) {
        for (const InputEvent& e : events) {
            if (e.kind == InputEvent::Kind::KeyDown && e.key == engine::Key::Escape) return true;
        }
        return false;
    });
    driver.Run();
    EXPECT_EQ(window.polls, 7);
}

// A run ends with the frames it ran and the rate it held over the window's clock; a window
// closed before its first frame ran none and says nothing.
TEST(WindowDriver, LogsTheFramesItRanAndTheRateItHeld) {
    struct Case {
        int frames;
        bool closedAtOnce;
        const char* line;  // null: no rate line
    };
    const Case cases[] = {
        {4, false, "4 frames in 0.200 s: 20.00 frames per second"},
        {1, false, "1 frames in 0.050 s: 20.00 frames per second"},
        {3, true, nullptr},
    };
    for (const Case& c : cases) {
        engine::Engine engine;
        ScriptedWindow window(10.0);
        if (c.closedAtOnce) window.batches = {{Quit()}};
        engine::WindowDriver driver(engine, window, 1000.0);
        driver.SetSleeper([](auto) {});
        testing_support::LogCapture log;
        driver.Run(c.frames);
        const std::vector<std::string> infos = log.Infos();
        if (c.line) {
            EXPECT_EQ(infos, std::vector<std::string>{c.line}) << c.frames << " frames";
        } else {
            EXPECT_TRUE(infos.empty()) << infos.front();
        }
    }
}

// The quit rule sees each frame's own events, not those of the frames before.
TEST(WindowDriver, EachFrameSeesOnlyItsOwnEvents) {
    engine::Engine engine;
    ScriptedWindow window;
    window.batches = {{KeyDown(engine::Key::Right)}, {}, {KeyDown(engine::Key::Left)}, {}};
    std::vector<size_t> counts;
    engine::WindowDriver driver(engine, window, 1000.0);
    driver.SetQuitRule([&](const std::vector<InputEvent>& events) {
        counts.push_back(events.size());
        return false;
    });
    driver.Run(4);
    EXPECT_EQ(counts, (std::vector<size_t>{1, 0, 1, 0}));
}

// Each frame sleeps to a deadline exactly one frame after the one before; frames are quick
// here (a frame is a second), so no stall restarts the schedule.
TEST(WindowDriver, SleepsToDeadlinesOneFrameApart) {
    engine::Engine engine;
    ScriptedWindow window;
    std::vector<engine::WindowDriver::SteadyClock::time_point> deadlines;
    engine::WindowDriver driver(engine, window, 4.0);
    driver.SetSleeper([&](auto until) { deadlines.push_back(until); });
    driver.Run(5);
    ASSERT_EQ(deadlines.size(), 5u);
    for (size_t i = 1; i < deadlines.size(); ++i) {
        EXPECT_EQ(deadlines[i] - deadlines[i - 1], std::chrono::milliseconds(250)) << i;
    }
}

TEST(WindowDriver, TheNextDeadlineFollowsTheLastUnlessTheLoopFellBehind) {
    using std::chrono::milliseconds;
    const engine::WindowDriver::SteadyClock::time_point start{};
    const auto frame = milliseconds(10);
    struct Case {
        milliseconds woken;  // after start
        milliseconds next;   // after start
    };
    const Case cases[] = {
        {milliseconds(3), milliseconds(10)},   // early: the next frame's time
        {milliseconds(12), milliseconds(10)},  // a little late: keep the rate
        {milliseconds(20), milliseconds(10)},  // a whole frame late, still on schedule
        {milliseconds(21), milliseconds(21)},  // more than a frame behind: start afresh
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::WindowDriver::NextDeadline(start, start + c.woken, frame), start + c.next)
            << c.woken.count();
    }
}

}  // namespace
