// The water laid on a level: runs of surface cells, bodies and their open ends, waterfalls
// and their merge, the lookup of the body at a point, and the manager's one instance.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "core/generic_msg.h"
#include "support/allocation_counter.h"
#include "water_fixture.h"

using glimmer::TileBlock;
using glimmer::Water_hor;
using glimmer::Water_ver;
using glimmer::WaterMgr;
using testing_support::RoomOf;

namespace {

struct BodySeen {
    float x, y, left, right;
    int lrRadian;
    bool operator==(const BodySeen&) const = default;
};

struct FallSeen {
    float x, y, height;
};

std::ostream& operator<<(std::ostream& out, const BodySeen& b) {
    return out << "body at (" << b.x << ", " << b.y << ") " << b.left << ".." << b.right
               << " radian " << b.lrRadian;
}

class WaterMgrTest : public testing_support::WaterTest {
  protected:
    std::vector<BodySeen> Bodies() const {
        std::vector<BodySeen> out;
        for (const auto& body : manager->horWaterList) {
            engine::Vector3 at = body->transform().position();
            out.push_back({at.x, at.y, body->leftLimit, body->rightLimit, body->lrRadian});
        }
        return out;
    }
    std::vector<FallSeen> Falls() const {
        std::vector<FallSeen> out;
        for (const auto& fall : manager->verWaterList) {
            engine::Vector3 at = fall->transform().position();
            out.push_back({at.x, at.y, fall->transform().localScale().y});
        }
        return out;
    }
    void ExpectFalls(const std::vector<FallSeen>& expected) const {
        std::vector<FallSeen> seen = Falls();
        ASSERT_EQ(seen.size(), expected.size());
        for (size_t i = 0; i < seen.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_FLOAT_EQ(seen[i].x, expected[i].x);
            EXPECT_NEAR(seen[i].y, expected[i].y, 1e-5);
            EXPECT_NEAR(seen[i].height, expected[i].height, 1e-5);
        }
    }
    int IndexAt(int c, int r) const {
        return manager->waterHorIndex[static_cast<size_t>(c)][static_cast<size_t>(r)];
    }

    WaterMgr* manager = &MakeManager();
};

// A floor in row 0 and a ledge in row 5, columns 10 to 14.
TEST_F(WaterMgrTest, TheWorkedRoomHasTwoBodiesAndFourFallsInOrder) {
    manager->CreatWater(RoomOf(stone, {{0, 31, 0, 0}, {10, 14, 5, 5}}));

    EXPECT_EQ(Bodies(),
              (std::vector<BodySeen>{{-3.5f, -2.8f, -2.5f, 2.5f, 3}, {0, -7.8f, -16, 16, 3}}));
    for (int c = 0; c < 32; ++c) {
        for (int r = 0; r < 19; ++r) {
            int expected = (r == 6 && c >= 10 && c <= 14) ? 1 : r == 1 ? 2 : 0;
            ASSERT_EQ(IndexAt(c, r), expected) << "cell " << c << ", " << r;
        }
    }
    // From both ends of the ledge down to the floor's water, then from both ends of the
    // floor's water down to the room's bottom line.
    ExpectFalls({{-6, -5.55f, 4.9f}, {-1, -5.55f, 4.9f}, {-16, -8.55f, 0.9f}, {16, -8.55f, 0.9f}});
    EXPECT_EQ(manager->horWaterList[0]->tag(), "Water_hov");
}

TEST_F(WaterMgrTest, AnEmptyRoomHasOneBodyOnTheBottomRowAndNoFall) {
    manager->CreatWater(RoomOf(stone, {}));
    EXPECT_EQ(Bodies(), (std::vector<BodySeen>{{0, -8.8f, -16, 16, 3}}));
    EXPECT_TRUE(manager->verWaterList.empty());
}

// The right ends of a high ledge (row 10, columns 5..9) and a low one (row 5, columns 3..9)
// stand above the same empty column 10.
TEST_F(WaterMgrTest, AFallOnTheSameLineAsALowerOneEndsWhereTheLowerBegins) {
    manager->CreatWater(RoomOf(stone, {{0, 31, 0, 0}, {5, 9, 10, 10}, {3, 9, 5, 5}}));
    std::vector<FallSeen> onLine;
    for (const FallSeen& fall : Falls()) {
        if (fall.x == -6) onLine.push_back(fall);
    }
    ASSERT_EQ(onLine.size(), 2u);
    // The upper from 0.1 below the high ledge's floor line (y 2) to the low one's (y -3).
    EXPECT_NEAR(onLine[0].y, -0.55f, 1e-5);
    EXPECT_NEAR(onLine[0].height, 4.9f, 1e-5);
    // The lower from there down to the floor's water (y -8).
    EXPECT_NEAR(onLine[1].y, -5.55f, 1e-5);
    EXPECT_NEAR(onLine[1].height, 4.9f, 1e-5);
}

TEST_F(WaterMgrTest, RunsEndAtTheLastColumn) {
    // Row 4 runs 20..30 against a stone in column 31; above that stone, and above another in
    // row 8, a flagged cell of column 31 follows an empty column 30: one-cell runs.
    manager->CreatWater(
        RoomOf(stone, {{0, 31, 0, 0}, {20, 30, 3, 3}, {31, 31, 4, 4}, {31, 31, 8, 8}}));
    EXPECT_EQ(Bodies(), (std::vector<BodySeen>{{15.5f, 0.2f, -0.5f, 0.5f, 3},
                                               {15.5f, -3.8f, -0.5f, 0.5f, 3},
                                               {9.5f, -4.8f, -5.5f, 5.5f, 1},
                                               {0, -7.8f, -16, 16, 3}}));
    EXPECT_EQ(IndexAt(31, 9), 1);
    EXPECT_EQ(IndexAt(30, 9), 0);
    EXPECT_EQ(IndexAt(30, 4), 3);
    // Down the room's right edge each lower fall cuts the one above where it begins.
    std::vector<FallSeen> rightEdge;
    for (const FallSeen& fall : Falls()) {
        if (fall.x == 16) rightEdge.push_back(fall);
    }
    ASSERT_EQ(rightEdge.size(), 3u);
    const FallSeen expected[] = {{16, -2.05f, 3.9f}, {16, -6.05f, 3.9f}, {16, -8.55f, 0.9f}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(rightEdge[i].y, expected[i].y, 1e-5) << i;
        EXPECT_NEAR(rightEdge[i].height, expected[i].height, 1e-5) << i;
    }
}

TEST_F(WaterMgrTest, TheLookupReachesATenthIntoTheNeighbouringColumns) {
    manager->CreatWater(RoomOf(stone, {{0, 31, 0, 0}, {10, 14, 5, 5}}));
    Water_hor* ledge = manager->horWaterList[0].get();
    Water_hor* floor = manager->horWaterList[1].get();
    const std::vector<std::tuple<float, float, Water_hor*>> cases = {
        {-3.5f, -2.5f, ledge},                            // inside
        {-0.95f, -2.5f, ledge},                           // 0.05 right of the ledge's right border
        {-0.8f, -2.5f, nullptr}, {-6.05f, -2.5f, ledge},  // 0.05 left of its left border
        {-6.2f, -2.5f, nullptr}, {-3.5f, -3.0f, ledge},   // the band's floor line belongs to it
        {-3.5f, -2.0f, nullptr},                          // the band's top line does not
        {0, -7.5f, floor},       {-16.5f, -7.5f, nullptr},  // outside the room
        {0, 10.5f, nullptr},
    };
    for (auto [x, y, expected] : cases) {
        EXPECT_EQ(manager->GetPosWater({x, y, 3}), expected) << x << ", " << y;
    }
}

TEST_F(WaterMgrTest, ARebuildReplacesTheWaterAndLoadLevelRebuilds) {
    manager->CreatWater(RoomOf(stone, {{0, 31, 0, 0}, {10, 14, 5, 5}}));
    engine::Ref<Water_hor> old = manager->horWaterList[0];
    glimmer::GenericMsg<TileBlock>::Trigger(glimmer::GenericSign::loadLevel, RoomOf(stone, {}));
    EXPECT_TRUE(old->gameObject().destroyRequested());
    EXPECT_EQ(Bodies(), (std::vector<BodySeen>{{0, -8.8f, -16, 16, 3}}));
    EXPECT_EQ(IndexAt(12, 6), 0);
    StepFrame();
    EXPECT_FALSE(old);
}

TEST_F(WaterMgrTest, ASecondManagerDestroysTheFirstAndTakesTheInstance) {
    EXPECT_EQ(WaterMgr::Instance(), manager);
    WaterMgr& second = MakeManager("second");
    EXPECT_EQ(WaterMgr::Instance(), &second);
    EXPECT_TRUE(manager->gameObject().destroyRequested());
    StepFrame();
    // Only the second answers loadLevel now.
    glimmer::GenericMsg<TileBlock>::Trigger(glimmer::GenericSign::loadLevel, RoomOf(stone, {}));
    EXPECT_EQ(second.horWaterList.size(), 1u);
    EXPECT_EQ(glimmer::GenericMsg<TileBlock>::GetReceiverCount(glimmer::GenericSign::loadLevel), 1);
}

TEST(HadTileTest, CellsOutsideTheRoomAreEmpty) {
    engine::Tile stone{"stone", {}, engine::Color::White()};
    TileBlock all = RoomOf(stone, {{0, 31, 0, 17}});
    EXPECT_TRUE(glimmer::HadTile(all, 0, 0));
    EXPECT_TRUE(glimmer::HadTile(all, 31, 17));
    for (auto [x, y] : std::vector<std::pair<int, int>>{{-1, 0}, {32, 0}, {0, -1}, {0, 18}}) {
        EXPECT_FALSE(glimmer::HadTile(all, x, y)) << x << ", " << y;
    }
}

}  // namespace

namespace {

TEST_F(WaterMgrTest, StoneInTheTopRowCarriesWaterAboveTheRoom) {
    constexpr int kTop = glimmer::GameConfig::mapHeight - 1;
    manager->CreatWater(RoomOf(stone, {{0, 31, 0, 0}, {5, 7, kTop, kTop}}));
    ASSERT_FALSE(manager->horWaterList.empty());
    EXPECT_EQ(Bodies().front(), (BodySeen{-9.5f, 9.2f, -1.5f, 1.5f, 3}));
    EXPECT_EQ(IndexAt(6, kTop + 1), 1);
    EXPECT_EQ(manager->GetPosWater({-9.5f, 9.5f, 0}), manager->horWaterList.front().get());
}

std::vector<engine::ParticleSystem*> Shown(const std::vector<engine::ParticleSystem*>& all) {
    std::vector<engine::ParticleSystem*> shown;
    for (engine::ParticleSystem* s : all) {
        if (s->gameObject().activeSelf()) shown.push_back(s);
    }
    return shown;
}

// The water's first level makes splashes ahead, hidden, so that splashing later makes none;
// another level makes no more.
TEST_F(WaterMgrTest, SplashesAreMadeAheadAndHiddenWhileIdleInTheSharedPool) {
    manager->CreatWater(RoomOf(stone, {{0, 31, 0, 0}}));
    ASSERT_EQ(manager->horWaterList.size(), 1u);
    std::vector<engine::ParticleSystem*> splashes;
    manager->gameObject().GetComponentsInChildren(splashes);
    ASSERT_EQ(splashes.size(), static_cast<size_t>(WaterMgr::kSplashesMadeAhead));
    EXPECT_TRUE(Shown(splashes).empty());
    Water_hor& floor = *manager->horWaterList.front();
    floor.AddForce({0, 0}, -0.04f);
    ASSERT_EQ(floor.splashesOut(), 1u);
    const std::vector<engine::ParticleSystem*> shown = Shown(splashes);
    ASSERT_EQ(shown.size(), 1u);
    engine::ParticleSystem* splash = shown.front();
    EXPECT_TRUE(splash->isPlaying());
    driver().StepUntil([&] { return floor.splashesOut() == 0; }, 200);  // its second out
    ASSERT_EQ(floor.splashesOut(), 0u);
    EXPECT_FALSE(splash->gameObject().activeSelf());
    // The next push takes the same one back out, shown again.
    floor.AddForce({2, 0}, -0.04f);
    EXPECT_TRUE(splash->gameObject().activeSelf());
    EXPECT_EQ(Shown(splashes).size(), 1u);
    manager->CreatWater(RoomOf(stone, {{0, 31, 0, 0}}));
    std::vector<engine::ParticleSystem*> after;
    manager->gameObject().GetComponentsInChildren(after);
    EXPECT_EQ(after.size(), splashes.size());
}

}  // namespace

namespace {

// More splashes out than the pool keeps: at a rebuild the pool takes back what it can hold
// and the rest are destroyed, so busy rooms do not leave hidden splashes behind for good.
TEST_F(WaterMgrTest, SplashesBeyondThePoolAreDestroyedWhenTheyComeBack) {
    manager->CreatWater(RoomOf(stone, {{0, 31, 0, 0}}));
    const size_t kept = static_cast<size_t>(manager->horWaterPool->maxCount());
    auto splashCount = [&] {
        std::vector<engine::ParticleSystem*> splashes;
        manager->gameObject().GetComponentsInChildren(splashes);
        return splashes.size();
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Water_hor& floor = *manager->horWaterList.front();
        for (size_t i = 0; i < kept + 20; ++i) {
            floor.AddForce({-15.0f + 0.2f * static_cast<float>(i % 150), 0}, -0.04f);
        }
        ASSERT_EQ(floor.splashesOut(), kept + 20);
        ASSERT_EQ(splashCount(), kept + 20);
        manager->CreatWater(RoomOf(stone, {{0, 31, 0, 0}}));
        StepFrame();
        EXPECT_EQ(splashCount(), kept);
        EXPECT_EQ(manager->horWaterPool->idleCount(), kept);
    }
}

// A peak beyond what was made ahead makes the rest once; they all come back and are kept, so
// the same peak again makes none.
TEST_F(WaterMgrTest, ThePoolGrowsToTheRainsPeakOnceAndKeepsWhatItGrew) {
    manager->CreatWater(RoomOf(stone, {{0, 31, 0, 0}}));
    auto splashCount = [&] {
        std::vector<engine::ParticleSystem*> splashes;
        manager->gameObject().GetComponentsInChildren(splashes);
        return splashes.size();
    };
    const size_t peak = WaterMgr::kSplashesMadeAhead + 120;
    ASSERT_LE(peak, static_cast<size_t>(WaterMgr::kMostSplashesKept));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Water_hor& floor = *manager->horWaterList.front();
        for (size_t i = 0; i < peak; ++i) {
            floor.AddForce({-15.0f + 0.2f * static_cast<float>(i % 150), 0}, -0.04f);
        }
        ASSERT_EQ(floor.splashesOut(), peak);
        driver().StepUntil([&] { return floor.splashesOut() == 0; }, 200);
        ASSERT_EQ(floor.splashesOut(), 0u);
        StepFrame();
        EXPECT_EQ(splashCount(), peak);
        EXPECT_EQ(manager->horWaterPool->idleCount(), peak);
    }
}

}  // namespace

namespace {

// Rooms of few and many falls, dry and under rain, played for some seconds with the rain's
// drops landing on the water at its rate: no splash is made after those made with the water,
// so a steady room allocates none.
TEST_F(WaterMgrTest, ARoomsFallsAndRainSplashFromWhatWasMadeWithItsWater) {
    const auto frame = static_cast<float>(driver().frameTime());
    // Ledges two cells long with a gap of two: each has a fall from both ends.
    auto ledges = [this](int count) {
        TileBlock room = RoomOf(stone, {{0, 31, 0, 0}});
        for (int i = 0; i < count; ++i) {
            const int c = 2 + 4 * (i % 7), r = 4 + 4 * (i / 7);
            for (int x = c; x < c + 2; ++x) room[static_cast<size_t>(x + 32 * r)] = &stone;
        }
        return room;
    };
    const struct {
        const char* room;
        int ledges;
        float rain;
    } rooms[] = {
        {"a floor under the game's rain", 0, 100},
        {"fourteen ledges, dry", 14, 0},
        {"fourteen ledges under the game's rain", 14, 100},
        {"seven ledges under a downpour", 7, 400},
    };
    for (const auto& r : rooms) {
        SCOPED_TRACE(r.room);
        manager->rainPerSecond = r.rain;
        manager->CreatWater(ledges(r.ledges));
        ASSERT_GE(manager->verWaterList.size(), static_cast<size_t>(2 * r.ledges));
        std::vector<engine::ParticleSystem*> made;
        manager->gameObject().GetComponentsInChildren(made);
        const size_t madeWithWater = made.size();
        float drops = 0;
        size_t body = 0;
        for (int i = 0; i < 240; ++i) {
            for (drops += r.rain * frame; drops >= 1; drops -= 1) {
                Water_hor& hit = *manager->horWaterList[body++ % manager->horWaterList.size()];
                const float x = engine::Random::Range(hit.leftLimit, hit.rightLimit);
                hit.AddForce({hit.transform().position().x + x, hit.transform().position().y},
                             -0.04f);
            }
            StepFrame();
        }
        size_t out = 0;
        for (const auto& b : manager->horWaterList) out += b->splashesOut();
        EXPECT_GT(out, static_cast<size_t>(r.rain * 0.9f + 10.0f * r.ledges));
        made.clear();
        manager->gameObject().GetComponentsInChildren(made);
        EXPECT_EQ(made.size(), madeWithWater);
    }
}

}  // namespace

namespace {

// The splashes made ahead while the level that holds the water is still hidden are awake
// when it shows: the first splash of each makes no allocation.
TEST_F(WaterMgrTest, SplashesMadeWhileTheLevelIsHiddenSplashWithoutAllocating) {
    engine::GameObject& splash = scene().CreateTemplate("Burst");
    splash.AddComponent<engine::ParticleSystem>().burstCount = 12;
    manager->splashTemplate = &splash;
    engine::GameObject& level = scene().CreateObject("level");
    manager->gameObject().SetParent(&level);
    level.SetActive(false);
    manager->CreatWater(RoomOf(stone, {{0, 31, 0, 0}}));
    level.SetActive(true);
    StepFrame();
    Water_hor& floor = *manager->horWaterList.front();
    testing_support::AllocationCounter counter;
    if (!counter.counting()) GTEST_SKIP() << "allocations are counted in the sanitizer build";
    for (int i = 0; i < 40; ++i) floor.AddForce({-15.0f + 0.5f * static_cast<float>(i), 0}, -0.04f);
    EXPECT_EQ(counter.allocations(), 0);
    EXPECT_EQ(floor.splashesOut(), 40u);
}

}  // namespace
