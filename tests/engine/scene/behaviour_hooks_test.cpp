#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/loop/routine.h"
#include "support/engine_fixture.h"
#include "support/hook_recorder.h"

using testing::ElementsAre;
using testing_support::EngineTest;
using testing_support::HookRecorder;

namespace {

class BehaviourHooksTest : public EngineTest {
  protected:
    // The journal must outlive the engine, whose shutdown still writes to it.
    ~BehaviourHooksTest() override { ShutDownEngine(); }
    std::vector<std::string> journal;
};

TEST_F(BehaviourHooksTest, AwakeAndEnableAtCreationStartBeforeFirstUpdate) {
    engine::GameObject& go = scene().CreateObject("a");
    go.AddComponent<HookRecorder>(&journal, "a");
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable"));

    journal.clear();
    StepFrame();
    // The first frame at 60 fps runs no physics step (0.0167 s < 0.02 s).
    EXPECT_THAT(journal, ElementsAre("a.Start", "a.Update", "a.LateUpdate"));
    journal.clear();
    StepFrame();
    EXPECT_THAT(journal, ElementsAre("a.FixedUpdate", "a.Update", "a.LateUpdate"));
}

TEST_F(BehaviourHooksTest, CreatedInactiveWakesOnFirstActivationOnly) {
    engine::GameObject& go = scene().CreateObject("a");
    go.SetActive(false);
    go.AddComponent<HookRecorder>(&journal, "a");
    StepFrames(3);
    EXPECT_TRUE(journal.empty());

    go.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable"));
    go.SetActive(false);
    go.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable"));
}

TEST_F(BehaviourHooksTest, InactiveParentSilencesChildren) {
    engine::GameObject& parent = scene().CreateObject("p");
    engine::GameObject& child = scene().CreateObject("c", &parent);
    auto& rec = child.AddComponent<HookRecorder>(&journal, "c");
    StepFrames(2);
    int updatesBefore = rec.updates;

    parent.SetActive(false);
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    StepFrames(5);
    EXPECT_EQ(rec.updates, updatesBefore);
    EXPECT_EQ(journal.back(), "c.OnDisable");

    parent.SetActive(true);
    StepFrame();
    EXPECT_EQ(rec.updates, updatesBefore + 1);
}

TEST_F(BehaviourHooksTest, DisabledBehaviourGetsNoFrameHooks) {
    engine::GameObject& go = scene().CreateObject("a");
    auto& rec = go.AddComponent<HookRecorder>(&journal, "a");
    rec.set_enabled(false);
    StepFrames(4);
    EXPECT_EQ(rec.updates, 0);
    EXPECT_EQ(rec.fixedUpdates, 0);
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable"));
}

TEST_F(BehaviourHooksTest, DestructionWaitsForTheEndOfTheFrame) {
    engine::GameObject& go = scene().CreateObject("doomed");
    engine::GameObject& child = scene().CreateObject("kid", &go);
    child.AddComponent<HookRecorder>(&journal, "kid");
    engine::Ref<engine::GameObject> ref(&go);
    StepFrame();

    scene().Destroy(go);
    EXPECT_TRUE(ref);  // still there until the frame ends
    EXPECT_TRUE(go.destroyRequested());
    journal.clear();
    StepFrame();
    EXPECT_FALSE(ref);
    // A destroyed object takes no more hooks in its last frame.
    EXPECT_THAT(journal, ElementsAre("kid.OnDisable", "kid.OnDestroy"));
    EXPECT_EQ(scene().Find("doomed"), nullptr);
}

// Destroyed in the middle of a frame, an object takes none of that frame's remaining hooks
// (its own Update, its routines, LateUpdate), only OnDisable and OnDestroy at the frame's end.
TEST_F(BehaviourHooksTest, DestroyedMidFrameTakesNoMoreHooksThatFrame) {
    struct Killer : engine::Behaviour {
        engine::GameObject* victim = nullptr;
        void Update() override {
            if (victim) scene().Destroy(*victim);
            victim = nullptr;
        }
    };
    struct Waiter : HookRecorder {
        using HookRecorder::HookRecorder;
        std::vector<std::string>* log = nullptr;
        void Start() override {
            StartRoutine([](Waiter* self) -> engine::Routine {
                for (;;) {
                    co_await engine::NextFrame{};
                    self->log->push_back("victim.routine");
                }
            }(this));
        }
    };
    auto& killer = scene().CreateObject("killer").AddComponent<Killer>();
    engine::GameObject& victim = scene().CreateObject("victim");
    victim.AddComponent<Waiter>(&journal, "victim").log = &journal;
    StepFrames(2);
    journal.clear();

    killer.victim = &victim;
    StepFrame();
    EXPECT_THAT(journal, ElementsAre("victim.FixedUpdate", "victim.OnDisable", "victim.OnDestroy"));
}

TEST_F(BehaviourHooksTest, ObjectsMadeDuringUpdateStartNextFrame) {
    struct Spawner : engine::Behaviour {
        std::vector<std::string>* journal;
        bool done = false;
        explicit Spawner(std::vector<std::string>* j) : journal(j) {}
        void Update() override {
            if (done) return;
            done = true;
            scene().CreateObject("late").AddComponent<HookRecorder>(journal, "late");
        }
    };
    scene().CreateObject("s").AddComponent<Spawner>(&journal);
    StepFrame();
    EXPECT_THAT(journal, ElementsAre("late.Awake", "late.OnEnable"));
    journal.clear();
    StepFrame();
    EXPECT_THAT(journal,
                ElementsAre("late.Start", "late.FixedUpdate", "late.Update", "late.LateUpdate"));
}

TEST_F(BehaviourHooksTest, ShuttingDownRunsEveryDestroyHook) {
    scene().CreateObject("a").AddComponent<HookRecorder>(&journal, "a");
    engine::GameObject& sleeping = scene().CreateObject("b");
    sleeping.SetActive(false);
    sleeping.AddComponent<HookRecorder>(&journal, "b");
    journal.clear();
    ShutDownEngine();
    // An object that never woke gets no destroy hook.
    EXPECT_THAT(journal, ElementsAre("a.OnDisable", "a.OnDestroy"));
}

}  // namespace

namespace {

// Writes its number into the frame's list on Update and counts its starts.
struct Numbered : engine::Behaviour {
    int number = 0;
    int starts = 0;
    std::vector<int>* updated = nullptr;
    engine::Behaviour* wakeInUpdate = nullptr;  // enabled from this one's Update
    void Start() override { ++starts; }
    void Update() override {
        updated->push_back(number);
        if (wakeInUpdate) wakeInUpdate->set_enabled(true);
    }
};

// The frame's phases pass over idle behaviours by a mark kept beside each; whatever switches
// them on again, they must come back, in their place, and start once.
TEST_F(BehaviourHooksTest, EverySwitchBackBringsTheBehaviourBackInItsPlace) {
    std::vector<int> updated;
    std::vector<engine::GameObject*> objects;
    std::vector<Numbered*> all;
    engine::GameObject& shelf = scene().CreateObject("shelf");
    shelf.SetActive(false);
    for (int i = 0; i < 20; ++i) {
        engine::GameObject& go = scene().CreateObject("n" + std::to_string(i));
        auto& b = go.AddComponent<Numbered>();
        b.number = i;
        b.updated = &updated;
        objects.push_back(&go);
        all.push_back(&b);
    }
    auto expected = [&] {
        std::vector<int> live;
        for (Numbered* b : all) {
            if (b && b->isActiveAndEnabled()) live.push_back(b->number);
        }
        return live;
    };
    auto frame = [&](const char* after) {
        std::vector<int> want = expected();
        updated.clear();
        StepFrame();
        EXPECT_EQ(updated, want) << after;
    };
    objects[19]->SetActive(false);  // before its first frame: not started yet
    frame("made");
    EXPECT_EQ(all[19]->starts, 0);
    objects[3]->SetActive(false);
    all[4]->set_enabled(false);
    objects[5]->SetParent(&shelf);
    for (int i = 8; i < 18; ++i) objects[i]->SetActive(false);  // a run of idle ones
    frame("switched off");
    frame("still off");
    objects[3]->SetActive(true);
    all[4]->set_enabled(true);
    objects[5]->SetParent(nullptr);
    objects[12]->SetActive(true);
    objects[19]->SetActive(true);
    frame("back on");
    shelf.SetActive(true);
    objects[6]->SetParent(&shelf);
    frame("under a shelf switched on");
    scene().Destroy(*objects[1]);
    all[1] = nullptr;
    StepFrame();  // gone at the end of that frame
    frame("after a gap was closed");
    objects[16]->SetActive(true);
    all[2]->set_enabled(false);
    all[0]->wakeInUpdate = all[2];
    updated.clear();
    StepFrame();  // woken by a behaviour earlier in the list: its Update comes the same frame
    EXPECT_EQ(updated.back(), 19);
    EXPECT_NE(std::find(updated.begin(), updated.end(), 2), updated.end());
    all[0]->wakeInUpdate = nullptr;
    frame("woken");
    for (Numbered* b : all) {
        if (!b) continue;
        EXPECT_EQ(b->starts, 1) << b->number;  // once, however often switched
    }
}

// Behaviours with only some of the frame hooks: each phase learns which ones a behaviour
// lacks and passes it over from then on, and never skips a hook it has, through switches and
// copies.
struct FixedAndLateOnly : engine::Behaviour {
    int fixed = 0, late = 0;
    void FixedUpdate() override { ++fixed; }
    void LateUpdate() override { ++late; }
};
struct UpdateOnly : engine::Behaviour {
    int updates = 0;
    void Update() override { ++updates; }
};

TEST_F(BehaviourHooksTest, APhasePassesOverTheHooksABehaviourLacksAndCallsTheOthers) {
    UseFrameTime(0.02);  // one physics step a frame
    engine::GameObject& go = scene().CreateObject("a");
    auto& some = go.AddComponent<FixedAndLateOnly>();
    auto& update = go.AddComponent<UpdateOnly>();
    StepFrames(3);
    EXPECT_EQ(some.fixed, 3);
    EXPECT_EQ(some.late, 3);
    EXPECT_EQ(update.updates, 3);

    // Switched off and on, disabled and enabled, and a copy made after their kinds were
    // learnt: each still takes every hook it has.
    go.SetActive(false);
    StepFrame();
    go.SetActive(true);
    update.set_enabled(false);
    StepFrame();
    update.set_enabled(true);
    engine::GameObject& copy = scene().Instantiate(go);
    // The copy starts with the original's counts.
    auto& copied = *copy.GetComponent<FixedAndLateOnly>();
    auto& copiedUpdate = *copy.GetComponent<UpdateOnly>();
    ASSERT_EQ(copied.fixed, 4);
    ASSERT_EQ(copiedUpdate.updates, 3);
    StepFrames(4);
    EXPECT_EQ(some.fixed, 3 + 1 + 4);
    EXPECT_EQ(some.late, 3 + 1 + 4);
    EXPECT_EQ(update.updates, 3 + 4);
    EXPECT_EQ(copied.fixed, 4 + 4);
    EXPECT_EQ(copied.late, 4 + 4);
    EXPECT_EQ(copiedUpdate.updates, 3 + 4);
}

}  // namespace
