#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/collider.h"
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

}  // namespace
