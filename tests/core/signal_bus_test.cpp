// The signal bus: order of calls, removal by equality, counts, raises that change the lists.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/generic_msg.h"

namespace glimmer {
namespace {

using Calls = std::vector<std::string>;

// Writes a mark into a shared list on each call, so one comparison checks who was called, how
// often and in what order. The list is not owned and must outlive the listener.
struct Listener {
    Listener(Calls& calls, std::string name) : calls(&calls), name(std::move(name)) {}
    void On() { calls->push_back(name); }
    // The exclamation mark tells this method from On for the same object, which matters where both
    // are registered or where only the method differs.
    void OnOther() { calls->push_back(name + "!"); }
    // The cast drops the decimals, so 42.f gives "typed:42" and not "typed:42.000000".
    void OnFloat(float v) { calls->push_back(name + ":" + std::to_string(static_cast<int>(v))); }
    Calls* calls;
    std::string name;
};

// Only a payload type for the bus. The tests pass its address and check that the same pointer
// arrives.
struct Path {
    int steps = 0;
};

constexpr GenericSign kDie = GenericSign::playerDie;
using Work = std::function<void()>;

// The registries live for the process: every test starts from empty ones and leaves them
// empty, so no handler bound to a test's stack outlives the test.
class SignalBusTest : public testing::Test {
  protected:
    void SetUp() override {
        // Goes through the values from 0 up to and including uiInterfaceChange, so a sign added
        // behind that one would not be checked until the bound is moved.
        for (int s = 0; s <= static_cast<int>(GenericSign::uiInterfaceChange); ++s) {
            auto sign = static_cast<GenericSign>(s);
            // Compared with 0 exactly, because a count can also be negative after the removal of
            // an absent handler.
            ASSERT_EQ(GenericMsg<>::GetReceiverCount(sign), 0) << "left by an earlier test: " << s;
            ASSERT_EQ(GenericMsg<float>::GetReceiverCount(sign), 0) << s;
            ASSERT_EQ(GenericMsg<Path*>::GetReceiverCount(sign), 0) << s;
            ASSERT_EQ(GenericMsg<Work>::GetReceiverCount(sign), 0) << s;
        }
    }
    // Runs even when a test stops at a failed ASSERT. Each argument type has a registry of its
    // own, so a test that registers with a further type needs a line here and in SetUp.
    void TearDown() override {
        GenericMsg<>::ForgetForTesting();
        GenericMsg<float>::ForgetForTesting();
        GenericMsg<Path*>::ForgetForTesting();
        GenericMsg<Work>::ForgetForTesting();
    }
};

TEST_F(SignalBusTest, TriggerCallsHandlersInRegistrationOrderAndNothingWhenEmpty) {
    Calls calls;
    Listener a(calls, "a"), b(calls, "b"), c(calls, "c");
    GenericMsg<>::Trigger(kDie);  // no handlers: nothing happens

    // b is added before a, so the expected order can come only from the registration and not from
    // the names or the order in which the listeners were made.
    GenericMsg<>::AddReceiver(kDie, MakeHandler(&b, &Listener::On));
    GenericMsg<>::AddReceiver(kDie, MakeHandler(&a, &Listener::On));
    GenericMsg<>::AddReceiver(GenericSign::nextLevel, MakeHandler(&c, &Listener::On));
    GenericMsg<>::Trigger(kDie);
    EXPECT_EQ(calls, (Calls{"b", "a"}));
    EXPECT_EQ(GenericMsg<>::GetReceiverCount(kDie), 2);
    EXPECT_EQ(GenericMsg<>::GetReceiverCount(GenericSign::backMenu), 0);
}

TEST_F(SignalBusTest, DoubleRegistrationCallsTwiceAndOneRemovalTakesOne) {
    Calls calls;
    Listener a(calls, "a");
    GenericMsg<>::AddReceiver(kDie, MakeHandler(&a, &Listener::On));
    GenericMsg<>::AddReceiver(kDie, MakeHandler(&a, &Listener::On));
    EXPECT_EQ(GenericMsg<>::GetReceiverCount(kDie), 2);
    GenericMsg<>::Trigger(kDie);
    EXPECT_EQ(calls, (Calls{"a", "a"}));

    calls.clear();
    // This handler is a new object, not the one passed to AddReceiver. Removal works because two
    // handlers made from the same object and method compare equal.
    GenericMsg<>::DelReceiver(kDie, MakeHandler(&a, &Listener::On));
    GenericMsg<>::Trigger(kDie);
    EXPECT_EQ(calls, (Calls{"a"}));
    EXPECT_EQ(GenericMsg<>::GetReceiverCount(kDie), 1);
}

TEST_F(SignalBusTest, RemovalTakesTheMostRecentEqualHandler) {
    Calls calls;
    Listener a(calls, "a"), b(calls, "b");
    // AddReceiver returns something that can be called with the next sign and handler, so
    // registrations can be chained. This gives the list a, b, a.
    GenericMsg<>::AddReceiver(kDie, MakeHandler(&a, &Listener::On))(
        kDie, MakeHandler(&b, &Listener::On))(kDie, MakeHandler(&a, &Listener::On));
    GenericMsg<>::DelReceiver(kDie, MakeHandler(&a, &Listener::On));
    GenericMsg<>::Trigger(kDie);
    // From a, b, a the last a was taken. Taking the first one would have left b, a.
    EXPECT_EQ(calls, (Calls{"a", "b"}));
}

TEST_F(SignalBusTest, RemovingTheLastHandlerDropsTheSignAndAFreshAddStartsOver) {
    Calls calls;
    Listener a(calls, "a");
    GenericMsg<>::AddReceiver(kDie, MakeHandler(&a, &Listener::On));
    GenericMsg<>::DelReceiver(kDie, MakeHandler(&a, &Listener::On));
    // The count alone could not tell an emptied entry from a missing one; the calls below show
    // that both raising and removing still work after the last handler is gone.
    EXPECT_EQ(GenericMsg<>::GetReceiverCount(kDie), 0);
    GenericMsg<>::Trigger(kDie);
    EXPECT_TRUE(calls.empty());

    // Removing under a sign without an entry changes nothing, the count included.
    GenericMsg<>::DelReceiver(kDie, MakeHandler(&a, &Listener::On));
    EXPECT_EQ(GenericMsg<>::GetReceiverCount(kDie), 0);
    GenericMsg<>::AddReceiver(kDie, MakeHandler(&a, &Listener::On));
    EXPECT_EQ(GenericMsg<>::GetReceiverCount(kDie), 1);
}

// Pins down a peculiarity callers must know: the count is lowered for each removal under a sign
// that has an entry, whether or not a handler was found. It is therefore not a reliable number of
// handlers after an unmatched removal.
TEST_F(SignalBusTest, RemovingAnAbsentHandlerLowersOnlyTheCount) {
    Calls calls;
    Listener a(calls, "a"), stranger(calls, "x");
    GenericMsg<>::AddReceiver(kDie, MakeHandler(&a, &Listener::On));
    // The first removal has the right method on another object, the second the right object with
    // another method. Neither equals the registered handler, so the count goes 1, 0, -1 while the
    // list keeps its one entry.
    GenericMsg<>::DelReceiver(kDie, MakeHandler(&stranger, &Listener::On));
    GenericMsg<>::DelReceiver(kDie, MakeHandler(&a, &Listener::OnOther));
    EXPECT_EQ(GenericMsg<>::GetReceiverCount(kDie), -1);
    GenericMsg<>::Trigger(kDie);
    EXPECT_EQ(calls, (Calls{"a"}));

    // The real handler going away empties the list and so drops the count entry as well.
    GenericMsg<>::DelReceiver(kDie, MakeHandler(&a, &Listener::On));
    // Lowering alone would give -2. The 0 shows that the count entry went together with the
    // emptied list.
    EXPECT_EQ(GenericMsg<>::GetReceiverCount(kDie), 0);
}

TEST_F(SignalBusTest, TypedAndUntypedFamiliesAreIndependent) {
    Calls calls;
    Listener plain(calls, "plain"), typed(calls, "typed");
    std::vector<Path*> paths;
    struct PathTaker {
        std::vector<Path*>* got;
        void Take(Path* p) { got->push_back(p); }
    } taker{&paths};

    GenericMsg<>::AddReceiver(kDie, MakeHandler(&plain, &Listener::On));
    GenericMsg<Path*>::AddReceiver(kDie, MakeHandler(&taker, &PathTaker::Take));
    // The same sign is used in two families at once, so a raise that reached the wrong family
    // would show up in the shared call list.
    GenericMsg<>::AddReceiver(GenericSign::level_swear, MakeHandler(&plain, &Listener::On));
    GenericMsg<float>::AddReceiver(GenericSign::level_swear,
                                   MakeHandler(&typed, &Listener::OnFloat));

    GenericMsg<>::Trigger(kDie);
    EXPECT_EQ(calls, (Calls{"plain"}));
    // kDie has a Path* handler too, but a raise without arguments does not reach it.
    EXPECT_TRUE(paths.empty());

    calls.clear();
    Path path;
    GenericMsg<Path*>::Trigger(kDie, &path);
    EXPECT_TRUE(calls.empty());
    // The pointers are compared, so the handler must get the address of this very object.
    EXPECT_EQ(paths, (std::vector<Path*>{&path}));

    GenericMsg<float>::Trigger(GenericSign::level_swear, 42.f);
    EXPECT_EQ(calls, (Calls{"typed:42"}));
    calls.clear();
    GenericMsg<>::Trigger(GenericSign::level_swear);
    EXPECT_EQ(calls, (Calls{"plain"}));

    EXPECT_EQ(GenericMsg<>::GetReceiverCount(kDie), 1);
    EXPECT_EQ(GenericMsg<Path*>::GetReceiverCount(kDie), 1);
    // Nothing is ever registered with int; asking for a count there gives 0.
    EXPECT_EQ(GenericMsg<int>::GetReceiverCount(kDie), 0);
}

// Handlers that change the registry while a raise runs only change later raises.
struct Meddler {
    // None of the pointers is owned. Tests pass nullptr for the ones their method does not use, so
    // only the matching method may be registered.
    Calls* calls;
    Listener* victim;
    Listener* newcomer;
    // The mark is written before the registry is changed, so the list shows that the change
    // happened ahead of the handlers that follow in the same raise.
    void RemoveVictim() {
        calls->push_back("meddler");
        GenericMsg<>::DelReceiver(kDie, MakeHandler(victim, &Listener::On));
    }
    void AddNewcomer() {
        calls->push_back("adder");
        GenericMsg<>::AddReceiver(kDie, MakeHandler(newcomer, &Listener::On));
    }
    // Starts a raise from inside a handler, on another sign; raising kDie here would call this
    // method again without end.
    void RaiseOther() {
        calls->push_back("raiser");
        GenericMsg<>::Trigger(GenericSign::nextLevel);
    }
};

TEST_F(SignalBusTest, RemovalDuringATriggerTakesEffectFromTheNextTrigger) {
    Calls calls;
    Listener victim(calls, "victim");
    Meddler meddler{&calls, &victim, nullptr};
    GenericMsg<>::AddReceiver(kDie, MakeHandler(&meddler, &Meddler::RemoveVictim))(
        kDie, MakeHandler(&victim, &Listener::On));
    GenericMsg<>::Trigger(kDie);
    // victim is called although it was removed a moment earlier, because a raise goes through the
    // handlers as they were when it began. An object that removes its handler during a raise must
    // therefore stay alive until that raise is over.
    EXPECT_EQ(calls, (Calls{"meddler", "victim"}));

    calls.clear();
    GenericMsg<>::Trigger(kDie);
    EXPECT_EQ(calls, (Calls{"meddler"}));
}

TEST_F(SignalBusTest, AdditionDuringATriggerTakesEffectFromTheNextTrigger) {
    Calls calls;
    Listener newcomer(calls, "new");
    Meddler meddler{&calls, nullptr, &newcomer};
    GenericMsg<>::AddReceiver(kDie, MakeHandler(&meddler, &Meddler::AddNewcomer));
    GenericMsg<>::Trigger(kDie);
    // The newcomer is already registered at this point but does not run in the raise that added
    // it.
    EXPECT_EQ(calls, (Calls{"adder"}));

    calls.clear();
    GenericMsg<>::Trigger(kDie);
    // The second raise registers the newcomer once more, yet calls it only once: it started with
    // adder and new, and the extra entry would count from a third raise on.
    EXPECT_EQ(calls, (Calls{"adder", "new"}));
}

TEST_F(SignalBusTest, NestedTriggerRunsToItsEndBeforeTheOuterGoesOn) {
    Calls calls;
    Listener after(calls, "after"), inner(calls, "inner");
    Meddler meddler{&calls, nullptr, nullptr};
    // One chain may switch signs. Two handlers go under kDie and two under nextLevel, the latter
    // reached only through the raiser.
    GenericMsg<>::AddReceiver(kDie, MakeHandler(&meddler, &Meddler::RaiseOther))(
        kDie, MakeHandler(&after, &Listener::On))(GenericSign::nextLevel,
                                                  MakeHandler(&inner, &Listener::On))(
        GenericSign::nextLevel, MakeHandler(&inner, &Listener::OnOther));
    GenericMsg<>::Trigger(kDie);
    // Both inner calls come between raiser and after, so a nested raise is carried out at once and
    // not queued until the outer one ends.
    EXPECT_EQ(calls, (Calls{"raiser", "inner", "inner!", "after"}));
}

struct Thrower {
    void Throw() { throw std::runtime_error("handler failed"); }
};

TEST_F(SignalBusTest, AFailingHandlerEndsTheTriggerAndLeavesTheRegistryAsItWas) {
    Calls calls;
    Listener before(calls, "before"), after(calls, "after");
    Thrower thrower;
    GenericMsg<>::AddReceiver(kDie, MakeHandler(&before, &Listener::On))(
        kDie, MakeHandler(&thrower, &Thrower::Throw))(kDie, MakeHandler(&after, &Listener::On));

    // The exception is passed on to the caller of Trigger. Handlers behind the failing one are
    // skipped, so a handler that must not cost others their call has to catch its own errors.
    EXPECT_THROW(GenericMsg<>::Trigger(kDie), std::runtime_error);
    EXPECT_EQ(calls, (Calls{"before"}));
    EXPECT_EQ(GenericMsg<>::GetReceiverCount(kDie), 3);

    // Takes out the thrower to show that the registry still works after the exception: removal
    // finds its handler, and the next raise reaches the one that was skipped.
    GenericMsg<>::DelReceiver(kDie, MakeHandler(&thrower, &Thrower::Throw));
    calls.clear();
    GenericMsg<>::Trigger(kDie);
    EXPECT_EQ(calls, (Calls{"before", "after"}));
}

TEST_F(SignalBusTest, ChainsRegisterAndRemoveAcrossSigns) {
    Calls calls;
    Listener h1(calls, "h1"), h2(calls, "h2"), h3(calls, "h3");
    // In this test a, b and c are signs, and the listeners are h1 to h3.
    const GenericSign a = GenericSign::startLevel, b = GenericSign::nextLevel,
                      c = GenericSign::backMenu;

    GenericMsg<>::AddReceiver(a, MakeHandler(&h1, &Listener::On))(
        b, MakeHandler(&h2, &Listener::On))(c, MakeHandler(&h3, &Listener::On));
    // Each sign is raised once, in order. Exactly three calls in the result mean that no handler
    // was put under a second sign.
    for (GenericSign s : {a, b, c}) {
        EXPECT_EQ(GenericMsg<>::GetReceiverCount(s), 1);
        GenericMsg<>::Trigger(s);
    }
    EXPECT_EQ(calls, (Calls{"h1", "h2", "h3"}));

    // DelReceiver can be chained in the same way, with each link removing its own pair of sign and
    // handler.
    GenericMsg<>::DelReceiver(a, MakeHandler(&h1, &Listener::On))(
        b, MakeHandler(&h2, &Listener::On))(c, MakeHandler(&h3, &Listener::On));
    calls.clear();
    for (GenericSign s : {a, b, c}) {
        EXPECT_EQ(GenericMsg<>::GetReceiverCount(s), 0);
        GenericMsg<>::Trigger(s);
    }
    EXPECT_TRUE(calls.empty());
}

TEST_F(SignalBusTest, TypedChainsAndCallablePayloads) {
    Calls calls;
    Listener h(calls, "h");
    // The chain stays in the float family: the second link takes a float handler as well, and the
    // raise below reaches it.
    GenericMsg<float>::AddReceiver(GenericSign::level_swear, MakeHandler(&h, &Listener::OnFloat))(
        GenericSign::nextLevel, MakeHandler(&h, &Listener::OnFloat));
    GenericMsg<float>::Trigger(GenericSign::nextLevel, 7.f);
    EXPECT_EQ(calls, (Calls{"h:7"}));
    GenericMsg<float>::DelReceiver(GenericSign::level_swear, MakeHandler(&h, &Listener::OnFloat))(
        GenericSign::nextLevel, MakeHandler(&h, &Listener::OnFloat));
    EXPECT_EQ(GenericMsg<float>::GetReceiverCount(GenericSign::nextLevel), 0);

    // Work handed over as the payload, run by the handler.
    struct Runner {
        // Takes the payload by const reference, while Work is a plain std::function as the
        // family's type. MakeHandler accepts such a method for it.
        void Run(const std::function<void()>& work) { work(); }
    } runner;
    GenericMsg<Work>::AddReceiver(GenericSign::uiInterfaceChange,
                                  MakeHandler(&runner, &Runner::Run));
    int ran = 0;
    // The lambda is converted to Work for the call. It holds ran by reference, which works because
    // the handler runs before Trigger returns; a handler that stored the work would need ran to
    // live longer.
    GenericMsg<Work>::Trigger(GenericSign::uiInterfaceChange, [&ran] { ++ran; });
    EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace glimmer
