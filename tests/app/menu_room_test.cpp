// The dark rainy room behind the menu: a level's room with its water and rain and nobody in
// it, unseen by the flow, gone while a level is played and back with the menu.
#include "app/menu_room.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/generic_msg.h"
#include "core/save_data.h"
#include "environment/rain.h"
#include "environment/rain_drop.h"
#include "environment/water_mgr.h"
#include "level/level.h"
#include "level/level_map.h"
#include "level/tile_block.h"
#include "support/game_scene_fixture.h"
#include "support/log_capture.h"

namespace {

using glimmer::GenericMsg;
using glimmer::GenericSign;
using glimmer::MakeHandler;

// Every signal of the game's flow, counted.
struct FlowJournal {
    // One total for the seven signals below, so a test can claim that nothing at all was raised by
    // comparing a single number with 0.
    int signals = 0;
    void Count() { ++signals; }
    void CountBlock(const glimmer::TileBlock&) { ++signals; }
    // The signals that carry no argument. The constructor and the destructor both walk this list,
    // so a signal added here is registered and removed together.
    static constexpr GenericSign kPlain[] = {GenericSign::startLevel, GenericSign::nextLevel,
                                             GenericSign::level_swear, GenericSign::level_swear_end,
                                             GenericSign::backMenu};
    FlowJournal() {
        for (GenericSign s : kPlain)
            GenericMsg<>::AddReceiver(s, MakeHandler(this, &FlowJournal::Count));
        // These two carry a TileBlock and so go through another GenericMsg instantiation, which
        // needs a handler taking that parameter. CountBlock ignores the block.
        for (GenericSign s : {GenericSign::loadLevel, GenericSign::loadFlower}) {
            GenericMsg<glimmer::TileBlock>::AddReceiver(
                s, MakeHandler(this, &FlowJournal::CountBlock));
        }
    }
    // Mirrors the constructor. The handlers hold this object's address, so one left registered
    // would be called on a dead object by a later trigger.
    ~FlowJournal() {
        for (GenericSign s : kPlain)
            GenericMsg<>::DelReceiver(s, MakeHandler(this, &FlowJournal::Count));
        for (GenericSign s : {GenericSign::loadLevel, GenericSign::loadFlower}) {
            GenericMsg<glimmer::TileBlock>::DelReceiver(
                s, MakeHandler(this, &FlowJournal::CountBlock));
        }
    }
};

class MenuRoomTest : public testing_support::GameSceneTest {
  protected:
    glimmer::MenuRoom& room() {
        return *FindEvenInactive("MenuRoom")->GetComponent<glimmer::MenuRoom>();
    }
    engine::GameObject& levelRoot() { return *FindEvenInactive("Level"); }
    glimmer::LevelMap& map() { return *levelRoot().GetComponent<glimmer::LevelMap>(); }
    // Drops out of the pool: those falling in sight, or also those under a hidden root.
    int Drops(bool evenUnseen) {
        std::vector<glimmer::RainDrop*> drops;
        FindEvenInactive("Rain")->GetComponentsInChildren(drops);
        int n = 0;
        for (auto* d : drops) {
            const engine::GameObject& o = d->gameObject();
            n += (evenUnseen ? o.activeSelf() : o.activeInHierarchy()) ? 1 : 0;
        }
        return n;
    }
    int FallingDrops() { return Drops(false); }
    int DropsOut() { return Drops(true); }
    std::string SaveFileBytes() {
        std::string bytes;
        for (const auto& entry : std::filesystem::directory_iterator(saveFolder.path())) {
            std::ifstream in(entry.path(), std::ios::binary);
            bytes += entry.path().filename().string() + ":" +
                     std::string(std::istreambuf_iterator<char>(in), {});
        }
        return bytes;
    }
    // The room as the player sees it: shown, wet, raining, with nobody in it.
    void ExpectTheQuietRoom(const char* when) {
        ASSERT_TRUE(room().showing()) << when;
        EXPECT_EQ(room().gameObject().childCount(), 1u) << when;
        EXPECT_TRUE(levelRoot().activeSelf()) << when;
        for (const char* nobody : {"Player", "You", "AllLights"}) {
            EXPECT_FALSE(FindEvenInactive(nobody)->activeInHierarchy()) << nobody << " " << when;
        }
        ASSERT_NE(glimmer::WaterMgr::Instance(), nullptr);
        EXPECT_FALSE(glimmer::WaterMgr::Instance()->horWaterList.empty()) << when;
        StepFrames(30);
        EXPECT_GT(FallingDrops(), 10) << when;
    }
    // Level 2 to play, saved as the game to continue, and level 1 for the room unless not.
    void SavedAtLevelTwo(bool withRoom = true) {
        if (withRoom) WriteLevel(1, testing_support::FlatLevel());
        WriteLevel(2, testing_support::FlatLevel());
        glimmer::SaveData::Data().levelIndex = 2;
        EXPECT_TRUE(glimmer::SaveData::Save());
    }
    void UntilPlayable() {
        driver().StepUntil(
            [&] { return player().self_state == glimmer::Player::PlayerState::idle; }, 240);
    }
    // The owners made again after the room, so that each one's hearers connect after the
    // room's: only the stages of the signals can keep the room after them.
    void RainAgain() {
        engine::GameObject& old = *FindEvenInactive("Rain");
        const glimmer::Rain& was = *old.GetComponent<glimmer::Rain>();
        engine::GameObject& object = scene().CreateObject("Rain", old.parent());
        object.SetActive(false);
        auto& rain = object.AddComponent<glimmer::Rain>();
        rain.rainDrop = was.rainDrop;
        rain.dropSpeedMin = was.dropSpeedMin;
        rain.dropSpeedMax = was.dropSpeedMax;
        rain.creatCountPerSecond = was.creatCountPerSecond;
        object.SetActive(true);
        scene().Destroy(old);
        room().rain = &rain;
        StepFrame();
    }
    // At the menu, where the room keeps the root shown; the new root's first frame hides it,
    // as the scene's did, and the room's showing is put back.
    void LevelRootAgain() {
        scene().Destroy(*levelRoot().GetComponent<glimmer::Level>());
        levelRoot().AddComponent<glimmer::Level>();
        StepFrame();
        levelRoot().SetActive(true);
    }
    void LevelMapAgain() {
        glimmer::LevelMap& was = map();
        auto& fresh = levelRoot().AddComponent<glimmer::LevelMap>();
        fresh.tiles = was.tiles;
        fresh.layers = was.layers;
        fresh.onLoadFailed = was.onLoadFailed;
        scene().Destroy(was);
        room().map = &fresh;
        StepFrame();
    }
    void ExpectALevelPlayed(const char* when) {
        EXPECT_FALSE(room().showing()) << when;
        EXPECT_EQ(room().gameObject().childCount(), 0u) << when;
        EXPECT_TRUE(player().gameObject().activeInHierarchy()) << when;
        EXPECT_TRUE(youObject().activeInHierarchy()) << when;
        ASSERT_TRUE(map().curLevelGo) << when;
        EXPECT_TRUE(map().curLevelGo->activeInHierarchy()) << when;
    }
};

TEST_F(MenuRoomTest, TheMenuShowsTheRoomWithoutASignalOrASave) {
    // The room is built from level 1, so its file has to exist before the menu opens. Without it
    // no room shows, as the last test here checks.
    WriteLevel(1, testing_support::FlatLevel());
    // Registered before the menu opens, so signals raised during the opening are counted too.
    FlowJournal journal;
    ASSERT_EQ(glimmer::SaveData::Data().levelIndex, 0);  // the record, loaded and written
    const std::string saved = SaveFileBytes();
    ASSERT_FALSE(saved.empty());
    OpenMenu();
    ExpectTheQuietRoom("at the menu");
    EXPECT_EQ(journal.signals, 0);
    EXPECT_EQ(glimmer::SaveData::Data().levelIndex, 0);
    EXPECT_EQ(SaveFileBytes(), saved);
    EXPECT_FALSE(map().curLevelGo);  // the flow's own level is untouched
    EXPECT_FALSE(map().levelReady());
}

TEST_F(MenuRoomTest, ALevelTakesItsPlaceAndTheMenuBringsItBack) {
    WriteLevel(1, testing_support::FlatLevel());
    // Level 2 differs from level 1 by a trap, so the number of water sheets later tells whose
    // water is present: the split floor gives at least two.
    WriteLevel(2, testing_support::FlatLevel({10}));
    glimmer::SaveData::Data().levelIndex = 2;
    // Saved as well as set in memory, so the menu has a stored game at level 2 to continue.
    ASSERT_TRUE(glimmer::SaveData::Save());
    ContinueFromMenu();
    ExpectALevelPlayed("after the interlude");
    EXPECT_EQ(map().curLevelGo->name(), "Level 2(Clone)");
    // The level's water is its own: the trap's cell breaks the floor's sheet in two.
    EXPECT_GE(glimmer::WaterMgr::Instance()->horWaterList.size(), 2u);

    Tap(engine::Key::Escape);
    StepFrames(65);
    ExpectTheQuietRoom("back at the menu");
    EXPECT_FALSE(map().curLevelGo->activeSelf());  // the level left behind stays unseen
    EXPECT_EQ(glimmer::SaveData::Data().levelIndex, 2);

    Tap(engine::Key::Enter);
    ASSERT_TRUE(HoldThroughInterlude());
    driver().StepUntil([&] { return player().self_state == glimmer::Player::PlayerState::idle; },
                       240);
    ExpectALevelPlayed("continued");
}

TEST_F(MenuRoomTest, NoRoomForAGameStartedAtALevel) {
    WriteLevel(1, testing_support::FlatLevel());
    // Level 1 is also the room's own level, so its file is there and the missing room comes from
    // starting at a level, not from a missing file.
    Launch(1);
    EXPECT_FALSE(room().showing());
    ExpectALevelPlayed("started at level 1");
}

TEST_F(MenuRoomTest, NoRoomAndNoComplaintWithoutTheRoomsLevel) {
    WriteLevel(2, testing_support::FlatLevel());
    // Capturing starts before the menu opens, since a complaint about the missing level would be
    // logged while the menu is being set up.
    testing_support::LogCapture log;
    OpenMenu();
    EXPECT_FALSE(room().showing());
    EXPECT_FALSE(log.Contains("no resource"));
}

// The room comes back after the level is left: the rain the level ends is begun again by the
// room, not ended after it.
TEST_F(MenuRoomTest, BackAtTheMenuTheRoomComesAfterTheLevelsRainHasEnded) {
    SavedAtLevelTwo();
    ContinueFromMenu();
    ExpectALevelPlayed("after the interlude");
    RainAgain();
    Tap(engine::Key::Escape);
    StepFrames(65);
    ExpectTheQuietRoom("back at the menu, the rain made after the room");
}

// The room goes after the root has hidden for the interlude, and so finds it hidden and
// puts the rain's drops back: none is left hanging to fall on when the level shows.
TEST_F(MenuRoomTest, TheInterludeHidesTheRootBeforeTheRoomGoes) {
    SavedAtLevelTwo();
    OpenMenu();
    LevelRootAgain();
    StepFrames(30);
    ASSERT_GT(FallingDrops(), 10);
    Tap(engine::Key::Enter);
    ASSERT_TRUE(driver().StepUntil([&] { return InterludeShowing(); }, 60));
    EXPECT_FALSE(room().showing());
    EXPECT_FALSE(levelRoot().activeSelf());
    EXPECT_EQ(DropsOut(), 0);
}

// The level is loaded before the root shows, which it does only for a loaded level.
TEST_F(MenuRoomTest, TheLevelIsLoadedBeforeTheRootShowsIt) {
    SavedAtLevelTwo();
    OpenMenu();
    LevelMapAgain();
    Tap(engine::Key::Enter);
    ASSERT_TRUE(HoldThroughInterlude());
    UntilPlayable();
    ExpectALevelPlayed("the map made after the root");
    EXPECT_EQ(map().curLevelGo->name(), "Level 2(Clone)");
}

// Without a room the menu leaves the level root hidden: nobody shows it again.
TEST_F(MenuRoomTest, WithoutTheRoomTheMenuHidesTheLevel) {
    SavedAtLevelTwo(false);
    ContinueFromMenu();
    ASSERT_FALSE(room().showing());
    ASSERT_TRUE(levelRoot().activeSelf());
    Tap(engine::Key::Escape);
    StepFrames(65);
    EXPECT_FALSE(room().showing());
    EXPECT_FALSE(levelRoot().activeSelf());
}

// An interlude's end while the room shows (no interlude in between) takes the room away, and
// the level it shows keeps the rain the load began.
TEST_F(MenuRoomTest, TheEndOfAnInterludeTakesTheRoomAwayToo) {
    SavedAtLevelTwo();
    OpenMenu();
    ASSERT_TRUE(room().showing());
    GenericMsg<>::Trigger(GenericSign::level_swear_end);
    UntilPlayable();
    ExpectALevelPlayed("the interlude's end at the menu");
    StepFrames(30);
    EXPECT_GT(FallingDrops(), 10);
}

}  // namespace
