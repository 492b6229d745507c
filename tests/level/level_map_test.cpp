// Loading a level in the game scene: the copy under LevelMap, the blocks and their order, the
// level root shown and hidden by the flow's signals.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "core/generic_msg.h"
#include "core/save_data.h"
#include "level/level_map.h"
#include "support/game_scene_fixture.h"
#include "support/log_capture.h"

using glimmer::GenericMsg;
using glimmer::GenericSign;
using glimmer::MakeHandler;
using glimmer::TileBlock;

namespace {

// Drives the level root of a launched game scene and checks what loading a level does, whether
// LoadLevel is called directly or the flow's signals set it off. A fixture writes small level
// files before launch, each test picks one through the save data's levelIndex, and a journal
// subscribed to the broadcasts notes their order and the last blocks sent. Tests subscribe after
// Launch, so the scene's first load stays out of the journal. Failed loads are followed through
// the log, the failure callback and the root's visibility.
struct LoadJournal {
    // Grows over the whole test and is not cleared between loads, so its size tells how many
    // broadcasts have gone out so far.
    std::vector<std::string> order;
    TileBlock level, flower;
    void Level(const TileBlock& b) {
        order.push_back("loadLevel");
        level = b;
    }
    void Flower(const TileBlock& b) {
        order.push_back("loadFlower");
        flower = b;
    }
    void Start() { order.push_back("startLevel"); }
    void Register() {
        // AddReceiver returns something that takes the next sign and handler, so the second pair
        // of brackets registers loadFlower on the same block channel.
        GenericMsg<TileBlock>::AddReceiver(GenericSign::loadLevel,
                                           MakeHandler(this, &LoadJournal::Level))(
            GenericSign::loadFlower, MakeHandler(this, &LoadJournal::Flower));
        GenericMsg<>::AddReceiver(GenericSign::startLevel, MakeHandler(this, &LoadJournal::Start));
    }
    // The handlers point at this object, so they must come off before it goes, or a later
    // broadcast would call into a dead journal. This also runs in the test that never registers.
    ~LoadJournal() {
        GenericMsg<TileBlock>::DelReceiver(GenericSign::loadLevel,
                                           MakeHandler(this, &LoadJournal::Level))(
            GenericSign::loadFlower, MakeHandler(this, &LoadJournal::Flower));
        GenericMsg<>::DelReceiver(GenericSign::startLevel, MakeHandler(this, &LoadJournal::Start));
    }
};

class LevelMapTest : public testing_support::GameSceneTest {
  protected:
    LevelMapTest() {
        // Level 7: ground in the bottom-left and top-right corners and at the room's centre.
        std::string rows;
        // Text rows run from the top down while cell y runs upward: row r is y = 8 - r and column
        // c is x = c - 16. So row 0, column 31 is x = 15, y = 8, which lands at index 31 + 32 * 17
        // = 575.
        for (int r = 0; r < 18; ++r) {
            std::string row(32, '.');
            if (r == 0) row[31] = '#';
            if (r == 8) row[16] = '#';  // cell x = 0, y = 0: index 16 + 32 * 9
            if (r == 16) {
                row[3] = 'S';
                row[20] = 'Y';
            }
            if (r == 17) row[0] = '#';
            rows += row + "\n";
        }
        WriteLevel(7, rows);
        WriteLevel(1, testing_support::FlatLevel());
    }
    glimmer::LevelMap& levelMap() {
        // The root may be switched off, as after level_swear, so the lookup has to include
        // inactive objects.
        return *FindEvenInactive("Level")->GetComponent<glimmer::LevelMap>();
    }
    LoadJournal journal;
};

TEST_F(LevelMapTest, LoadingCopiesTheTemplateAndBroadcastsInOrderBeforeReturning) {
    Launch(1);
    glimmer::SaveData::Data().levelIndex = 7;
    journal.Register();
    // Kept as a raw pointer: it can still be read after LoadLevel because destruction is only
    // requested there, but not after StepFrame.
    engine::GameObject* before = levelMap().curLevelGo.get();
    levelMap().LoadLevel();
    EXPECT_THAT(journal.order, testing::ElementsAre("loadLevel", "loadFlower", "startLevel"));
    ASSERT_EQ(journal.level.size(), 576u);
    EXPECT_NE(journal.level[0], nullptr);    // x = -16, y = -9
    EXPECT_NE(journal.level[575], nullptr);  // x = 15, y = 8
    EXPECT_NE(journal.level[304], nullptr);  // x = 0, y = 0
    // Together with the three cells checked above, this count proves that no other cell is filled.
    EXPECT_EQ(std::count_if(journal.level.begin(), journal.level.end(), [](auto* t) { return t; }),
              3);
    EXPECT_EQ(
        std::count_if(journal.flower.begin(), journal.flower.end(), [](auto* t) { return t; }), 2);

    engine::GameObject* copy = levelMap().curLevelGo.get();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, before);
    EXPECT_EQ(copy->name(), "Level 7(Clone)");
    EXPECT_EQ(copy->parent(), &levelMap().gameObject());
    EXPECT_TRUE(before->destroyRequested());  // the old copy goes at the end of the frame
    StepFrame();
    // The hero, the beloved, the lights, the water, the rain and one level.
    EXPECT_EQ(levelMap().gameObject().childCount(), 6u);
}

// What shines of itself follows the room's light before the blocks go out (the water is made on
// loadLevel), the second load of a level, from its kept template, as the first.
TEST_F(LevelMapTest, TellsWhetherTheRoomIsDarkBeforeTheBlocksGoOut) {
    std::ofstream(assets.File("Levels/8.txt")) << "title: t\ndark: 1\n\n"
                                               << testing_support::FlatLevel();
    Launch(1);
    journal.Register();
    std::vector<std::string> told;
    // The journal's size at the moment of the call dates it. Each load adds three entries, so a
    // call ahead of the second load's broadcasts sees 3; one made after loadLevel would see 4.
    levelMap().onRoomLight = [&](bool dark) {
        told.push_back((dark ? "dark after " : "lit after ") +
                       std::to_string(journal.order.size()));
    };
    for (int index : {8, 1, 8, 7}) {
        glimmer::SaveData::Data().levelIndex = index;
        levelMap().LoadLevel();
    }
    EXPECT_THAT(told,
                testing::ElementsAre("dark after 0", "lit after 3", "dark after 6", "lit after 9"));
}

// The menu shows the root again for its own room (app/menu_room.h), with the level hidden.
TEST_F(LevelMapTest, MenuAndInterludeHideTheLevelWithoutTouchingIt) {
    Launch(1);
    engine::GameObject& root = levelMap().gameObject();
    engine::GameObject* copy = levelMap().curLevelGo.get();
    for (GenericSign sign : {GenericSign::backMenu, GenericSign::level_swear}) {
        ASSERT_TRUE(root.activeSelf());
        ASSERT_TRUE(copy->activeInHierarchy());
        GenericMsg<>::Trigger(sign);
        EXPECT_FALSE(copy->activeInHierarchy());
        // backMenu hides the level alone, while level_swear switches off the whole root and the
        // copy with it.
        EXPECT_EQ(root.activeSelf(), sign == GenericSign::backMenu);
        EXPECT_EQ(levelMap().curLevelGo.get(), copy);
        EXPECT_FALSE(copy->destroyRequested());
        GenericMsg<>::Trigger(GenericSign::level_swear_end);  // shows it, and loads anew
        EXPECT_TRUE(root.activeSelf());
        // The reload has replaced the copy, so the next pass must start from the new one.
        copy = levelMap().curLevelGo.get();
    }
}

TEST_F(LevelMapTest, AMissingOrBrokenLevelIsLoggedAndTheCurrentOneStays) {
    Launch(1);
    engine::GameObject* copy = levelMap().curLevelGo.get();
    WriteLevel(9, "not a level\n");
    journal.Register();
    // Level 9 has a file whose grid cannot be read, level 50 has no file.
    for (int index : {9, 50}) {
        testing_support::LogCapture log;
        glimmer::SaveData::Data().levelIndex = index;
        levelMap().LoadLevel();
        EXPECT_TRUE(journal.order.empty());
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find(index == 9 ? "Levels/9.txt:2: the grid has 1 rows"
                                                  : "no resource Levels/50"),
                  std::string::npos)
            << log.Errors()[0];
        // The same pointer after both passes shows that a failed load gives up before it touches
        // the current copy.
        EXPECT_EQ(levelMap().curLevelGo.get(), copy);
    }
}

TEST_F(LevelMapTest, ALevelThatCannotBeLoadedIsReportedAndItsRoomStaysHidden) {
    Launch(1);
    engine::GameObject& root = levelMap().gameObject();
    WriteLevel(9, "not a level\n");
    std::vector<glimmer::LevelLoadFailure> reported;
    levelMap().onLoadFailed = [&](const glimmer::LevelLoadFailure& f) { reported.push_back(f); };
    journal.Register();
    struct Case {
        int index;
        // Tells a level with no file from one whose file is there but cannot be parsed.
        bool missing;
        std::string reason;
    };
    for (const Case& c : {Case{9, false, "Levels/9.txt:2: the grid has 1 rows, a level has 18"},
                          Case{50, true, "level 50: no resource Levels/50"}}) {
        // Emptied each pass, so a size of 1 means one report per failed load.
        reported.clear();
        glimmer::SaveData::Data().levelIndex = c.index;
        GenericMsg<>::Trigger(GenericSign::level_swear);
        GenericMsg<>::Trigger(GenericSign::level_swear_end);
        EXPECT_FALSE(levelMap().levelReady()) << c.index;
        EXPECT_FALSE(root.activeSelf()) << c.index;
        EXPECT_TRUE(journal.order.empty()) << c.index;
        ASSERT_EQ(reported.size(), 1u) << c.index;
        EXPECT_EQ(reported[0].level, c.index);
        EXPECT_EQ(reported[0].missing, c.missing) << c.index;
        EXPECT_EQ(reported[0].reason, c.reason);
    }
    // A level that loads shows the room again.
    glimmer::SaveData::Data().levelIndex = 1;
    // Sent without a level_swear before it: the root is still hidden from the failed pass, so this
    // load alone has to bring it back.
    GenericMsg<>::Trigger(GenericSign::level_swear_end);
    EXPECT_TRUE(levelMap().levelReady());
    EXPECT_TRUE(root.activeSelf());
}

}  // namespace
