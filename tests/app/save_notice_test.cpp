// A save that cannot keep the player's progress is told on the screen, in Chinese, once, in a
// quiet line that leaves every button free; a fresh install says nothing.
#include "app/save_notice.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "core/folder_lock.h"
#include "core/save_data.h"
#include "engine/assets/data_directory.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "support/game_scene_fixture.h"
#include "support/log_capture.h"
#include "support/permission_bits.h"

namespace {

namespace fs = std::filesystem;

int DeniedOpen(const char*) {
    errno = EACCES;
    return -1;
}

class SaveNoticeTest : public testing_support::GameSceneTest {
  protected:
    engine::GameObject& line() { return *FindEvenInactive("SaveNotice")->FindChild("Text"); }
    // What the screen says; "(hidden)" while the line is not drawn.
    std::string Shown() {
        return line().activeInHierarchy() ? line().GetComponent<engine::ui::Text>()->text()
                                          : "(hidden)";
    }
    std::string savePath() const { return saveFolder.path() + "/sd.save"; }
    std::string StartLabel() {
        return FindEvenInactive("StartButton")
            ->FindChild("Label")
            ->GetComponent<engine::ui::Text>()
            ->text();
    }
    testing_support::LogCapture log;
};

TEST_F(SaveNoticeTest, EachProblemAtStartIsToldOnTheMenu) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::string shown;
    };
    const Case cases[] = {
        {"a fresh install", [] {}, "(hidden)"},
        {"a save that cannot be read",
         [this] {
             std::ofstream(savePath()) << "kept";
             glimmer::SaveData::SetOpenerForTesting(DeniedOpen);
         },
         "存档读不出来，这一次从头开始。\n原来的存档没有改动，这一次的进度不会保存。"},
        {"a damaged save", [this] { std::ofstream(savePath()) << "junk"; },
         "存档已损坏，游戏从头开始。\n损坏的存档另存为 sd.save.bad。"},
        {"a FIFO in its place", [this] { ASSERT_EQ(::mkfifo(savePath().c_str(), 0600), 0); },
         "存档读不出来，这一次从头开始。\n原来的存档没有改动，这一次的进度不会保存。"},
        {"no data folder",
         [this] {
             std::ofstream(saveFolder.path() + "/plain") << "x";
             engine::DataDirectory::SetOverride(saveFolder.path() + "/plain/sub");
         },
         "找不到存放存档的地方。\n这一次的进度不会保存。"},
    };
    for (const Case& c : cases) {
        glimmer::SaveData::ForgetForTesting();
        engine::DataDirectory::SetOverride(saveFolder.path());
        fs::remove_all(savePath());
        c.arrange();
        OpenMenu();
        EXPECT_EQ(Shown(), c.shown) << c.what;
        EXPECT_EQ(StartLabel(), "开始游戏") << c.what;
    }
}

TEST_F(SaveNoticeTest, AnotherCopyOnTheFolderIsTold) {
    glimmer::FolderLock first(saveFolder.path());
    OpenMenu();
    EXPECT_EQ(Shown(), "微光已经开着，正在用这份存档。\n这一次的进度不会保存。");
}

// A read-only folder takes the first save of a fresh install: the player hears of it at once,
// and of none of the saves that fail after it, before or after the line has faded.
TEST_F(SaveNoticeTest, AReadOnlyFolderIsToldOnceAndTheLineFades) {
    testing_support::PermissionBitsApply bits;
    ASSERT_TRUE(bits.applies());
    ASSERT_EQ(::chmod(saveFolder.path().c_str(), 0555), 0);
    OpenMenu();
    const std::string told = "存档写不进去，进度没有保存下来。";
    EXPECT_EQ(Shown(), told);
    EXPECT_EQ(StartLabel(), "开始游戏");

    EXPECT_FALSE(glimmer::SaveData::Save());
    StepFrames(300);
    EXPECT_EQ(Shown(), told);
    StepFrames(60 * 8);
    EXPECT_EQ(Shown(), "(hidden)");
    EXPECT_FALSE(glimmer::SaveData::Save());
    StepFrames(2);
    EXPECT_EQ(Shown(), "(hidden)");
    ASSERT_EQ(::chmod(saveFolder.path().c_str(), 0700), 0);
}

// The line sits above every button of the menu and of the play screen.
TEST_F(SaveNoticeTest, TheLineCoversNoButton) {
    WriteLevel(1, testing_support::FlatLevel());
    OpenMenu();
    const auto* notice = line().GetComponent<engine::ui::RectTransform>();
    const engine::ui::UiRect n = notice->CanvasRect();
    std::vector<engine::ui::Button*> buttons;
    for (size_t i = 0; i < scene().rootCount(); ++i) {
        scene().GetRoot(i).GetComponentsInChildren(buttons);
    }
    ASSERT_GT(buttons.size(), 5u);
    for (engine::ui::Button* button : buttons) {
        const engine::ui::UiRect b =
            button->gameObject().GetComponent<engine::ui::RectTransform>()->CanvasRect();
        const bool apart = b.x >= n.x + n.width || n.x >= b.x + b.width || b.y >= n.y + n.height ||
                           n.y >= b.y + b.height;
        EXPECT_TRUE(apart) << button->gameObject().name() << " at " << b.x << "," << b.y;
    }
}

}  // namespace
