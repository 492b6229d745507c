// The three-phase channel: phases reach only their own handlers, with the channel's value.
#include "core/generic_channel.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace glimmer {
namespace {

using Channel = GenericChannel<std::string>;
using Calls = std::vector<std::string>;

// Writes each call into a list it does not own, so several receivers can share one list and the
// test sees their calls in order. Handlers are bound to the receiver's address, so it must stay in
// place while it is registered.
struct Receiver {
    Calls* calls;
    void Start(const std::string& d) { calls->push_back("start " + d); }
    void Flow(const std::string& d) { calls->push_back("flow " + d); }
    void End(const std::string& d) { calls->push_back("end " + d); }
    // Records its value before it opens the new channel, so the logged text is the one the running
    // raise passed in.
    void Reopen(const std::string& d) {
        calls->push_back("reopen " + d);
        Channel::CreatChannel("second");
    }

    void Register() {
        Channel::AddReceiver(MakeHandler(this, &Receiver::Start),
                             MakeHandler(this, &Receiver::Flow), MakeHandler(this, &Receiver::End));
    }
    // Builds new handlers instead of keeping the registered ones. Removal therefore relies on two
    // handlers being equal when they name the same object and method.
    void Unregister() {
        Channel::DelReceiver(MakeHandler(this, &Receiver::Start),
                             MakeHandler(this, &Receiver::Flow), MakeHandler(this, &Receiver::End));
    }
};

// One channel per payload type for the whole process: each test starts with none open and
// closes what it opened, so no handler bound to its stack outlives it.
class GenericChannelTest : public testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body but still run TearDown, so
        // a channel left open fails one test and is closed before the next.
        ASSERT_FALSE(Channel::IsOpen()) << "left open by an earlier test";
        ASSERT_FALSE(GenericChannel<int>::IsOpen()) << "left open by an earlier test";
    }
    void TearDown() override {
        Channel::Clear();
        GenericChannel<int>::Clear();
    }
};

// Raises the phases in the order start, flow, end, which the expected call lists depend on.
void RaiseAll() {
    Channel::TriggerS();
    Channel::Trigger();
    Channel::TriggerE();
}

TEST_F(GenericChannelTest, WithNoOpenChannelNothingHappens) {
    Calls calls;
    Receiver r{&calls};
    r.Register();  // ignored: nothing is open
    RaiseAll();
    EXPECT_FALSE(Channel::IsOpen());
    EXPECT_THROW(Channel::Data(), std::logic_error);

    Channel::CreatChannel("open");
    RaiseAll();
    EXPECT_TRUE(calls.empty());  // the earlier registration did not carry over
}

TEST_F(GenericChannelTest, EachPhaseCallsItsOwnHandlersWithTheValue) {
    Calls calls;
    Receiver full{&calls}, endOnly{&calls};
    Channel::CreatChannel("rain");
    EXPECT_EQ(Channel::Data(), "rain");
    full.Register();
    // A phase given as nullopt gets no handler, so this receiver adds a single call: one raise of
    // all phases makes 3 + 1 = 4 entries.
    Channel::AddReceiver(std::nullopt, std::nullopt, MakeHandler(&endOnly, &Receiver::End));

    RaiseAll();
    EXPECT_EQ(calls, (Calls{"start rain", "flow rain", "end rain", "end rain"}));

    calls.clear();
    // Takes away the three handlers of one receiver only; the End handler of the other object
    // stays, although it is the same method.
    full.Unregister();
    RaiseAll();
    EXPECT_EQ(calls, (Calls{"end rain"}));
}

TEST_F(GenericChannelTest, ReopeningOrClosingDropsEveryRegistration) {
    Calls calls;
    Receiver r{&calls};
    Channel::CreatChannel("old");
    r.Register();
    Channel::CreatChannel("new");
    RaiseAll();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Channel::Data(), "new");

    r.Register();
    Channel::Clear();
    RaiseAll();
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(Channel::IsOpen());

    // Channels of other payload types are not touched.
    GenericChannel<int>::CreatChannel(5);
    Channel::Clear();
    EXPECT_EQ(GenericChannel<int>::Data(), 5);
}

TEST_F(GenericChannelTest, AHandlerThatReopensTheChannelDoesNotCutTheRunningRaise) {
    Calls calls;
    Receiver r{&calls};
    Channel::CreatChannel("first");
    // Registered first, so the channel is replaced while the Flow handler below is still waiting
    // for its turn in the same raise.
    Channel::AddReceiver(std::nullopt, MakeHandler(&r, &Receiver::Reopen), std::nullopt);
    Channel::AddReceiver(std::nullopt, MakeHandler(&r, &Receiver::Flow), std::nullopt);
    Channel::Trigger();
    // Flow still runs and still gets "first": a raise keeps the handlers and the value it began
    // with, while Data() already gives the new value.
    EXPECT_EQ(calls, (Calls{"reopen first", "flow first"}));
    EXPECT_EQ(Channel::Data(), "second");
}

}  // namespace
}  // namespace glimmer
