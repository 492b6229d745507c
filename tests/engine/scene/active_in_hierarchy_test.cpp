// activeInHierarchy is kept as a flag rather than walked: after every kind of change it must
// agree with the walk up the parent chain, for every object of the scene.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/engine_fixture.h"

namespace {

// The reference the kept flag is measured against. It starts at the object itself and uses only
// activeSelf and parent, never the flag, so a stale flag can't hide here. One switched-off link
// anywhere up to the root makes the object inactive.
bool WalkedActive(const engine::GameObject& object) {
    for (const engine::GameObject* o = &object; o; o = o->parent()) {
        if (!o->activeSelf()) return false;
    }
    return true;
}

// Adds the object first, then its children depth first, inactive ones included, since their flags
// must be right too.
void CollectTree(engine::GameObject& object, std::vector<engine::GameObject*>& out) {
    out.push_back(&object);
    for (size_t i = 0; i < object.childCount(); ++i) CollectTree(*object.GetChild(i), out);
}

// Records what its object's activity looked like from inside its hooks.
struct ActivityProbe : engine::Behaviour {
    // One entry per hook call, so the lengths show how often each hook ran and the values what the
    // flag said at that moment.
    std::vector<bool> seenOnEnable, seenOnDisable;
    void OnEnable() override { seenOnEnable.push_back(gameObject().activeInHierarchy()); }
    void OnDisable() override { seenOnDisable.push_back(gameObject().activeInHierarchy()); }
};

// a > b > c (off) > d, a > e; f (off) > g; template t > t1.
struct Tree {
    // Plain pointers to objects made by the scene. After a case that destroys one, reach the
    // survivors through the scene's roots rather than through these.
    engine::GameObject *a, *b, *c, *d, *e, *f, *g, *t, *t1;
    explicit Tree(engine::Scene& s) {
        a = &s.CreateObject("a");
        b = &s.CreateObject("b", a);
        c = &s.CreateObject("c", b);
        d = &s.CreateObject("d", c);
        e = &s.CreateObject("e", a);
        f = &s.CreateObject("f");
        g = &s.CreateObject("g", f);
        t = &s.CreateTemplate("t");
        t1 = &s.CreateObject("t1", t);
        // Switched off only once the tree is complete, so d and g become inactive through their
        // parents' change. Creation under a parent already off has its own case below.
        c->SetActive(false);
        f->SetActive(false);
    }
};

// Each change runs on a freshly built Tree. The name becomes part of the test's name, so it must
// be unique and hold only letters, digits or underscores.
struct ChangeCase {
    const char* name;
    std::function<void(engine::Scene&, Tree&)> change;
};

class ActiveInHierarchyTest : public testing_support::EngineTest,
                              public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ActiveInHierarchyTest, AgreesWithTheParentWalkAfterTheChange) {
    Tree tree(scene());
    GetParam().change(scene(), tree);
    // Gathered after the change, so copies and newly created objects are checked as well, wherever
    // they ended up.
    std::vector<engine::GameObject*> all;
    for (size_t i = 0; i < scene().rootCount(); ++i) CollectTree(scene().GetRoot(i), all);
    // The template's tree is added from its own pointer, so the check doesn't depend on the scene
    // listing templates among its roots.
    CollectTree(*tree.t, all);
    // Tree makes nine objects and some cases add more. Without this guard, a walk that found
    // nothing would pass unnoticed.
    ASSERT_GE(all.size(), 9u);
    for (const engine::GameObject* o : all) {
        EXPECT_EQ(o->activeInHierarchy(), WalkedActive(*o)) << o->name();
    }
}

INSTANTIATE_TEST_SUITE_P(KindsOfChange, ActiveInHierarchyTest,
                         ::testing::
                             Values(
                                 ChangeCase{"Built", [](engine::Scene&, Tree&) {}},
                                 ChangeCase{"RootOff",
                                            [](engine::Scene&, Tree& t) { t.a->SetActive(false); }},
                                 ChangeCase{"RootOffAndOn",
                                            [](engine::Scene&, Tree& t) {
                                                t.a->SetActive(false);
                                                // a, b and e must come back on, while c is still off
                                                // by its own switch and keeps d inactive. Simply
                                                // setting the flag on everything below a would fail
                                                // here.
                                                t.a->SetActive(true);
                                            }},
                                 ChangeCase{"InnerOnUnderActiveChain",
                                            [](engine::Scene&, Tree& t) { t.c->SetActive(true); }},
                                 ChangeCase{"InnerOnUnderInactiveRoot",
                                            [](engine::Scene&, Tree& t) {
                                                t.a->SetActive(false);
                                                // c's own switch is now on, but a is off above it,
                                                // so the flags of c and d must stay false.
                                                t.c->SetActive(true);
                                            }},
                                 ChangeCase{"InactiveRootOn",
                                            [](engine::Scene&, Tree& t) { t.f->SetActive(true); }},
                                 ChangeCase{"MovedUnderInactiveParent",
                                            [](engine::Scene&, Tree& t) { t.e->SetParent(t.f); }},
                                 ChangeCase{
                                     "MovedOutFromUnderInactive",
                                     [](engine::Scene&, Tree& t) { t.d->SetParent(t.a, true); }},
                                 ChangeCase{
                                     "MovedToTheRoots",
                                     [](engine::Scene&, Tree& t) { t.g->SetParent(nullptr); }},
                                 ChangeCase{"SubtreeMovedUnderInactive",
                                            [](engine::Scene&, Tree& t) { t.b->SetParent(t.g); }},
                                 ChangeCase{
                                     "CreatedUnderInactive",
                                     [](engine::Scene& s, Tree& t) { s.CreateObject("h", t.g); }},
                                 ChangeCase{
                                     "TemplateCopiedUnderActive",
                                     [](engine::Scene& s, Tree& t) { s.Instantiate(*t.t, t.e); }},
                                 ChangeCase{
                                     "TemplateCopiedToTheRoots",
                                     [](engine::Scene& s, Tree& t) { s.Instantiate(*t.t); }},
                                 ChangeCase{
                                     "SubtreeWithInactiveInnerCopied",
                                     [](engine::Scene& s, Tree& t) { s.Instantiate(*t.b, t.a); }},
                                 ChangeCase{
                                     "InactiveRootCopiedUnderActive",
                                     [](engine::Scene& s, Tree& t) { s.Instantiate(*t.f, t.a); }},
                                 ChangeCase{"CopyUnderInactiveSwitchedOn",
                                            [](engine::Scene& s, Tree& t) {
                                                // The copy of b starts inactive because f, above g,
                                                // is off. Switching f on must reach it through g,
                                                // and switching the copy off afterwards must take
                                                // its own subtree down while f and g stay active.
                                                engine::GameObject& copy = s.Instantiate(*t.b, t.g);
                                                t.f->SetActive(true);
                                                copy.SetActive(false);
                                            }},
                                 ChangeCase{"ParentDestroyedChildMovedAway",
                                            [](engine::Scene& s, Tree& t) {
                                                // d leaves the switched-off c for the active e and
                                                // so becomes active itself. Moving it first also
                                                // takes it out of the subtree that is then
                                                // destroyed.
                                                t.d->SetParent(t.e);
                                                // No frame is stepped after this, and the test still
                                                // asks for nine objects, so b and c have to be
                                                // reachable at that point with flags that agree with
                                                // the walk.
                                                s.Destroy(*t.b);
                                            }}),
                         [](const ::testing::TestParamInfo<ChangeCase>& info) {
                             return std::string(info.param.name);
                         });

using ActiveInHierarchyHooksTest = testing_support::EngineTest;

// The hooks a switch runs already see the object's new activity, below the switched object too.
TEST_F(ActiveInHierarchyHooksTest, HooksSeeTheNewActivity) {
    engine::GameObject& root = scene().CreateObject("root");
    engine::GameObject& leaf = scene().CreateObject("leaf", &root);
    // Added to an active object, the probe is enabled at once, which gives the first true in
    // seenOnEnable; no frame is stepped in this test.
    auto& probe = leaf.AddComponent<ActivityProbe>();
    // Only the root is switched, so the leaf's hooks run because of an ancestor: OnDisable sees
    // false here, and OnEnable sees true on the next line.
    root.SetActive(false);
    root.SetActive(true);
    engine::GameObject& other = scene().CreateObject("other");
    other.SetActive(false);
    // Moving under a parent that is already off is a switch too: it runs OnDisable a second time,
    // again seeing false.
    leaf.SetParent(&other);
    // Comparing whole vectors checks the number of calls as well as the values, so a hook run
    // twice for one change, or not at all, fails. A flag updated only after the hooks would give
    // the opposite values for the switches.
    EXPECT_EQ(probe.seenOnEnable, (std::vector<bool>{true, true}));
    EXPECT_EQ(probe.seenOnDisable, (std::vector<bool>{false, false}));
}

}  // namespace
