// Object pools: hooks, stack order, the idle limit, clearing, and pools shared under a sign.
#include "core/generic_pool.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"

namespace glimmer {
namespace {

// The id is the maker's running number and starts at 1, so it tells a new item from a reused one.
// The clears count is raised by the return hook of MakePathPool.
struct Item {
    int id = 0;
    int clears = 0;
};
using ItemPtr = std::shared_ptr<Item>;
using ItemPool = GenericPool<ItemPtr>;

// Counts every hook call and what it was given.
struct Hooks {
    int made = 0;
    std::vector<Item*> returned, taken;

    // The three hooks capture this, so the Hooks object has to stay in place and outlive the pool.
    // The tests declare it first, which also makes it the last to be destroyed.
    ItemPool Pool(int maxCount) {
        return ItemPool(
            [this] {
                return std::make_shared<Item>(Item{++made, 0});
            },
            [this](const ItemPtr& p) { returned.push_back(p.get()); },
            [this](const ItemPtr& p) { taken.push_back(p.get()); }, maxCount);
    }
};

TEST(GenericPoolTest, NewObjectsSkipTheTakeHookReturnedOnesGetIt) {
    Hooks hooks;
    ItemPool pool = hooks.Pool(128);
    ItemPtr first = pool.GetT();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(hooks.made, 1);
    EXPECT_TRUE(hooks.taken.empty());

    // The address is noted before the move, since first is null afterwards.
    Item* raw = first.get();
    pool.EnPool(std::move(first));
    EXPECT_EQ(hooks.returned, (std::vector<Item*>{raw}));
    ItemPtr again = pool.GetT();
    EXPECT_EQ(again.get(), raw);
    EXPECT_EQ(hooks.made, 1);
    EXPECT_EQ(hooks.taken, (std::vector<Item*>{raw}));
}

TEST(GenericPoolTest, ObjectsComeBackInReverseOrderOfReturn) {
    Hooks hooks;
    ItemPool pool = hooks.Pool(128);
    ItemPtr a = pool.GetT(), b = pool.GetT(), c = pool.GetT();
    std::vector<Item*> order{a.get(), b.get(), c.get()};
    // Copies are handed in, so a, b and c go on owning the items. The addresses in order therefore
    // stay valid when the pool gives its own copies away below.
    pool.EnPool(a);
    pool.EnPool(b);
    pool.EnPool(c);
    EXPECT_EQ(pool.GetT().get(), order[2]);
    EXPECT_EQ(pool.GetT().get(), order[1]);
    EXPECT_EQ(pool.GetT().get(), order[0]);
    EXPECT_EQ(pool.GetT()->id, 4);  // empty again: the maker runs
}

TEST(GenericPoolTest, AFullPoolRunsTheReturnHookThenLetsTheObjectGo) {
    struct Case {
        int maxCount;
        int kept;
    };
    // Three items come back each time. A limit of 2 keeps two and drops the third, and a limit of
    // 0 keeps none, but the return hook runs three times in both cases.
    for (Case c : {Case{2, 2}, Case{0, 0}}) {
        Hooks hooks;
        ItemPool pool = hooks.Pool(c.maxCount);
        std::vector<ItemPtr> out{pool.GetT(), pool.GetT(), pool.GetT()};
        // Weak pointers watch the items without keeping them alive.
        std::vector<std::weak_ptr<Item>> watch(out.begin(), out.end());
        // The move makes the pool the only owner. With copies, the vector would keep all three
        // alive and the count below would be 3 whatever the limit.
        for (ItemPtr& p : out) pool.EnPool(std::move(p));
        EXPECT_EQ(hooks.returned.size(), 3u) << "maxCount " << c.maxCount;
        // Nothing but the pool holds them: the kept ones live on, the dropped one is freed.
        int alive = 0;
        for (const auto& w : watch) alive += w.expired() ? 0 : 1;
        EXPECT_EQ(alive, c.kept) << "maxCount " << c.maxCount;
    }
}

// Without a maker the pool is just a store: it gives back what was put in, then null once it is
// empty. Missing hooks are simply not called.
TEST(GenericPoolTest, WithoutAMakerAnEmptyPoolGivesNull) {
    ItemPool pool(nullptr, nullptr, nullptr, 4);
    EXPECT_EQ(pool.GetT(), nullptr);
    auto item = std::make_shared<Item>();
    pool.EnPool(item);
    EXPECT_EQ(pool.GetT(), item);
    EXPECT_EQ(pool.GetT(), nullptr);
}

TEST(GenericPoolTest, NullIsNeverPooledAndNegativeLimitsAreRefused) {
    Hooks hooks;
    ItemPool pool = hooks.Pool(4);
    // Null is turned away before the return hook, so hooks may use their argument without a check.
    pool.EnPool(nullptr);
    EXPECT_TRUE(hooks.returned.empty());
    EXPECT_NE(pool.GetT(), nullptr);  // the maker, not a pooled null
    EXPECT_THROW(ItemPool(nullptr, nullptr, nullptr, -1), std::invalid_argument);
}

TEST(GenericPoolTest, ClearForgetsHooksAndFreesIdleObjects) {
    Hooks hooks;
    ItemPool pool = hooks.Pool(4);
    ItemPtr idle = pool.GetT();
    std::weak_ptr<Item> watch = idle;
    // Moved in, so Clear destroys the last owner and the watch can expire.
    pool.EnPool(std::move(idle));
    pool.Clear();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(pool.GetT(), nullptr);
    EXPECT_EQ(hooks.made, 1);

    hooks.returned.clear();
    // A cleared pool still accepts and returns objects, but silently: this item goes in and comes
    // out again without either hook being called.
    pool.EnPool(std::make_shared<Item>());
    EXPECT_TRUE(hooks.returned.empty());
    EXPECT_NE(pool.GetT(), nullptr);
    EXPECT_TRUE(hooks.taken.empty());
}

// Despite its name, makers counts the pools built and not the items made, which shows how often
// LinkSignPool really used its creator.
ItemPool MakePathPool(int& makers) {
    ++makers;
    return ItemPool([] { return std::make_shared<Item>(); }, [](const ItemPtr& p) { ++p->clears; },
                    nullptr, 128);
}

TEST(GenericPoolTest, LinkedPoolsAreSharedUntilTheLastUnlink) {
    testing_support::LogCapture log;
    int makers = 0;
    auto creat = [&makers] { return MakePathPool(makers); };
    // The creator runs only when the sign has no pool of this type yet. The second link gets the
    // same pool, so makers stays at 1.
    auto first = ItemPool::LinkSignPool(GenericSign::playerDie, creat);
    auto second = ItemPool::LinkSignPool(GenericSign::playerDie, creat);
    EXPECT_EQ(first, second);
    EXPECT_EQ(makers, 1);

    ItemPtr path = first->GetT();
    std::weak_ptr<Item> watch = path;
    second->EnPool(std::move(path));
    EXPECT_EQ(watch.lock()->clears, 1);

    // Two links were made, so one remains after this call and the pool is not cleared.
    ItemPool::UnLinkSignPool(GenericSign::playerDie);
    EXPECT_EQ(first->GetT().get(), watch.lock().get());  // still working
    first->EnPool(watch.lock());

    ItemPool::UnLinkSignPool(GenericSign::playerDie);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(first->GetT(), nullptr);  // cleared
    EXPECT_TRUE(log.Errors().empty());

    // A third unlink has no link left to undo. It is reported in the log and not thrown.
    ItemPool::UnLinkSignPool(GenericSign::playerDie);
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"no find sign pool"}));

    // The sign is free again after the last unlink, so linking builds a new pool and makers goes
    // to 2. The old pool is not revived.
    auto fresh = ItemPool::LinkSignPool(GenericSign::playerDie, creat);
    EXPECT_NE(fresh, first);
    EXPECT_EQ(makers, 2);
    EXPECT_NE(fresh->GetT(), nullptr);
    ItemPool::UnLinkSignPool(GenericSign::playerDie);  // the registry lives for the process
}

TEST(GenericPoolTest, SharedPoolsOfDifferentTypesUnderOneSignAreApart) {
    testing_support::LogCapture log;
    int makers = 0;
    auto items =
        ItemPool::LinkSignPool(GenericSign::playerDie, [&makers] { return MakePathPool(makers); });
    using NumberPool = GenericPool<std::unique_ptr<int>>;
    // The payload here is a unique_ptr, which cannot be copied, so the pool has to work with moves
    // alone.
    auto numbers = NumberPool::LinkSignPool(GenericSign::playerDie, [] {
        return NumberPool([] { return std::make_unique<int>(7); }, nullptr, nullptr, 2);
    });
    EXPECT_EQ(*numbers->GetT(), 7);

    NumberPool::UnLinkSignPool(GenericSign::playerDie);
    EXPECT_NE(items->GetT(), nullptr);  // the other type's pool is untouched
    // The sign still has an ItemPool link at this point, yet this call finds nothing: links are
    // looked up by pool type as well as by sign.
    NumberPool::UnLinkSignPool(GenericSign::playerDie);
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"no find sign pool"}));
    ItemPool::UnLinkSignPool(GenericSign::playerDie);
    // The ItemPool link was still there to undo, so the count stays at the one error from above.
    EXPECT_EQ(log.Errors().size(), 1u);
}

using ScenePoolTest = testing_support::EngineTest;

TEST_F(ScenePoolTest, DroppedSceneObjectsStayInTheSceneInactive) {
    // The limit is 1, so the second object returned is refused. The pool holds plain pointers and
    // the scene owns the objects, so refusing one only forgets it; the return hook has already
    // made it inactive.
    GenericPool<engine::GameObject*> pool([this] { return &scene().CreateObject("drop"); },
                                          [](engine::GameObject* go) { go->SetActive(false); },
                                          [](engine::GameObject* go) { go->SetActive(true); }, 1);
    engine::GameObject* kept = pool.GetT();
    engine::GameObject* dropped = pool.GetT();
    pool.EnPool(kept);
    pool.EnPool(dropped);
    StepFrame();
    EXPECT_EQ(scene().rootCount(), 2u);
    EXPECT_FALSE(dropped->activeSelf());

    EXPECT_EQ(pool.GetT(), kept);
    EXPECT_TRUE(kept->activeSelf());
}

// An idle scene object that the scene destroys is skipped: the one below it, or a new one
// from the maker, comes out instead; the take hook never sees the destroyed one.
class ScenePoolDestroyTest : public testing_support::EngineTest {
  protected:
    // Works for a plain pointer and for a Ref alike, as &*go gives the address of the object in
    // both cases.
    template <class Handle>
    void ExpectDestroyedIdleObjectsSkipped(bool freeFirst) {
        std::vector<engine::GameObject*> taken;
        int made = 0;
        GenericPool<Handle> pool(
            [&] { return Handle(&scene().CreateObject("made " + std::to_string(++made))); },
            nullptr, [&](const Handle& go) { taken.push_back(&*go); }, 4);
        engine::GameObject& below = scene().CreateObject("below");
        engine::GameObject& top = scene().CreateObject("top");
        pool.EnPool(Handle(&below));
        // Pushed last, so this is the object the pool would hand out first if it were not
        // destroyed.
        pool.EnPool(Handle(&top));
        scene().Destroy(top);
        // With freeFirst the object is already gone when the pool looks at it; without it, the
        // object is only marked as destroyed. The pool must skip it in both states.
        if (freeFirst) StepFrame();

        EXPECT_EQ(&*pool.GetT(), &below);
        EXPECT_EQ(taken, (std::vector<engine::GameObject*>{&below}));
        pool.EnPool(Handle(&below));
        // Now no idle entry is alive, so the pool has to go past them and call the maker.
        scene().Destroy(below);
        if (freeFirst) StepFrame();
        Handle fresh = pool.GetT();
        EXPECT_EQ(made, 1);
        EXPECT_EQ(fresh->name(), "made 1");
        // Still only the earlier take of below: a newly made object does not get the take hook.
        EXPECT_EQ(taken.size(), 1u);
    }
};

TEST_F(ScenePoolDestroyTest, DestroyedIdleObjectsAreNeverHandedOut) {
    for (bool freeFirst : {false, true}) {
        SCOPED_TRACE(freeFirst ? "freed at the end of the frame" : "destroyed in this frame");
        ExpectDestroyedIdleObjectsSkipped<engine::GameObject*>(freeFirst);
        ExpectDestroyedIdleObjectsSkipped<engine::Ref<engine::GameObject>>(freeFirst);
    }
}

}  // namespace
}  // namespace glimmer
