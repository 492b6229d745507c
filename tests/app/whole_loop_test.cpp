// The whole game from the first frame: the start menu, a new game, the opening narration
// dismissed with two taps, the interlude, level 1 played to the beloved and the advance to the
// interlude of level 2, driven by one input script per kind of control, in the scene and
// through the real binary.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_scene.h"
#include "core/generic_msg.h"
#include "core/save_data.h"
#include "engine/assets/resources.h"
#include "engine/input/input_script.h"
#include "engine/loop/headless_driver.h"
#include "engine/ui/ui.h"
#include "level/tile_block.h"
#include "support/log_capture.h"
#include "support/run_process.h"
#include "support/spoken_language.h"
#include "support/temp_save_folder.h"

namespace {

using glimmer::GenericMsg;
using glimmer::GenericSign;
using glimmer::MakeHandler;

// Ends in a slash, so a script's file name can be appended directly.
const std::string kScripts = std::string(GLIMMER_SOURCE_DIR) + "/tests/app/loop/";
// The scene and the real binary run for the same number of frames. A script must reach the second
// interlude within them, or the journal and the saved level fall short.
constexpr int kFrames = 1400;

// Each signal of the flow as it is raised, with the saved level index at that moment.
class FlowJournal {
  public:
    // AddReceiver gives back something that takes the next signal and handler in the same way, so
    // the calls chain. The handlers are bound to this object's address.
    FlowJournal() {
        GenericMsg<>::AddReceiver(GenericSign::level_swear, MakeHandler(this, &FlowJournal::Swear))(
            GenericSign::level_swear_end, MakeHandler(this, &FlowJournal::SwearEnd))(
            GenericSign::nextLevel, MakeHandler(this, &FlowJournal::Next))(
            GenericSign::backMenu, MakeHandler(this, &FlowJournal::Menu));
        // loadLevel carries a TileBlock and so goes through another GenericMsg instantiation,
        // which needs a registration of its own.
        GenericMsg<glimmer::TileBlock>::AddReceiver(GenericSign::loadLevel,
                                                    MakeHandler(this, &FlowJournal::Load));
    }
    // Takes off the same pairs of signal and handler that the constructor put on. One left behind
    // would call into a destroyed journal.
    ~FlowJournal() {
        GenericMsg<>::DelReceiver(GenericSign::level_swear, MakeHandler(this, &FlowJournal::Swear))(
            GenericSign::level_swear_end, MakeHandler(this, &FlowJournal::SwearEnd))(
            GenericSign::nextLevel, MakeHandler(this, &FlowJournal::Next))(
            GenericSign::backMenu, MakeHandler(this, &FlowJournal::Menu));
        GenericMsg<glimmer::TileBlock>::DelReceiver(GenericSign::loadLevel,
                                                    MakeHandler(this, &FlowJournal::Load));
    }
    // The registrations point at this one object. A copy would receive no signals, yet its
    // destructor would still try to remove handlers.
    FlowJournal(const FlowJournal&) = delete;
    FlowJournal& operator=(const FlowJournal&) = delete;

    std::vector<std::string> entries;

  private:
    // Reads the level index while the signal is being handled, so an entry such as "nextLevel 1"
    // also shows that the save had not yet moved on to 2.
    void Note(const char* what) {
        entries.push_back(std::string(what) + " " +
                          std::to_string(glimmer::SaveData::Data().levelIndex));
    }
    void Swear() { Note("level_swear"); }
    void SwearEnd() { Note("level_swear_end"); }
    void Next() { Note("nextLevel"); }
    void Menu() { Note("backMenu"); }
    void Load(const glimmer::TileBlock&) { Note("loadLevel"); }
};

struct LoopRun {
    std::vector<std::string> journal;
    // Stays -1 if the narration never shows, which then fails the comparison with 1.
    int savedAtNarration = -1;
    std::string narration;  // the opening narration, as it first showed
    std::vector<std::string> errors;
};

// Plays the script in the scene from the first frame, in the language spoken now.
LoopRun PlayLoop(const std::string& scriptFile) {
    LoopRun run;
    engine::InputScript script;
    std::string error;
    // EXPECT rather than ASSERT, because gtest's fatal assertions need a function returning void.
    // A script that fails to load is reported and the run still goes on.
    EXPECT_TRUE(engine::LoadInputScript(kScripts + scriptFile, script, error)) << error;
    engine::Resources::SetOverride(std::string(GLIMMER_BUILD_DIR) + "/assets");
    // Capturing starts before the scene is built and is read after the inner block has ended, so
    // errors logged while building or tearing down count too.
    testing_support::LogCapture log;
    {
        // Declared before the driver, so it listens before the scene is built and, as locals are
        // destroyed in reverse order, is still registered while the driver goes away.
        FlowJournal flow;
        engine::HeadlessDriver driver;
        driver.engine().input().SetScreenSize(1280, 720);
        driver.engine().input().PlayScript(std::move(script));
        driver.engine().LoadSceneNow([](engine::Scene& s) { glimmer::BuildGameScene(s, {}); });
        // Looked up once and kept for the whole run, inactive objects included, as the narration
        // need not be showing when the scene starts. The object has to outlive every stepped
        // frame.
        auto* words =
            driver.scene().FindEvenInactive("Narration")->GetComponent<engine::ui::Text>();
        for (int frame = 0; frame < kFrames; ++frame) {
            driver.StepFrame();
            // The negative value doubles as a "not seen yet" mark: the first frame with any text
            // stores the level and the words, and later texts leave them alone.
            if (run.savedAtNarration < 0 && !words->text().empty()) {
                run.savedAtNarration = glimmer::SaveData::Data().levelIndex;
                run.narration = words->text();
            }
        }
        // Copied out here because the journal is destroyed at the end of this block.
        run.journal = flow.entries;
    }
    engine::Resources::SetOverride({});
    run.errors = log.Errors();
    return run;
}

// The number is the saved level when the signal came. The save goes from 1 to 2 between nextLevel
// and the second level_swear, and the exact comparison also rejects extra or repeated signals.
const std::vector<std::string> kThroughLevelOne = {"level_swear 1", "level_swear_end 1",
                                                   "loadLevel 1", "nextLevel 1", "level_swear 2"};

// The parameter is the file name of an input script, one for each kind of control.
class WholeLoopTest : public testing::TestWithParam<const char*> {};

TEST_P(WholeLoopTest, FromTheStartMenuThroughLevelOneToTheNextInterlude) {
    testing_support::TempSaveFolder saveFolder;
    const LoopRun run = PlayLoop(GetParam());
    // A new game saves level 1 before the opening narration shows.
    EXPECT_EQ(run.savedAtNarration, 1);
    EXPECT_EQ(run.journal, kThroughLevelOne);
    // The message after the check is evaluated only on failure, so front() is not reached with an
    // empty list.
    EXPECT_TRUE(run.errors.empty()) << run.errors.front();
    // Drops the state held in memory, so the next read has to come from the save folder and shows
    // that level 2 was really written.
    glimmer::SaveData::ForgetForTesting();
    EXPECT_EQ(glimmer::SaveData::Data().levelIndex, 2);
}

// In English the same keys play the same game, and the story is told in English.
TEST(WholeLoopInEnglish, ByKeyboardFromTheStartMenuToTheNextInterlude) {
    testing_support::TempSaveFolder saveFolder;
    // Set before the scene is built and kept until the test ends, since PlayLoop plays in whatever
    // language is spoken at the time.
    testing_support::SpokenLanguage english(glimmer::Language::English);
    const LoopRun run = PlayLoop("keys.txt");
    EXPECT_EQ(run.journal, kThroughLevelOne);
    EXPECT_TRUE(run.narration.starts_with("No!\nThe rain that night")) << run.narration;
    EXPECT_TRUE(run.errors.empty()) << run.errors.front();
    glimmer::SaveData::ForgetForTesting();
    EXPECT_EQ(glimmer::SaveData::Data().levelIndex, 2);
}

TEST(WholeLoopInEnglish, TheRealBinaryPlaysTheKeyboardScript) {
    testing_support::TempSaveFolder saveFolder;
    // A separate process does not share this test's language or save settings, so both are handed
    // over as arguments.
    auto run = testing_support::RunProcess(
        GLIMMER_BINARY, {"--headless", "--lang", "en", "--frames", std::to_string(kFrames),
                         "--data-dir", saveFolder.path(), "--input-script", kScripts + "keys.txt"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("speaking en (the command line)"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Find you,save you,i promise"), std::string::npos) << run.output;
    // The game ran in another process, so the level it reached can be learnt here only through the
    // folder they share.
    glimmer::SaveData::ForgetForTesting();
    EXPECT_EQ(glimmer::SaveData::Data().levelIndex, 2);
}

TEST_P(WholeLoopTest, TheRealBinaryPlaysTheSameScript) {
    testing_support::TempSaveFolder saveFolder;
    auto run = testing_support::RunProcess(
        GLIMMER_BINARY, {"--headless", "--frames", std::to_string(kFrames), "--data-dir",
                         saveFolder.path(), "--input-script", kScripts + GetParam()});
    // Only the output, the exit code and the save can be seen from outside, so this run checks
    // less of the flow than the journal does in the scene.
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Find you,save you,i promise"), std::string::npos) << run.output;
    glimmer::SaveData::ForgetForTesting();
    EXPECT_EQ(glimmer::SaveData::Data().levelIndex, 2);
}

INSTANTIATE_TEST_SUITE_P(EachKindOfControl, WholeLoopTest,
                         testing::Values("touch.txt", "keys.txt", "pad.txt"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             // Cuts "touch.txt" down to "touch", because gtest allows only
                             // letters, digits and underscores in the name of a parameterized
                             // test.
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
