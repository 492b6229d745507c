#include <gtest/gtest.h>

#include <algorithm>

#include "core/generic_msg.h"
#include "core/save_data.h"
#include "level/game_manager.h"
#include "support/engine_fixture.h"
#include "support/temp_save_folder.h"

using glimmer::GameManager;
using glimmer::GenericMsg;
using glimmer::GenericSign;

namespace {

class GameManagerTest : public testing_support::EngineTest {
  protected:
    // This body runs before saveFolder is destroyed, so the engine shuts down while the folder
    // still exists.
    ~GameManagerTest() override { ShutDownEngine(); }
    testing_support::TempSaveFolder saveFolder;
};

TEST_F(GameManagerTest, ASecondManagerRemovesItselfAndLeavesTheFirst) {
    auto& first = scene().CreateObject("gm").AddComponent<GameManager>();
    EXPECT_EQ(GameManager::Instance(), &first);
    EXPECT_TRUE(scene().SurvivesLoad(first.gameObject()));
    engine::GameObject& other = scene().CreateObject("gm2");
    other.AddComponent<GameManager>();
    StepFrame();
    EXPECT_EQ(scene().Find("gm2"), nullptr);
    EXPECT_EQ(GameManager::Instance(), &first);
    // A receiver left behind by the removed manager would handle every nextLevel a second time.
    EXPECT_EQ(GenericMsg<>::GetReceiverCount(GenericSign::nextLevel), 1);
}

TEST_F(GameManagerTest, FinishingALevelSavesTheNextThenShowsItsTextThenTheInterlude) {
    // Registered for the life of the test, so a failed assertion leaves no handler behind.
    struct Flow {
        int swears = 0, menus = 0;
        void Swear() { ++swears; }
        void Menu() { ++menus; }
    } flow;
    struct Listening {
        Flow* flow;
        explicit Listening(Flow* f) : flow(f) {
            GenericMsg<>::AddReceiver(GenericSign::level_swear,
                                      glimmer::MakeHandler(flow, &Flow::Swear))(
                GenericSign::backMenu, glimmer::MakeHandler(flow, &Flow::Menu));
        }
        ~Listening() {
            GenericMsg<>::DelReceiver(GenericSign::level_swear,
                                      glimmer::MakeHandler(flow, &Flow::Swear))(
                GenericSign::backMenu, glimmer::MakeHandler(flow, &Flow::Menu));
        }
    } listening(&flow);
    auto& manager = scene().CreateObject("gm").AddComponent<GameManager>();
    std::vector<int> texts;
    std::function<void()> done;
    manager.showLevelText = [&](int level, std::function<void()> next) {
        texts.push_back(level);
        done = std::move(next);
    };

    struct Case {
        int finished, saved;
        bool chooser;
        int swears, menus;
    };
    // 200: a save edited past the last level never climbs further.
    for (const Case& c :
         {Case{5, 6, false, 1, 0}, Case{120, 121, false, 1, 0}, Case{121, 122, true, 0, 1},
          Case{122, 122, true, 0, 1}, Case{200, 200, true, 0, 1}}) {
        flow = {};
        texts.clear();
        glimmer::SaveData::Data().levelIndex = c.finished;
        glimmer::SaveData::Data().hadChooseLevel = false;
        GenericMsg<>::Trigger(GenericSign::nextLevel);
        EXPECT_EQ(glimmer::SaveData::Data().levelIndex, c.saved);  // saved at once
        EXPECT_EQ(glimmer::SaveData::Data().hadChooseLevel, c.chooser);
        glimmer::SaveData::ForgetForTesting();  // read back: the file holds it too, and a
        // level past the last is read as the last
        EXPECT_EQ(glimmer::SaveData::Data().levelIndex, std::min(c.saved, 122));
        StepFrames(29);
        EXPECT_TRUE(texts.empty());  // waits while the lights close
        StepFrames(3);
        ASSERT_EQ(texts, std::vector<int>{c.finished});
        EXPECT_EQ(flow.swears + flow.menus, 0);  // not before the text has ended
        done();
        EXPECT_EQ(flow.swears, c.swears) << c.finished;
        EXPECT_EQ(flow.menus, c.menus) << c.finished;
    }

    // With the interface's way back given, after the last level it is taken, not the signal.
    int interfaceMenus = 0;
    manager.backToMenu = [&] { ++interfaceMenus; };
    flow = {};
    glimmer::SaveData::Data().levelIndex = 122;
    GenericMsg<>::Trigger(GenericSign::nextLevel);
    StepFrames(32);
    ASSERT_TRUE(done);
    done();
    EXPECT_EQ(interfaceMenus, 1);
    EXPECT_EQ(flow.menus, 0);
}

}  // namespace
