#include <gmock/gmock.h>
#include <gtest/gtest.h>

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
