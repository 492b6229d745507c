// The hero's life in the game scene: spawn, death on a trap, the hand-over to the memory
// lights, respawn, the beloved, leaving the level.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/generic_msg.h"
#include "core/save_data.h"
#include "engine/loop/detail/clock.h"
#include "engine/render/point_light.h"
#include "engine/render/sprite_animator.h"
#include "engine/render/sprite_renderer.h"
#include "level/game_tool.h"
#include "support/game_scene_fixture.h"
#include "support/log_capture.h"
#include "ui/ui_manager.h"

using glimmer::GenericMsg;
using glimmer::GenericSign;
using glimmer::MakeHandler;
using glimmer::PathRef;
using glimmer::Player;
using testing_support::FlatLevel;

namespace {

using State = Player::PlayerState;

// Notes the signals of a life, in order, with the frame they came in.
struct SignalJournal {
    std::vector<std::string> entries;
    // Holds the paths themselves, so a test can compare them by identity with the hero's cachePath
    // or with the paths of the lights.
    std::vector<PathRef> handedOver;
    uint64_t frame() const { return engine::Engine::Current().clock().frameCount(); }
    void Died() { entries.push_back("playerDie@" + std::to_string(frame())); }
    void Path(const PathRef& path) {
        handedOver.push_back(path);
        entries.push_back("path@" + std::to_string(frame()));
    }
    void Started() { entries.push_back("startLevel@" + std::to_string(frame())); }
    // The handlers point at this object, so a registered journal must stay in place until its
    // destructor runs. The tests register after Launch, which keeps the launch's own signals out
    // of entries. playerDie is heard in two forms: without an argument at the death, and with the
    // path when the fade ends.
    void Register() {
        GenericMsg<>::AddReceiver(GenericSign::playerDie, MakeHandler(this, &SignalJournal::Died))(
            GenericSign::startLevel, MakeHandler(this, &SignalJournal::Started));
        GenericMsg<PathRef>::AddReceiver(GenericSign::playerDie,
                                         MakeHandler(this, &SignalJournal::Path));
    }
    // Undoes Register with handlers built afresh from the same object and methods, so the two
    // lists must be kept in step. A handler left behind would call into a destroyed journal.
    ~SignalJournal() {
        GenericMsg<>::DelReceiver(GenericSign::playerDie, MakeHandler(this, &SignalJournal::Died))(
            GenericSign::startLevel, MakeHandler(this, &SignalJournal::Started));
        GenericMsg<PathRef>::DelReceiver(GenericSign::playerDie,
                                         MakeHandler(this, &SignalJournal::Path));
    }
};

// Notes when the beloved's object goes on and off.
struct ActivityProbe : engine::Behaviour {
    std::vector<std::string>* journal = nullptr;
    uint64_t frame() const { return engine::Engine::Current().clock().frameCount(); }
    void OnEnable() override {
        // The journal is set only after the component has been added, so switching on before that
        // goes unrecorded instead of dereferencing null.
        if (journal) journal->push_back("on@" + std::to_string(frame()));
    }
    void OnDisable() override {
        if (journal) journal->push_back("off@" + std::to_string(frame()));
    }
};

class PlayerLifeTest : public testing_support::GameSceneTest {
  protected:
    // Walking right from the spawn in this level leads into a trap. Tests that need a clear way
    // write FlatLevel() over it before they launch.
    PlayerLifeTest() { WriteLevel(1, FlatLevel({6})); }

    // Steps until the hero dies, at most maxFrames; the frame of death.
    uint64_t StepUntilDeath(int maxFrames = 300) {
        // The result of the wait is dropped, so the frame returned is the frame of death only if
        // the hero did die; the caller has to check his state where that matters.
        driver().StepUntil([&] { return player().self_state == State::die; }, maxFrames);
        return engine().clock().frameCount();
    }

    SignalJournal signals;
};

TEST_F(PlayerLifeTest, DeathFadesHandsThePathOverAndRespawnsOnTime) {
    Launch(1);
    signals.Register();
    engine::Vector3 origin = player().originPos;
    EXPECT_EQ(origin, engine::Vector3(3 - 15.5f, 2 - 8.5f, 0));
    Press(engine::Key::Right);
    uint64_t death = StepUntilDeath();
    ASSERT_EQ(player().self_state, State::die);
    EXPECT_THAT(signals.entries, testing::ElementsAre("playerDie@" + std::to_string(death)));
    // Keeps the old life's path, because by the time of the hand-over cachePath already refers to
    // a new one.
    PathRef life = player().cachePath;

    // Frozen while the light fades over LightTime; the path goes over as the fade ends.
    driver().StepUntil([&] { return signals.handedOver.size() == 1; }, 40);
    uint64_t handOver = engine().clock().frameCount();
    // The factor 60 turns seconds into frames, with one frame of tolerance either way: a fade of
    // 0.5 s would pass at 29 to 31 frames.
    EXPECT_NEAR(static_cast<double>(handOver - death), glimmer::GameTool::LightTime * 60, 1.0);
    EXPECT_EQ(signals.handedOver[0], life);
    // As the last entry, startLevel came after the path and in the same frame, so the restart
    // loses no frame to the hand-over.
    EXPECT_EQ(signals.entries.back(), "startLevel@" + std::to_string(handOver));
    EXPECT_EQ(player().transform().position(), origin);
    EXPECT_NE(player().cachePath, life);  // a fresh path for the new life
    // A path without any recorded movement still has one entry, so 1 means empty here.
    EXPECT_EQ(player().cachePath->speed_add.size(), 1u);
    EXPECT_EQ(player().self_state, State::die);  // not playable until the light is open

    // The memory light starts its replay at once, about LightTime ahead of the hero.
    ASSERT_EQ(lights().lightCount(), 1u);
    // Twenty frames are less than the light needs to open, so the hero still waits while the
    // memory light has already left the spawn.
    StepFrames(20);
    EXPECT_EQ(player().self_state, State::die);
    EXPECT_GT(lights().LightAt(0)->transform().position().x, origin.x);
    driver().StepUntil([&] { return player().self_state == State::idle; }, 20);
    EXPECT_NEAR(static_cast<double>(engine().clock().frameCount() - handOver),
                glimmer::GameTool::LightTime * 60, 1.0);
    EXPECT_FLOAT_EQ(player().pointLight->outerRadius, player().pointLightRange);
}

TEST_F(PlayerLifeTest, MemoryLightsKeepTheLastLivesUpToTheSavedCount) {
    // With room for three, five lives must leave the paths at indices 2, 3 and 4, oldest first;
    // the first two are dropped.
    glimmer::SaveData::Data().rememerCount = 3;
    Launch(1);
    signals.Register();
    Press(engine::Key::Right);  // held: every new life walks into the trap again
    driver().StepUntil([&] { return signals.handedOver.size() == 5; }, 2000);
    ASSERT_EQ(signals.handedOver.size(), 5u);
    EXPECT_EQ(lights().Paths(), (std::vector<PathRef>{signals.handedOver[2], signals.handedOver[3],
                                                      signals.handedOver[4]}));
    for (size_t i = 0; i < lights().lightCount(); ++i) {
        EXPECT_EQ(lights().LightAt(i)->color, engine::Color::White());
    }
}

TEST_F(PlayerLifeTest, TheAnimationFacesTheWalkStopsAtDeathAndStartsOverAtTheSpawn) {
    Launch(1);
    EXPECT_FALSE(engine().physics().queriesStartInColliders);  // casts start inside the hero
    engine::SpriteRenderer& sprite = *player().self_sp;
    engine::SpriteAnimator& anim = *player().self_anim;
    Press(engine::Key::Left);
    StepFrames(6);
    EXPECT_TRUE(sprite.flipX);
    EXPECT_TRUE(anim.GetBool("run"));
    Release(engine::Key::Left);
    Press(engine::Key::Right);
    StepFrames(6);
    EXPECT_FALSE(sprite.flipX);

    StepUntilDeath();
    EXPECT_EQ(anim.speed, 0);  // frozen while his light fades
    // Let go before the respawn, as a key still held would set him running again and hide whether
    // the animation was really reset.
    Release(engine::Key::Right);
    driver().StepUntil([&] { return player().self_state == State::idle; }, 120);
    EXPECT_EQ(anim.speed, 1);
    EXPECT_FALSE(anim.GetBool("run"));
    EXPECT_FALSE(anim.IsTriggerSet("fall"));
}

TEST_F(PlayerLifeTest, NoMemoryLightsWhenNoneAreKept) {
    glimmer::SaveData::Data().rememerCount = 0;
    Launch(1);
    signals.Register();
    Press(engine::Key::Right);
    // Two hand-overs show that death and respawn go on as usual when no light is kept.
    driver().StepUntil([&] { return signals.handedOver.size() == 2; }, 1000);
    EXPECT_EQ(lights().lightCount(), 0u);
}

TEST_F(PlayerLifeTest, HarmlessTrapsWhenHurtIsOff) {
    glimmer::SaveData::Data().hadHurt = false;
    Launch(1);
    testing_support::LogCapture log;
    Press(engine::Key::Right);
    // The line is logged when he reaches the beloved, so with Right held its appearance shows that
    // he got past the trap.
    driver().StepUntil([&] { return log.Contains("Find you,save you,i promise"); }, 600);
    EXPECT_TRUE(log.Contains("Find you,save you,i promise"));
    EXPECT_TRUE(signals.handedOver.empty());
}

TEST_F(PlayerLifeTest, ReachingTheBelovedLeavesNoLightAndSavesTheNextLevel) {
    WriteLevel(1, FlatLevel());
    Launch(1);
    signals.Register();
    // One death first gives a memory light, so that the count of 0 after the reunion shows a light
    // removed and not one that was never there.
    player().DieOnce();  // as the reset button does
    driver().StepUntil([&] { return player().self_state == State::idle; }, 120);
    ASSERT_EQ(lights().lightCount(), 1u);

    testing_support::LogCapture log;
    Press(engine::Key::Right);
    driver().StepUntil([&] { return log.Contains("Find you,save you,i promise"); }, 600);
    ASSERT_TRUE(log.Contains("Find you,save you,i promise"));
    EXPECT_EQ(player().self_state, State::none);
    EXPECT_EQ(player().self_anim->speed, 0);  // he stops where he found her
    // The path of the life that found her is dropped without a hand-over, which is why handedOver
    // stays at the one earlier death.
    EXPECT_EQ(player().cachePath, nullptr);
    EXPECT_EQ(lights().lightCount(), 0u);
    EXPECT_EQ(signals.handedOver.size(), 1u);  // only the life that died
    EXPECT_EQ(glimmer::SaveData::Data().levelIndex, 2);
}

TEST_F(PlayerLifeTest, TheBelovedHidesAndReturnsInTheFrameTheFadeEnds) {
    Launch(1);
    std::vector<std::string> activity;
    auto& probe = youObject().AddComponent<ActivityProbe>();
    probe.journal = &activity;
    signals.Register();
    Press(engine::Key::Right);
    StepUntilDeath();
    driver().StepUntil([&] { return signals.handedOver.size() == 1; }, 40);
    uint64_t frame = engine().clock().frameCount();
    // Hidden by its light's close, then shown by the restart, in that order, in one frame.
    EXPECT_THAT(activity, testing::ElementsAre("off@" + std::to_string(frame),
                                               "on@" + std::to_string(frame)));
    EXPECT_LT(you().pointLight->outerRadius, 0.05f);  // opening again from 0
    // The vector is local to this test while the probe lives on in the scene, so a later
    // switch-off must not write to it.
    probe.journal = nullptr;
}

TEST_F(PlayerLifeTest, LeavingDuringTheDeathFadeCancelsTheHandOverAndRestart) {
    Launch(1);
    signals.Register();
    Press(engine::Key::Right);
    StepUntilDeath();
    // Ten frames in, the fade is still running, so its end, with the hand-over and the restart, is
    // still to come when the level is left.
    StepFrames(10);
    GenericMsg<>::Trigger(GenericSign::backMenu);
    // Long enough for the fade and a respawn to have run their course, had they not been
    // cancelled.
    StepFrames(90);
    EXPECT_EQ(player().self_state, State::none);
    EXPECT_TRUE(signals.handedOver.empty());
    // The death itself is rightly in the journal, so the test counts the restarts instead of
    // expecting no entries.
    EXPECT_EQ(std::count_if(signals.entries.begin(), signals.entries.end(),
                            [](const std::string& e) { return e.starts_with("startLevel"); }),
              0);
    EXPECT_EQ(player().cachePath, nullptr);
}

TEST_F(PlayerLifeTest, LeavingDuringTheSpawnLeavesTheHeroInert) {
    // Launch returns with the hero already playable, so the scene is loaded directly here and
    // stepped just until he has a path. On this first spawn his state is none, whereas on a
    // respawn it stays die until the light is open.
    engine().LoadSceneNow([](engine::Scene& s) { glimmer::BuildGameScene(s, {1}); });
    driver().StepUntil([&] { return player().cachePath != nullptr; }, 30);  // spawning
    ASSERT_EQ(player().self_state, State::none);
    GenericMsg<>::Trigger(GenericSign::backMenu);
    StepFrames(90);
    EXPECT_EQ(player().self_state, State::none);
    EXPECT_FLOAT_EQ(player().pointLight->outerRadius, 0);
}

TEST_F(PlayerLifeTest, DeathRequestsWhileNotPlayableAreIgnored) {
    Launch(1);
    signals.Register();
    player().DieOnce();
    StepFrames(5);
    player().DieOnce();  // during the fade, as a second press of the reset button
    driver().StepUntil([&] { return signals.handedOver.size() == 1; }, 60);
    StepFrames(10);
    player().DieOnce();  // spawning, not yet playable
    // Leaves time for another fade to end, so a wrongly accepted request would show up as a second
    // hand-over.
    StepFrames(60);
    EXPECT_EQ(signals.handedOver.size(), 1u);
}

// The interface gives the life up by a signal the hero hears: one death however often it is
// pressed, and the level goes on.
TEST_F(PlayerLifeTest, GivingUpALifeThroughTheInterfaceKillsTheHeroOnce) {
    // Without a trap, only the press can end the life.
    WriteLevel(1, FlatLevel());
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"the reset button",
         [this] {
             FindEvenInactive("UI")->GetComponent<glimmer::UIManager>()->Click_ResetLevel();
         }},
        {"the corner button's key", [this] { Tap(engine::Key::R); }},
    };
    for (const auto& [way, press] : ways) {
        Launch(1);
        ASSERT_EQ(player().self_state, State::idle) << way;
        // A journal for each round starts its counts at zero and unregisters at the end of the
        // round, before the next Launch.
        SignalJournal journal;
        journal.Register();
        press();
        EXPECT_EQ(player().self_state, State::die) << way;
        StepFrames(5);
        press();  // during the fade
        driver().StepUntil([&] { return player().self_state == State::idle; }, 120);
        EXPECT_EQ(player().self_state, State::idle) << way;
        EXPECT_EQ(std::count_if(journal.entries.begin(), journal.entries.end(),
                                [](const std::string& e) { return e.starts_with("playerDie@"); }),
                  1)
            << way;
        EXPECT_EQ(journal.handedOver.size(), 1u) << way;
        // Each launch starts without memory lights, so the second round also ends with one and not
        // two.
        EXPECT_EQ(lights().lightCount(), 1u) << way;
    }
}

TEST(PlayerSpawnTest, TheLastMarkedColumnWinsAtItsLowestMarkedRow) {
    engine::HeadlessDriver driver;
    testing_support::TempSaveFolder saveFolder;
    engine::Tile marker{"spawn", {}, engine::Color::White()};
    engine::Tile other{"other", {}, engine::Color::White()};
    engine::GameObject& go = driver.scene().CreateObject("Player");
    auto& player = go.AddComponent<Player>();
    auto& you = driver.scene().CreateObject("You").AddComponent<glimmer::You>();
    // Hero and beloved look for the same tile, so one expected position serves for both.
    player.selfPosTileBase = &marker;
    you.selfPosTileBase = &marker;

    // 576 cells are 32 columns by 18 rows, stored row by row.
    glimmer::TileBlock block(576, nullptr);
    struct Case {
        std::vector<std::pair<int, int>> marks;  // column, row
        engine::Vector3 expected;
    };
    // A cell maps to (column - 15.5, row - 8.5). In the third case column 20 beats column 3
    // although that mark lies lower, and within column 20 row 4 beats row 7, giving (4.5, -4.5).
    // Without any mark the result is that of column 1, row 1. The last case is the final cell, 31
    // + 32 * 17 = 575.
    const Case cases[] = {
        {{}, {-14.5f, -7.5f, 0}},
        {{{20, 3}}, {4.5f, -5.5f, 0}},
        {{{3, 1}, {20, 7}, {20, 4}}, {4.5f, -4.5f, 0}},
        {{{31, 17}}, {15.5f, 8.5f, 0}},
    };
    for (const Case& c : cases) {
        // The block is shared by the cases, so marks from the previous one must be cleared or they
        // could win the search.
        std::fill(block.begin(), block.end(), nullptr);
        block[5] = &other;  // a different tile never counts
        for (auto [col, row] : c.marks) block[static_cast<size_t>(col + 32 * row)] = &marker;
        player.FindAndSetPos(block);
        you.FindAndSetPos(block);
        EXPECT_EQ(player.originPos, c.expected);
        EXPECT_EQ(you.transform().position(), c.expected);
    }
}

}  // namespace
