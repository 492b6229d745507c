// The typed face of the bus: a signal reaches the hearers of its own declaration, hearers run
// in their declared stages, and a holder takes away exactly what it connected, when it goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/generic_msg.h"
#include "core/signal.h"
#include "support/engine_fixture.h"

namespace glimmer {
namespace {

using Calls = std::vector<std::string>;

enum class Step { first, second, third };

constexpr Signal<void> kBare{GenericSign::level_swear};
constexpr Signal<float> kProgress{GenericSign::level_swear};
constexpr Signal<std::string> kWords{GenericSign::uiInterfaceChange};
constexpr Signal<void, Step> kStaged{GenericSign::backMenu};

struct Hearer {
    Hearer(Calls& calls, std::string name) : calls(&calls), name(std::move(name)) {}
    void On() { calls->push_back(name); }
    void OnProgress(const float& p) { calls->push_back(name + ":" + std::to_string(int(p))); }
    void OnWords(std::string words) { calls->push_back(name + ":" + words); }
    Calls* calls;
    std::string name;
    Connections connections;
};

class SignalsTest : public testing::Test {
  protected:
    void TearDown() override {
        for (GenericSign s : {kBare.sign(), kWords.sign(), kStaged.sign()}) {
            EXPECT_EQ(GenericMsg<>::GetReceiverCount(s), 0) << "left connected: " << int(s);
            EXPECT_EQ(GenericMsg<float>::GetReceiverCount(s), 0) << int(s);
            EXPECT_EQ(GenericMsg<std::string>::GetReceiverCount(s), 0) << int(s);
        }
        GenericMsg<>::ForgetForTesting();
        GenericMsg<float>::ForgetForTesting();
        GenericMsg<std::string>::ForgetForTesting();
    }
    Calls calls;
};

TEST_F(SignalsTest, APayloadReachesTheHearersOfItsOwnDeclarationOnly) {
    Hearer bare(calls, "bare"), progress(calls, "progress"), words(calls, "words");
    bare.connections.Listen(kBare, &bare, &Hearer::On);
    progress.connections.Listen(kProgress, &progress, &Hearer::OnProgress);
    words.connections.Listen(kWords, &words, &Hearer::OnWords);

    kProgress.Trigger(37.5f);
    EXPECT_EQ(calls, (Calls{"progress:37"}));
    calls.clear();
    kBare.Trigger();
    EXPECT_EQ(calls, (Calls{"bare"}));
    calls.clear();
    kWords.Trigger(std::string("雨"));
    EXPECT_EQ(calls, (Calls{"words:雨"}));
    // The same channels as the bus's own: a raise through the bus reaches them too.
    calls.clear();
    GenericMsg<float>::Trigger(GenericSign::level_swear, 50.0f);
    EXPECT_EQ(calls, (Calls{"progress:50"}));
}

TEST_F(SignalsTest, AHolderThatGoesTakesAwayExactlyWhatItConnected) {
    Hearer stays(calls, "stays");
    // An equal handler added on the bus by hand, before and after the holder's own.
    GenericMsg<>::AddReceiver(kBare.sign(), MakeHandler(&stays, &Hearer::On));
    {
        Hearer goes(calls, "goes");
        goes.connections.Listen(kBare, &goes, &Hearer::On);
        goes.connections.Listen(kProgress, &goes, &Hearer::OnProgress);
        goes.connections.Listen(kStaged, Step::second, &goes, &Hearer::On);
        EXPECT_FALSE(goes.connections.empty());
        EXPECT_EQ(GenericMsg<>::GetReceiverCount(kBare.sign()), 2);
        EXPECT_EQ(GenericMsg<>::GetReceiverCount(kStaged.sign()), 1);
        kBare.Trigger();
        EXPECT_EQ(calls, (Calls{"stays", "goes"}));
    }
    calls.clear();
    kBare.Trigger();
    kProgress.Trigger(1.0f);
    kStaged.Trigger();
    EXPECT_EQ(calls, (Calls{"stays"}));
    EXPECT_EQ(GenericMsg<>::GetReceiverCount(kBare.sign()), 1);
    EXPECT_EQ(GenericMsg<float>::GetReceiverCount(kProgress.sign()), 0);
    EXPECT_EQ(GenericMsg<>::GetReceiverCount(kStaged.sign()), 0);
    GenericMsg<>::DelReceiver(kBare.sign(), MakeHandler(&stays, &Hearer::On));
}

TEST_F(SignalsTest, ConnectingTwiceHearsTwiceAndBothGo) {
    Hearer twice(calls, "twice");
    twice.connections.Listen(kBare, &twice, &Hearer::On);
    twice.connections.Listen(kBare, &twice, &Hearer::On);
    kBare.Trigger();
    EXPECT_EQ(calls, (Calls{"twice", "twice"}));
    EXPECT_EQ(GenericMsg<>::GetReceiverCount(kBare.sign()), 2);
    twice.connections.DropAll();
    calls.clear();
    kBare.Trigger();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(GenericMsg<>::GetReceiverCount(kBare.sign()), 0);
}

TEST_F(SignalsTest, DroppingEarlyStopsTheHearingAndTheHolderMayConnectAgain) {
    Hearer h(calls, "h");
    h.connections.Listen(kBare, &h, &Hearer::On);
    h.connections.DropAll();
    EXPECT_TRUE(h.connections.empty());
    kBare.Trigger();
    EXPECT_TRUE(calls.empty());
    h.connections.DropAll();  // nothing left: the bus's count is not lowered again
    EXPECT_EQ(GenericMsg<>::GetReceiverCount(kBare.sign()), 0);
    h.connections.Listen(kBare, &h, &Hearer::On);
    kBare.Trigger();
    EXPECT_EQ(calls, (Calls{"h"}));
}

// A copied behaviour connects its own hearers when it wakes: the copy holds nothing, and its
// end leaves the original connected.
TEST_F(SignalsTest, ACopyOfAHolderHoldsNoConnection) {
    Hearer original(calls, "original");
    original.connections.Listen(kBare, &original, &Hearer::On);
    {
        Hearer copy(original);
        EXPECT_TRUE(copy.connections.empty());
        kBare.Trigger();
        EXPECT_EQ(calls, (Calls{"original"}));
    }
    calls.clear();
    kBare.Trigger();
    EXPECT_EQ(calls, (Calls{"original"}));
}

// Hearers connect in the order given (name, stage); "-" adds one on the bus by hand, with no
// stage. A raise calls them stage by stage, each stage in the order it was connected, and
// those without a stage where they were added.
struct StageCase {
    const char* what;
    std::vector<std::pair<std::string, int>> connect;
    Calls heard;
};

TEST_F(SignalsTest, HearersRunInTheirDeclaredStagesWhateverOrderTheyConnectIn) {
    const StageCase cases[] = {
        {"in stage order", {{"a", 0}, {"b", 1}, {"c", 2}}, {"a", "b", "c"}},
        {"reversed", {{"c", 2}, {"b", 1}, {"a", 0}}, {"a", "b", "c"}},
        {"one stage keeps the order of connecting",
         {{"b1", 1}, {"a1", 0}, {"b2", 1}, {"a2", 0}},
         {"a1", "a2", "b1", "b2"}},
        {"a stage left empty", {{"c", 2}, {"a", 0}}, {"a", "c"}},
        {"by hand, first and last",
         {{"-p", -1}, {"c", 2}, {"a", 0}, {"-q", -1}, {"b", 1}},
         {"-p", "a", "b", "c", "-q"}},
    };
    for (const StageCase& c : cases) {
        calls.clear();
        std::vector<std::unique_ptr<Hearer>> hearers;
        for (const auto& [name, stage] : c.connect) {
            hearers.push_back(std::make_unique<Hearer>(calls, name));
            Hearer& h = *hearers.back();
            if (stage < 0) {
                GenericMsg<>::AddReceiver(kStaged.sign(), MakeHandler(&h, &Hearer::On));
            } else {
                h.connections.Listen(kStaged, static_cast<Step>(stage), &h, &Hearer::On);
            }
        }
        EXPECT_EQ(GenericMsg<>::GetReceiverCount(kStaged.sign()),
                  static_cast<int>(c.connect.size()))
            << c.what;
        kStaged.Trigger();
        EXPECT_EQ(calls, c.heard) << c.what;
        for (size_t i = 0; i < hearers.size(); ++i) {
            if (c.connect[i].second < 0) {
                GenericMsg<>::DelReceiver(kStaged.sign(),
                                          MakeHandler(hearers[i].get(), &Hearer::On));
            }
        }
    }
}

// A behaviour's connections go with its memory at the end of the frame it was destroyed in:
// until then it still exists and still hears, as its other references stay valid.
struct HearingBehaviour : engine::Behaviour {
    int heard = 0;
    void On() { ++heard; }
    void Awake() override { connections.Listen(kBare, this, &HearingBehaviour::On); }
    Connections connections;
};

class SignalsInTheEngineTest : public testing_support::EngineTest {
  protected:
    ~SignalsInTheEngineTest() override {
        ShutDownEngine();
        EXPECT_EQ(GenericMsg<>::GetReceiverCount(kBare.sign()), 0);
    }
};

TEST_F(SignalsInTheEngineTest, ADestroyedBehaviourHearsUntilTheFrameEndsAndNeverAfter) {
    engine::GameObject& object = scene().CreateObject("hearer");
    auto& hearer = object.AddComponent<HearingBehaviour>();
    engine::Ref<HearingBehaviour> ref(&hearer);
    kBare.Trigger();
    EXPECT_EQ(hearer.heard, 1);
    scene().Destroy(object);
    kBare.Trigger();
    EXPECT_EQ(hearer.heard, 2);
    StepFrame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(GenericMsg<>::GetReceiverCount(kBare.sign()), 0);
    kBare.Trigger();  // a call on the freed behaviour would be caught by the address checker
}

TEST_F(SignalsInTheEngineTest, ShuttingTheEngineDownDropsEveryConnection) {
    scene().CreateObject("a").AddComponent<HearingBehaviour>();
    scene().CreateObject("b").AddComponent<HearingBehaviour>();
    EXPECT_EQ(GenericMsg<>::GetReceiverCount(kBare.sign()), 2);
}

}  // namespace
}  // namespace glimmer
