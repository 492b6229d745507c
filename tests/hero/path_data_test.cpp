/*
 * Records displacements step by step with TryAddSpeed, then replays them with GetSpeedByTime and
 * compares the two. A path is two parallel lists, speed_add and timestamp, which open with a zero
 * displacement stamped -1 and grow when the displacement changes. Play-back moves pointer forward
 * through these entries, so a replay first sets it back to 0 and then asks for the steps in rising
 * order, as Replay does. A closing zero entry ends a life that moved.
 */
#include <gtest/gtest.h>

#include "hero/path_data.h"

using engine::Vector2;
using engine::Vector3;
using glimmer::PathData;

namespace {

std::vector<Vector2> Replay(PathData& path, int steps) {
    path.pointer = 0;
    std::vector<Vector2> out;
    for (int i = 0; i < steps; ++i) out.push_back(path.GetSpeedByTime(i));
    return out;
}

TEST(PathDataTest, StandingStillLeavesOnlyTheSentinel) {
    PathData path;
    for (int step = 0; step < 100; ++step) path.TryAddSpeed(step, {0, 0, 0});
    path.TryAddSpeed(100, {0, 0, 0});  // the death entry
    // The death entry is zero like the sentinel, so it counts as no change and adds nothing;
    // play-back is finished after its first step.
    EXPECT_EQ(path.speed_add.size(), 1u);
    EXPECT_EQ(path.timestamp, std::vector<int>{-1});
    path.pointer = 0;
    EXPECT_EQ(path.GetSpeedByTime(0), Vector2(0, 0));
    EXPECT_TRUE(path.Finished());
}

TEST(PathDataTest, ChangesAtFiveAndNineThenDeathAtTwenty) {
    const Vector2 a{0.02f, 0}, b{0.03f, 0.01f};
    PathData path;
    for (int step = 0; step < 20; ++step) {
        // Zero for steps 0 to 4, a for 5 to 8, b for 9 to 19: twenty calls add just two entries.
        Vector2 d = step < 5 ? Vector2{0, 0} : step < 9 ? a : b;
        path.TryAddSpeed(step, {d.x, d.y, 0});
    }
    path.TryAddSpeed(20, {0, 0, 0});
    EXPECT_EQ(path.timestamp, (std::vector<int>{-1, 5, 9, 20}));

    std::vector<Vector2> replay = Replay(path, 25);
    for (int i = 0; i < 25; ++i) {
        Vector2 expected = i < 5 ? Vector2{0, 0} : i < 9 ? a : i < 20 ? b : Vector2{0, 0};
        EXPECT_EQ(replay[static_cast<size_t>(i)], expected) << "step " << i;
    }
    EXPECT_TRUE(path.Finished());
}

TEST(PathDataTest, ChangeRightAtStepZeroRunsOneStepLateUntilARunBreaks) {
    const Vector2 a{0.1f, 0}, b{0.2f, 0};
    PathData path;
    path.TryAddSpeed(0, {a.x, a.y, 0});
    path.TryAddSpeed(1, {b.x, b.y, 0});
    path.TryAddSpeed(2, {b.x, b.y, 0});  // no change: play-back catches up here
    path.TryAddSpeed(3, {0, 0, 0});
    std::vector<Vector2> replay = Replay(path, 5);
    EXPECT_EQ(replay[0], Vector2(0, 0));  // the sentinel's step
    EXPECT_EQ(replay[1], a);              // recorded at 0, due together with the sentinel
    EXPECT_EQ(replay[2], b);              // one late, then caught up
    EXPECT_EQ(replay[3], Vector2(0, 0));  // the final entry is never returned
}

TEST(PathDataTest, TinyDifferencesAreNotRecorded) {
    PathData path;
    path.TryAddSpeed(0, {0.5f, 0, 0});
    path.TryAddSpeed(1, {0.5f + 5e-6f, 0, 0});  // 5e-6 apart: squared 2.5e-11 < 1e-10
    path.TryAddSpeed(2, {0.5f + 2e-5f, 0, 0});  // 2e-5 apart: recorded
    EXPECT_EQ(path.timestamp, (std::vector<int>{-1, 0, 2}));
}

TEST(PathDataTest, ClosesAtCapacityAndIgnoresTheRest) {
    PathData path;
    // A change every second step: 1022 changes by step 2042.
    for (int step = 0; step <= 2042; ++step) {
        // Steps 0 and 1 give 0.05, steps 2 and 3 give 0.15, and so on. The value is never zero, so
        // step 0 already differs from the sentinel. Sentinel, 1022 changes and the closing zero
        // make 1024.
        path.TryAddSpeed(step, {static_cast<float>((step / 2) % 2) * 0.1f + 0.05f, 0, 0});
    }
    ASSERT_EQ(path.speed_add.size(), 1024u);
    EXPECT_EQ(path.speed_add.back(), Vector2(0, 0));
    EXPECT_EQ(path.timestamp.back(), 2042 + 2);
    path.TryAddSpeed(2043, {3, 3, 0});
    EXPECT_EQ(path.speed_add.size(), 1024u);

    // The last recorded displacement lasts two steps, then the light stops.
    std::vector<Vector2> replay = Replay(path, 2050);
    const Vector2 last = path.speed_add[1022];
    EXPECT_EQ(replay[2042], last);
    EXPECT_EQ(replay[2043], last);
    EXPECT_EQ(replay[2044], Vector2(0, 0));
    EXPECT_TRUE(path.Finished());
}

TEST(PathDataTest, ClearDuringPlaybackStartsOver) {
    PathData path;
    path.TryAddSpeed(3, {1, 0, 0});
    path.TryAddSpeed(6, {0, 0, 0});
    // Five steps pass the entry at 3 but not the one at 6, which leaves pointer in the middle of
    // the path.
    Replay(path, 5);
    EXPECT_GT(path.pointer, 0);
    path.Clear();
    EXPECT_EQ(path.pointer, 0);
    EXPECT_EQ(path.speed_add, std::vector<Vector2>{Vector2(0, 0)});
    EXPECT_EQ(path.timestamp, std::vector<int>{-1});
}

}  // namespace
