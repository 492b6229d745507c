/*
 * Checks object lifetime, copying, hierarchy and activation through the fixture's scene. Copies,
 * parent changes, transform writes and switches on or off are read back straight after the call,
 * because they take effect at once. Destruction and scene loads are deferred, so those tests call
 * StepFrame before looking at the result. Hooks are observed through counters on small behaviours,
 * or through a journal that has to outlive the engine writing to it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/allocation_counter.h"
#include "support/engine_fixture.h"
#include "support/hook_recorder.h"

using testing::ElementsAre;
using testing_support::EngineTest;
using testing_support::HookRecorder;

namespace {

// Holds one plain value to show that a copy takes fields along, and a wake count to show which
// objects really woke.
struct Counter : engine::Behaviour {
    int value = 0;
    int awakes = 0;
    void Awake() override { ++awakes; }
};

using GameObjectTest = EngineTest;

// The template carries a distinct tag, layer, position and value, and a child with its own value,
// so that a field or level left out of the copy shows up.
TEST_F(GameObjectTest, TemplateCopyIsDeepAndNamedClone) {
    engine::GameObject& tpl = scene().CreateTemplate("Light");
    tpl.set_tag("Ghost");
    tpl.set_layer(3);
    tpl.transform().set_localPosition({1, 2, 0});
    tpl.AddComponent<Counter>().value = 7;
    engine::GameObject& child = scene().CreateObject("glow", &tpl);
    child.AddComponent<Counter>().value = 9;

    // The template itself never wakes.
    EXPECT_EQ(tpl.GetComponent<Counter>()->awakes, 0);

    engine::GameObject& parent = scene().CreateObject("lights");
    // Instantiate wakes the copy before it returns: awakes is read as 1 below without a frame
    // being stepped, while the template's count was still 0.
    engine::GameObject& copy = scene().Instantiate(tpl, &parent);
    EXPECT_EQ(copy.name(), "Light(Clone)");
    EXPECT_EQ(copy.tag(), "Ghost");
    EXPECT_EQ(copy.layer(), 3);
    EXPECT_EQ(copy.parent(), &parent);
    EXPECT_EQ(copy.transform().localPosition(), engine::Vector3(1, 2, 0));
    ASSERT_NE(copy.GetComponent<Counter>(), tpl.GetComponent<Counter>());
    EXPECT_EQ(copy.GetComponent<Counter>()->value, 7);
    EXPECT_EQ(copy.GetComponent<Counter>()->awakes, 1);
    engine::GameObject* copiedChild = copy.FindChild("glow");
    ASSERT_NE(copiedChild, nullptr);
    EXPECT_NE(copiedChild, &child);
    EXPECT_EQ(copiedChild->GetComponent<Counter>()->value, 9);

    // Changing the copy leaves the template alone.
    copy.GetComponent<Counter>()->value = 1;
    // The copy's value went from 7 to 1, so a component shared between the two would read 1 here.
    EXPECT_EQ(tpl.GetComponent<Counter>()->value, 7);
}

TEST_F(GameObjectTest, InactiveTemplateCopyWakesWhenActivated) {
    engine::GameObject& tpl = scene().CreateTemplate("t");
    // The inactive flag is copied along with the rest, so the copy stays asleep until its own
    // SetActive(true).
    tpl.SetActive(false);
    tpl.AddComponent<Counter>();
    engine::GameObject& copy = scene().Instantiate(tpl);
    EXPECT_EQ(copy.GetComponent<Counter>()->awakes, 0);
    copy.SetActive(true);
    EXPECT_EQ(copy.GetComponent<Counter>()->awakes, 1);
}

TEST_F(GameObjectTest, WorldTransformFollowsTheParentChain) {
    engine::GameObject& root = scene().CreateObject("root");
    root.transform().set_localPosition({10, 0, 0});
    root.transform().set_localScale({2, 2, 1});
    root.transform().set_localEulerAngles({0, 0, 90});
    engine::GameObject& child = scene().CreateObject("child", &root);
    child.transform().set_localPosition({1, 0, 0});

    // The local point (1, 0) is scaled by 2 to (2, 0), turned 90 degrees to (0, 2), then moved by
    // the root's (10, 0) to (10, 2).
    engine::Vector3 p = child.transform().position();
    EXPECT_NEAR(p.x, 10, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);

    // Setting a world position runs the chain backwards: (0, 0) less the root's (10, 0) is (-10,
    // 0), turned back 90 degrees it is (0, 10), and divided by the scale 2 it is (0, 5).
    child.transform().set_position({0, 0, 0});
    engine::Vector3 local = child.transform().localPosition();
    EXPECT_NEAR(local.x, 0, 1e-5);
    EXPECT_NEAR(local.y, 5, 1e-5);
    EXPECT_NEAR(child.transform().position().x, 0, 1e-5);
}

TEST_F(GameObjectTest, ReparentingKeepsWorldPositionWhenAsked) {
    engine::GameObject& a = scene().CreateObject("a");
    a.transform().set_localPosition({3, 0, 0});
    engine::GameObject& b = scene().CreateObject("b");
    b.transform().set_localPosition({1, 1, 0});

    // With true as second argument the local position is recomputed to hold the world one: world x
    // 1 under a parent at x 3 gives local x -2.
    b.SetParent(&a, true);
    EXPECT_EQ(b.parent(), &a);
    EXPECT_NEAR(b.transform().position().x, 1, 1e-5);
    EXPECT_NEAR(b.transform().localPosition().x, -2, 1e-5);

    // A parent cannot become its own descendant's child.
    a.SetParent(&b);
    // The refused call leaves the parent as it was, here none, so the tree gets no cycle.
    EXPECT_EQ(a.parent(), nullptr);
}

TEST_F(GameObjectTest, FindChildByNameAndPath) {
    engine::GameObject& level = scene().CreateObject("Level");
    engine::GameObject& grid = scene().CreateObject("grid", &level);
    engine::GameObject& trip = scene().CreateObject("trip", &grid);
    EXPECT_EQ(level.FindChild("grid"), &grid);
    EXPECT_EQ(level.FindChild("grid/trip"), &trip);
    EXPECT_EQ(level.FindChild("trip"), nullptr);  // direct children only
    EXPECT_EQ(level.FindChild("grid/none"), nullptr);
    // Unlike FindChild, the scene's Find reaches objects at any depth, here two levels below a
    // root.
    EXPECT_EQ(scene().Find("trip"), &trip);
}

TEST_F(GameObjectTest, SceneLoadKeepsOnlySurvivors) {
    std::vector<std::string> journal;
    engine::GameObject& keeper = scene().CreateObject("keeper");
    scene().DontDestroyOnLoad(keeper);
    keeper.AddComponent<HookRecorder>(&journal, "keeper");
    scene().CreateObject("level").AddComponent<HookRecorder>(&journal, "level");
    int builds = 0;
    // The builder runs in the next StepFrame and is kept for ReloadScene, which raises builds to
    // 2. It captures builds by reference, so that variable must stay alive as long as a load can
    // still run.
    engine().LoadScene([&](engine::Scene& s) {
        ++builds;
        s.CreateObject("fresh");
    });
    // Drops the wake entries. The old scene is torn down in the coming frame, so its OnDestroy
    // still lands in the cleared journal.
    journal.clear();
    StepFrame();
    EXPECT_EQ(builds, 1);
    EXPECT_NE(scene().Find("keeper"), nullptr);
    EXPECT_NE(scene().Find("fresh"), nullptr);
    EXPECT_EQ(scene().Find("level"), nullptr);
    EXPECT_THAT(journal, testing::Contains("level.OnDestroy"));
    EXPECT_THAT(journal, testing::Not(testing::Contains("keeper.OnDestroy")));

    engine().ReloadScene();
    StepFrame();
    EXPECT_EQ(builds, 2);
    // The keeper's recorder still points at the local journal and writes to it on shutdown, so the
    // engine has to go first.
    ShutDownEngine();  // before the journal goes
}

TEST_F(GameObjectTest, RefReadsNullAfterDestruction) {
    engine::GameObject& go = scene().CreateObject("x");
    engine::Ref<Counter> counter(&go.AddComponent<Counter>());
    // Destroy takes a component as well as an object. The Ref stays set until the frame ends, then
    // reads as null.
    scene().Destroy(*counter);
    EXPECT_TRUE(counter);
    StepFrame();
    EXPECT_FALSE(counter);
    EXPECT_NE(scene().Find("x"), nullptr);  // only the component went
    EXPECT_EQ(go.GetComponent<Counter>(), nullptr);
}

// Switches another object on while it is itself switched on: the nested reconcile must leave
// the outer one's list as it was.
struct Switcher : engine::Behaviour {
    engine::GameObject* other = nullptr;
    int enables = 0;
    void OnEnable() override {
        ++enables;
        if (other) other->SetActive(true);
    }
};

// Activating the parent enables first, whose hook activates other and so enables third in the
// middle of the outer pass. The outer pass must then still reach second, on the child, and no
// behaviour may be enabled twice.
TEST_F(GameObjectTest, SwitchingOnInsideAnEnableHookReachesEveryBehaviour) {
    engine::GameObject& parent = scene().CreateObject("parent");
    parent.SetActive(false);
    engine::GameObject& other = scene().CreateObject("other");
    other.SetActive(false);
    auto& first = parent.AddComponent<Switcher>();
    first.other = &other;
    auto& second = scene().CreateObject("child", &parent).AddComponent<Switcher>();
    auto& third = other.AddComponent<Switcher>();
    parent.SetActive(true);
    EXPECT_EQ(first.enables, 1);
    EXPECT_EQ(second.enables, 1);
    EXPECT_EQ(third.enables, 1);
    EXPECT_TRUE(third.isActiveAndEnabled());
}

TEST_F(GameObjectTest, SwitchingAWarmObjectOnAndOffAllocatesNothing) {
    engine::GameObject& drop = scene().CreateObject("drop");
    drop.AddComponent<Counter>();
    scene().CreateObject("head", &drop).AddComponent<Counter>();
    drop.SetActive(false);
    drop.SetActive(true);  // the first switch sizes what the scene keeps for it
    // Created after the warm-up switch, so that the buffers grown there are not counted.
    testing_support::AllocationCounter counter;
    // Without counting, allocations() would prove nothing, so the test is skipped instead of
    // passing emptily.
    if (!counter.counting()) GTEST_SKIP() << "allocations are counted in the sanitizer build";
    for (int i = 0; i < 10; ++i) {
        drop.SetActive(false);
        drop.SetActive(true);
    }
    EXPECT_EQ(counter.allocations(), 0);
}

}  // namespace
