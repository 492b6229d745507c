#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/collider.h"
#include "support/allocation_counter.h"
#include "support/engine_fixture.h"

using testing_support::EngineTest;

namespace {

struct ContactLog : engine::Behaviour {
    std::vector<std::string>* journal = nullptr;
    void OnTriggerEnter(engine::Collider& other) override {
        journal->push_back(name() + "<-" + other.tag());
    }
};

class TriggerContactTest : public EngineTest {
  protected:
    ~TriggerContactTest() override { ShutDownEngine(); }

    engine::GameObject& Body(const char* name, const char* tag, engine::Vector2 at, bool trigger,
                             float angle = 0) {
        engine::GameObject& go = scene().CreateObject(name);
        go.set_tag(tag);
        go.transform().set_position({at.x, at.y, 0});
        go.transform().set_localEulerAngles({0, 0, angle});
        go.AddComponent<engine::BoxCollider>().isTrigger = trigger;
        go.AddComponent<ContactLog>().journal = &journal;
        return go;
    }
    void Place(engine::GameObject& go, float x, float y) { go.transform().set_position({x, y, 0}); }

    std::vector<std::string> journal;
};

TEST_F(TriggerContactTest, ReportedOnceToBothSidesWhenOverlapBegins) {
    engine::GameObject& drop = Body("drop", "Rain", {0, 5}, true);
    Body("water", "Water_hov", {0, 0}, false);
    StepFrames(3);
    EXPECT_TRUE(journal.empty());

    Place(drop, 0, 0.5f);
    StepFrames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"drop<-Water_hov", "water<-Rain"}));
    StepFrames(10);  // still overlapping: nothing new
    EXPECT_EQ(journal.size(), 2u);

    Place(drop, 0, 5);
    StepFrames(2);
    Place(drop, 0, 0.2f);
    StepFrames(2);
    EXPECT_EQ(journal.size(), 4u);
}

// A pooled drop is put away where it touched the ground and taken out again, still touching
// it, before the next step: that is a new contact, not one going on. So is one under a parent
// switched off and on.
TEST_F(TriggerContactTest, AnObjectSwitchedOffAndOnBetweenStepsTouchesAnew) {
    UseFrameTime(0.02);  // one step a frame
    engine::GameObject& drop = Body("drop", "Rain", {0, 0.5f}, true);
    engine::GameObject& holder = scene().CreateObject("holder");
    engine::GameObject& other = Body("other", "Rain", {3, 0.5f}, true);
    other.SetParent(&holder);
    Body("ground", "Ground", {0, 0}, false);
    Body("ground2", "Ground", {3, 0}, false);
    StepFrame();
    ASSERT_EQ(journal.size(), 4u);
    journal.clear();
    drop.SetActive(false);
    drop.SetActive(true);
    holder.SetActive(false);
    holder.SetActive(true);
    StepFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"drop<-Ground", "ground<-Rain", "other<-Ground",
                                                 "ground2<-Rain"}));
    journal.clear();
    StepFrames(3);  // left alone, the contacts go on
    EXPECT_TRUE(journal.empty());
}

TEST_F(TriggerContactTest, SolidPairsTouchingEdgesAndInactiveObjectsReportNothing) {
    engine::GameObject& a = Body("a", "A", {0, 0}, false);
    Body("b", "B", {0.5f, 0}, false);                         // two solids: no trigger contact
    engine::GameObject& t = Body("t", "T", {1.5f, 0}, true);  // touches b's edge only
    StepFrames(3);
    EXPECT_TRUE(journal.empty());

    t.SetActive(false);
    Place(t, 0, 0);
    StepFrames(3);
    EXPECT_TRUE(journal.empty());
    t.SetActive(true);
    StepFrames(2);
    EXPECT_EQ(journal.size(), 4u);  // with a and with b, both sides each
    (void)a;
}

TEST_F(TriggerContactTest, LayerMatrixCanKeepLayersApart) {
    engine::GameObject& a = Body("a", "A", {0, 0}, true);
    engine::GameObject& b = Body("b", "B", {0, 0}, false);
    a.set_layer(3);
    b.set_layer(4);
    engine().physics().SetLayerCollision(3, 4, false);
    StepFrames(3);
    EXPECT_TRUE(journal.empty());
    engine().physics().SetLayerCollision(4, 3, true);
    StepFrames(2);
    EXPECT_EQ(journal.size(), 2u);
    // The first and the last layer are layers like the others; beyond them nothing collides.
    const engine::PhysicsWorld& physics = engine().physics();
    EXPECT_TRUE(physics.LayersCollide(0, 31));
    EXPECT_TRUE(physics.LayersCollide(31, 0));
    EXPECT_FALSE(physics.LayersCollide(-1, 0));
    EXPECT_FALSE(physics.LayersCollide(0, -1));
    EXPECT_FALSE(physics.LayersCollide(32, 0));
    EXPECT_FALSE(physics.LayersCollide(0, 32));
}

// A layer is a plain number on the object: one past the matrix meets nothing in a step, and
// setting a pair with it leaves the layers inside alone.
TEST_F(TriggerContactTest, LayersBeyondTheMatrixMeetNothing) {
    engine::PhysicsWorld& physics = engine().physics();
    physics.SetLayerCollision(0, 32, false);
    physics.SetLayerCollision(32, 0, false);
    physics.SetLayerCollision(-1, 0, false);
    for (int layer = 0; layer < 32; ++layer) EXPECT_TRUE(physics.LayersCollide(0, layer)) << layer;

    Body("inside", "In", {0, 0}, false);
    engine::GameObject& past = Body("past", "Past", {0, 0}, true);
    engine::GameObject& below = Body("below", "Below", {0, 0}, true);
    past.set_layer(32);
    below.set_layer(-1);
    StepFrames(3);
    EXPECT_TRUE(journal.empty());
}

TEST_F(TriggerContactTest, TrapCellsOfAGridReachTheHeroWithTheGridsTag) {
    engine::GameObject& trip = scene().CreateObject("trip");
    trip.set_tag("Trap");
    trip.transform().set_position({-16, -9, 0});
    auto& grid = trip.AddComponent<engine::TileGridCollider>();
    grid.Resize(32, 18);
    grid.SetSolid(20, 2, true);  // world x 4..5, y -7..-6
    grid.isTrigger = true;
    engine::GameObject& hero = Body("hero", "Player", {2, -6.5f}, false);
    StepFrames(3);
    EXPECT_TRUE(journal.empty());
    Place(hero, 3.6f, -6.5f);  // box 3.1..4.1 reaches into the trap cell
    StepFrames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"hero<-Trap"}));
}

TEST_F(TriggerContactTest, TiltedBoxesTouchOnlyWhereTheyReallyOverlap) {
    // Turned 45 degrees, the emotion's corner reaches x = 0.707 from its centre.
    engine::GameObject& emo = Body("emo", "Emo", {-1.3f, 1.3f}, true, 45);
    Body("pledge", "pledge", {0, 0}, false);
    StepFrames(3);
    // The bounds overlap (corner region), the boxes do not.
    EXPECT_TRUE(journal.empty());
    Place(emo, -1.1f, 0);
    StepFrames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"emo<-pledge", "pledge<-Emo"}));
}

TEST_F(TriggerContactTest, AHookThatDestroysTheOtherSideIsSafe) {
    struct Eater : engine::Behaviour {
        void OnTriggerEnter(engine::Collider& other) override {
            scene().Destroy(other.gameObject());
            other.gameObject().SetActive(false);
        }
    };
    engine::GameObject& eater = scene().CreateObject("eater");
    eater.AddComponent<engine::BoxCollider>().isTrigger = true;
    eater.AddComponent<Eater>();
    Body("food", "Food", {0, 0}, false);
    StepFrames(3);
    EXPECT_TRUE(journal.empty());  // the food was gone before its own hook
    EXPECT_EQ(scene().Find("food"), nullptr);
}

// A grid is swept by the cells that are solid: a box anywhere else in its extent meets
// nothing, one reaching a cell at the edge of the solid ones does, and cells set or cleared
// and a grid moved between steps count from the next step on.
TEST_F(TriggerContactTest, AGridMeetsBoxesOnlyAtItsSolidCellsWhereverTheyAre) {
    UseFrameTime(0.02);  // one step a frame
    engine::GameObject& stone = scene().CreateObject("stone");
    stone.set_tag("Stone");
    auto& grid = stone.AddComponent<engine::TileGridCollider>();
    grid.Resize(20, 10);
    grid.SetSolid(8, 4, true);  // world 8..9, 4..5
    grid.SetSolid(9, 4, true);
    engine::GameObject& far = Body("far", "Rain", {2.5f, 8.5f}, true);
    engine::GameObject& near = Body("near", "Rain", {7.5f, 4.5f}, true);
    far.transform().set_localScale({0.5f, 0.5f, 1});
    near.transform().set_localScale({0.5f, 0.5f, 1});
    StepFrames(2);
    EXPECT_TRUE(journal.empty());

    Place(near, 7.76f, 4.5f);  // reaches 0.01 into cell 8
    StepFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"near<-Stone"}));
    journal.clear();

    grid.SetSolid(2, 8, true);  // under the far box, which has not moved
    StepFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"far<-Stone"}));
    journal.clear();

    // Cleared, the far box's cell is no contact; set again, a new one.
    grid.SetSolid(2, 8, false);
    StepFrame();
    grid.SetSolid(2, 8, true);
    StepFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"far<-Stone"}));
    journal.clear();

    // The grid moves right by ten: its cells leave both boxes and come under a third.
    Body("third", "Rain", {18.5f, 4.5f}, true);
    stone.transform().set_position({10, 0, 0});
    StepFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"third<-Stone"}));
    journal.clear();
    stone.transform().set_position({0, 0, 0});
    StepFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"far<-Stone", "near<-Stone"}));
    journal.clear();

    // With no solid cell left it meets nothing, a box as wide as the world included.
    for (auto [x, y] : std::vector<std::pair<int, int>>{{8, 4}, {9, 4}, {2, 8}}) {
        grid.SetSolid(x, y, false);
    }
    engine::GameObject& wide = Body("wide", "Rain", {0, 0}, true);
    wide.transform().set_localScale({1e30f, 1, 1});
    StepFrames(2);
    EXPECT_TRUE(journal.empty());
    grid.SetSolid(0, 0, true);  // the first column alone
    StepFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"wide<-Stone"}));
}

// Boxes sharing their left edge, boxes overlapping everything and a box at no place at all:
// every pair that touches begins once, in the order the colliders were made, and the box that
// is nowhere meets nothing.
TEST_F(TriggerContactTest, BoxesInARowAndBoxesEverywhereAllFindTheirPairs) {
    UseFrameTime(0.02);  // one step a frame
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    Body("a", "A", {0.5f, 0}, true);
    Body("lost", "Lost", {kNaN, 0}, true);
    Body("b", "B", {0.5f, 0.8f}, false);  // touches a and c
    Body("c", "C", {0.5f, 1.6f}, true);
    Body("d", "D", {0.5f, 2.4f}, false);  // touches c and e
    Body("e", "E", {0.5f, 3.2f}, true);
    Body("huge", "Huge", {40, 1.6f}, true).transform().set_localScale({1e30f, 4, 1});
    StepFrames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"a<-B", "b<-A", "a<-Huge", "huge<-A", "b<-C",
                                                 "c<-B", "b<-Huge", "huge<-B", "c<-D", "d<-C",
                                                 "c<-Huge", "huge<-C", "d<-E", "e<-D", "d<-Huge",
                                                 "huge<-D", "e<-Huge", "huge<-E"}));
}

// Hooks that make and destroy colliders while contacts are delivered: a collider destroyed
// before its turn hears nothing, one made in a hook begins its own contacts at the next step.
TEST_F(TriggerContactTest, CollidersMadeAndDestroyedByHooksJoinAndLeaveCleanly) {
    UseFrameTime(0.02);  // one step a frame
    struct Maker : engine::Behaviour {
        std::vector<std::string>* journal = nullptr;
        void OnTriggerEnter(engine::Collider& other) override {
            journal->push_back("maker<-" + other.tag());
            if (engine::GameObject* victim = scene().Find("victim")) scene().Destroy(*victim);
            engine::GameObject& late = scene().CreateObject("late");
            late.set_tag("Late");
            late.AddComponent<engine::BoxCollider>().isTrigger = true;
            late.transform().set_position({0, 4, 0});
            set_enabled(false);  // once
        }
    };
    engine::GameObject& maker = scene().CreateObject("maker");
    maker.AddComponent<engine::BoxCollider>().isTrigger = true;
    maker.AddComponent<Maker>().journal = &journal;
    Body("ground", "Ground", {0, 0.5f}, false);
    Body("victim", "Victim", {0, 4.5f}, true);
    Body("roof", "Roof", {0, 4}, false);
    StepFrame();
    // The victim's pair with the roof came after the maker's; the victim was gone by then.
    EXPECT_EQ(journal, (std::vector<std::string>{"maker<-Ground", "ground<-Untagged"}));
    EXPECT_EQ(scene().Find("victim"), nullptr);
    journal.clear();
    StepFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"roof<-Late"}));
    StepFrames(2);
    EXPECT_EQ(journal.size(), 1u);
}

// Many boxes moving about, crossing each other, jumping across the row, sharing edges, some
// switched off for a step and some off and on between two steps: each step's contacts are
// those a test of every pair against every other finds. Places and sizes are quarters, so
// both sides add up exactly.
TEST_F(TriggerContactTest, MovingBoxesBeginExactlyThePairsThatEveryPairTestFinds) {
    UseFrameTime(0.02);  // one step a frame
    constexpr int kBoxes = 12;
    std::vector<engine::GameObject*> boxes;
    for (int i = 0; i < kBoxes; ++i) {
        const std::string name = "b" + std::to_string(i);
        boxes.push_back(&Body(name.c_str(), name.c_str(), {0, 0}, i % 2 == 0));
    }
    auto at = [](int i, int step) {
        const float x = static_cast<float>((i * 7 + step * (i % 3 + 1)) % 20) * 0.5f - 5;
        return engine::Vector2{x, static_cast<float>(i % 3) * 0.75f};
    };
    std::set<std::pair<int, int>> before;
    for (int step = 0; step < 80; ++step) {
        for (int i = 0; i < kBoxes; ++i) Place(*boxes[i], at(i, step).x, at(i, step).y);
        const int off = step % 7 == 3 ? step % kBoxes : -1;  // switched off for this step
        const int restarted = step % 5 == 0 ? (step * 5) % kBoxes : -1;
        if (off >= 0) boxes[off]->GetComponent<engine::BoxCollider>()->enabled = false;
        if (restarted >= 0) {
            boxes[restarted]->SetActive(false);
            boxes[restarted]->SetActive(true);
        }
        std::set<std::pair<int, int>> now;
        std::vector<std::string> want;
        for (int a = 0; a < kBoxes; ++a) {
            for (int b = a + 1; b < kBoxes; ++b) {
                if (a == off || b == off || (a % 2 != 0 && b % 2 != 0)) continue;
                const engine::Vector2 d = at(a, step) - at(b, step);
                if (std::fabs(d.x) >= 1 || std::fabs(d.y) >= 1) continue;
                now.insert({a, b});
                if (before.count({a, b}) && a != restarted && b != restarted) continue;
                want.push_back("b" + std::to_string(a) + "<-b" + std::to_string(b));
                want.push_back("b" + std::to_string(b) + "<-b" + std::to_string(a));
            }
        }
        journal.clear();
        StepFrame();
        EXPECT_EQ(journal, want) << "step " << step;
        if (off >= 0) boxes[off]->GetComponent<engine::BoxCollider>()->enabled = true;
        before = now;
    }
}

// A box changed between steps without its object moving (its size or offset), or through its
// object (scale, angle): each step meets it where it is then, and as it was again once put
// back, so the contact ends and begins anew.
TEST_F(TriggerContactTest, ABoxResizedOffsetScaledOrTurnedMeetsWhereItIsAtEachStep) {
    UseFrameTime(0.02);  // one step a frame
    struct Case {
        const char* label;
        engine::Vector2 size;                                  // the probe's box at the start
        std::function<void(engine::GameObject&, bool)> reach;  // true: over the wall; false: back
    };
    const std::vector<Case> cases = {
        {"grown",
         {1, 1},
         [](engine::GameObject& go, bool over) {
             go.GetComponent<engine::BoxCollider>()->size =
                 over ? engine::Vector2{6, 1} : engine::Vector2{1, 1};
         }},
        {"offset",
         {1, 1},
         [](engine::GameObject& go, bool over) {
             go.GetComponent<engine::BoxCollider>()->offset = {over ? 2.5f : 0, 0};
         }},
        {"scaled",
         {1, 1},
         [](engine::GameObject& go, bool over) {
             go.transform().set_localScale({over ? 6.0f : 1.0f, 1, 1});
         }},
        {"turned",
         {1, 6},
         [](engine::GameObject& go, bool over) {
             go.transform().set_localEulerAngles({0, 0, over ? 90.0f : 0});
         }},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const float y = 20.0f * static_cast<float>(i);  // far from the other cases
        engine::GameObject& probe = Body("probe", "Probe", {0, y}, true);
        probe.GetComponent<engine::BoxCollider>()->size = c.size;
        Body("wall", "Wall", {3, y}, false);
        const std::vector<std::string> met = {"probe<-Wall", "wall<-Probe"};
        for (int round = 0; round < 2; ++round) {
            journal.clear();
            StepFrame();
            EXPECT_TRUE(journal.empty()) << c.label << ", round " << round;
            c.reach(probe, true);
            journal.clear();
            StepFrame();
            EXPECT_EQ(journal, met) << c.label << ", round " << round;
            c.reach(probe, false);
        }
    }
}

// A pooled drop woken by another's hook, a box made under a parent that is off until later,
// one moved under a switched-off parent and back between two steps, and triggers made solid
// and solid boxes made triggers between steps: each begins its contacts at the step that
// first sees it able to, and only then.
TEST_F(TriggerContactTest, CollidersSwitchedByHooksParentsAndTriggerFlagsBeginOnce) {
    UseFrameTime(0.02);  // one step a frame
    struct Waker : engine::Behaviour {
        engine::GameObject* pooled = nullptr;
        void OnTriggerEnter(engine::Collider&) override { pooled->SetActive(true); }
    };
    engine::GameObject& pooled = Body("pooled", "Pooled", {6, 0.5f}, true);
    pooled.SetActive(false);
    Body("pool-floor", "Floor", {6, 0}, false);
    engine::GameObject& waker = Body("waker", "Waker", {0, 0.5f}, true);
    waker.AddComponent<Waker>().pooled = &pooled;
    Body("floor", "Floor", {0, 0}, false);
    engine::GameObject& shelf = scene().CreateObject("shelf");
    shelf.SetActive(false);
    engine::GameObject& shelved = Body("shelved", "Shelved", {12, 0.5f}, true);
    shelved.SetParent(&shelf);
    Body("shelf-floor", "Floor", {12, 0}, false);
    engine::GameObject& crate = scene().CreateObject("crate");
    engine::GameObject& mover = Body("mover", "Mover", {18, 0.5f}, true);
    Body("mover-floor", "Floor", {18, 0}, false);
    engine::GameObject& flag = Body("flag", "Flag", {24, 0.5f}, true);
    Body("flag-floor", "Floor", {24, 0}, false);
    engine::GameObject& solid = Body("solid", "Solid", {30, 0.5f}, false);
    Body("solid-trigger", "SolidTrigger", {30, 0}, false);

    const struct {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> begun;
    } steps[] = {
        {"the first step: the waker wakes the pooled drop",
         [] {},
         {"waker<-Floor", "floor<-Waker", "mover<-Floor", "mover-floor<-Mover", "flag<-Floor",
          "flag-floor<-Flag"}},
        {"the woken drop", [] {}, {"pooled<-Floor", "pool-floor<-Pooled"}},
        {"the shelf switched on",
         [&] { shelf.SetActive(true); },
         {"shelved<-Floor", "shelf-floor<-Shelved"}},
        {"the mover put under a crate switched off and on",
         [&] {
             mover.SetParent(&crate);
             crate.SetActive(false);
             crate.SetActive(true);
         },
         {"mover<-Floor", "mover-floor<-Mover"}},
        {"the flag made solid",
         [&] { flag.GetComponent<engine::BoxCollider>()->isTrigger = false; },
         {}},
        {"the flag a trigger again",
         [&] { flag.GetComponent<engine::BoxCollider>()->isTrigger = true; },
         {"flag<-Floor", "flag-floor<-Flag"}},
        {"a solid pair's one side made a trigger",
         [&] { solid.GetComponent<engine::BoxCollider>()->isTrigger = true; },
         {"solid<-SolidTrigger", "solid-trigger<-Solid"}},
        {"nothing changed", [] {}, {}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        journal.clear();
        s.change();
        StepFrame();
        EXPECT_EQ(journal, s.begun);
    }
}

}  // namespace

namespace {

// Batches of pooled boxes woken at once (one, a few, a whole shower), at places out of order
// along x among boxes that stay: each step begins exactly the pairs that a test of every pair
// finds, however many come at once. Places are quarters, so both sides add up exactly.
TEST_F(TriggerContactTest, BoxesWokenInBatchesAmongThoseThatStayFindEveryPair) {
    UseFrameTime(0.02);  // one step a frame
    constexpr int kStaying = 10, kPooled = 40;
    std::vector<engine::GameObject*> boxes;
    std::vector<engine::Vector2> places;
    for (int i = 0; i < kStaying + kPooled; ++i) {
        const std::string name = "b" + std::to_string(i);
        const bool staying = i < kStaying;
        // Spread over 20 units in an order that jumps about along x.
        const engine::Vector2 at{static_cast<float>((i * 13) % 40) * 0.5f - 10,
                                 static_cast<float>(i % 4) * 0.75f};
        boxes.push_back(&Body(name.c_str(), name.c_str(), at, !staying));
        places.push_back(at);
        if (!staying) boxes.back()->SetActive(false);
    }
    StepFrame();
    journal.clear();
    std::vector<bool> awake(boxes.size(), false);
    for (int i = 0; i < kStaying; ++i) awake[static_cast<size_t>(i)] = true;
    std::set<std::pair<int, int>> before;
    int next = 0;  // the next pooled box to come out
    for (int batch : {1, 3, 9, 20, 7}) {
        SCOPED_TRACE(batch);
        // The oldest of the pooled go back, and the batch comes out of the pool in its order.
        for (int i = kStaying; i < kStaying + next && batch > 5; i += 2) {
            boxes[static_cast<size_t>(i)]->SetActive(false);
            awake[static_cast<size_t>(i)] = false;
        }
        for (int k = 0; k < batch; ++k, ++next) {
            const int i = kStaying + next % kPooled;
            boxes[static_cast<size_t>(i)]->SetActive(true);
            awake[static_cast<size_t>(i)] = true;
        }
        std::set<std::pair<int, int>> now;
        std::vector<std::string> want;
        for (int a = 0; a < kStaying + kPooled; ++a) {
            for (int b = a + 1; b < kStaying + kPooled; ++b) {
                if (!awake[static_cast<size_t>(a)] || !awake[static_cast<size_t>(b)]) continue;
                if (b < kStaying) continue;  // two solid boxes meet nothing
                const engine::Vector2 d =
                    places[static_cast<size_t>(a)] - places[static_cast<size_t>(b)];
                if (std::fabs(d.x) >= 1 || std::fabs(d.y) >= 1) continue;
                now.insert({a, b});
                if (before.count({a, b})) continue;
                want.push_back("b" + std::to_string(a) + "<-b" + std::to_string(b));
                want.push_back("b" + std::to_string(b) + "<-b" + std::to_string(a));
            }
        }
        journal.clear();
        StepFrame();
        EXPECT_EQ(journal, want);
        EXPECT_FALSE(want.empty());
        before = now;
    }
}

}  // namespace

namespace {

// Once the world has met its colliders, steps in which ever more of them leave and come back
// as a batch, or are switched off and on between two steps, allocate nothing: the lists keep
// room for every collider.
TEST_F(TriggerContactTest, StepsWithBatchesAndRestartsAllocateNothingOnceWarm) {
    UseFrameTime(0.02);  // one step a frame
    Body("floor", "Floor", {0, 0}, false).transform().set_localScale({40, 1, 1});
    std::vector<engine::GameObject*> drops;
    for (int i = 0; i < 30; ++i) {
        const std::string name = "d" + std::to_string(i);
        drops.push_back(&Body(name.c_str(), "Drop", {static_cast<float>(i % 15) - 7, 0.5f}, true));
    }
    // The first k leave for a step and come back together; the next k restart.
    auto round = [&](int k) {
        for (int i = 0; i < k; ++i) drops[static_cast<size_t>(i)]->SetActive(false);
        StepFrame();
        for (int i = 0; i < 2 * k; ++i) {
            drops[static_cast<size_t>(i)]->SetActive(true);
            if (i >= k) {
                drops[static_cast<size_t>(i)]->SetActive(false);
                drops[static_cast<size_t>(i)]->SetActive(true);
            }
        }
        StepFrame();
    };
    StepFrame();
    round(1);  // the scene's own lists for switching objects grow here
    journal.clear();
    journal.reserve(4096);
    testing_support::AllocationCounter counter;
    if (!counter.counting()) GTEST_SKIP() << "allocations are counted in the sanitizer build";
    for (int k = 2; k <= 15; ++k) round(k);
    EXPECT_EQ(counter.allocations(), 0);
    EXPECT_FALSE(journal.empty());
}

}  // namespace
