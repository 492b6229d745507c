// Pictures of every panel, drawn by the game's own view at 1280 x 720 with the game's art: each
// must show its type where it belongs. With GLIMMER_SCREENSHOT_DIR set they are written there
// (docs/screenshots holds the ones the README shows).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/game_scene.h"
#include "app/game_view.h"
#include "core/save_data.h"
#include "engine/assets/resources.h"
#include "engine/base/base.h"
#include "engine/input/input.h"
#include "engine/loop/headless_driver.h"
#include "engine/platform/platform.h"
#include "engine/ui/ui.h"
#include "support/temp_save_folder.h"
#include "ui/reveal/word_show_effect.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

class InterfaceScreenshotTest : public testing::Test {
  protected:
    InterfaceScreenshotTest() {
        engine::Resources::SetOverride(std::string(GLIMMER_BUILD_DIR) + "/assets");
    }
    ~InterfaceScreenshotTest() override {
        view.reset();
        backend.reset();
        driver.reset();
        engine::Resources::SetOverride({});
    }
    void Open(int level = 0) {
        driver = std::make_unique<engine::HeadlessDriver>();
        driver->engine().input().SetScreenSize(kWidth, kHeight);
        driver->engine().LoadSceneNow(
            [level](engine::Scene& s) { glimmer::BuildGameScene(s, {level}); });
        std::string error;
        backend = engine::OpenHeadlessBackend({kWidth, kHeight}, error);
        ASSERT_TRUE(backend) << error;
        view = std::make_unique<glimmer::GameView>(*backend);
    }
    void Steps(int n) { driver->StepFrames(n); }
    // A tap at a canvas point, on the 1280 x 720 screen.
    void TapAt(engine::Vector2 canvas) {
        const float s = static_cast<float>(kWidth) / 1920;
        const engine::Vector2 screen{canvas.x * s, kHeight - canvas.y * s};
        const engine::PointerId finger{engine::PointerId::kScriptDevice, 2};
        using Kind = engine::InputEvent::Kind;
        driver->engine().input().Queue(
            engine::InputEvent::OfTouch(Kind::TouchDown, finger, screen));
        Steps(2);
        driver->engine().input().Queue(engine::InputEvent::OfTouch(Kind::TouchUp, finger, screen));
        Steps(1);
    }
    void TapButton(const std::string& name) {
        const engine::ui::UiFrame f =
            engine::ui::UiFrame::Of(*driver->scene().FindEvenInactive(name));
        TapAt(f.ToCanvas({f.rect.x + f.rect.width / 2, f.rect.y + f.rect.height / 2}));
    }
    // Renders, writes the picture if asked, and counts bright ink in a box of the canvas.
    int Shoot(const std::string& file, engine::Vector2 from, engine::Vector2 to) {
        view->Render(driver->scene());
        engine::Image picture;
        EXPECT_TRUE(backend->ReadPixels(picture));
        if (const char* dir = std::getenv("GLIMMER_SCREENSHOT_DIR")) {
            std::string error;
            EXPECT_TRUE(engine::SavePng(std::string(dir) + "/" + file, picture, error)) << error;
        }
        const float s = static_cast<float>(kWidth) / 1920;
        int ink = 0;
        for (int y = static_cast<int>(from.y * s); y < static_cast<int>(to.y * s); ++y) {
            for (int x = static_cast<int>(from.x * s); x < static_cast<int>(to.x * s); ++x) {
                const engine::Color c = picture.GetPixel(x, y);
                if (c.r + c.g + c.b > 1.8f) ++ink;
            }
        }
        return ink;
    }

    testing_support::TempSaveFolder saveFolder;
    std::unique_ptr<engine::HeadlessDriver> driver;
    std::unique_ptr<engine::RenderBackend> backend;
    std::unique_ptr<glimmer::GameView> view;
};

TEST_F(InterfaceScreenshotTest, TheStartMenu) {
    Open();
    Steps(130);
    EXPECT_GT(Shoot("start-menu.png", {660, 150}, {1260, 410}), 2000);  // the title
    EXPECT_GT(Shoot("start-menu.png", {680, 560}, {1240, 672}), 300);   // the start button
}

TEST_F(InterfaceScreenshotTest, TheOpeningNarrationHalfRevealed) {
    Open();
    Steps(130);
    TapButton("StartButton");
    Steps(400);
    auto* effect =
        driver->scene().FindEvenInactive("Narration")->GetComponent<glimmer::WordShowEffect>();
    ASSERT_TRUE(effect->IsRunning());
    EXPECT_GT(effect->currentWordIndex(), 10);
    EXPECT_LT(effect->currentWordIndex(), effect->allWordIndex());
    // The first lines show; the last line has not begun (a few bright specks there are the
    // rain and water of the room behind).
    EXPECT_GT(Shoot("narration.png", {300, 90}, {1620, 400}), 1000);
    EXPECT_LT(Shoot("narration.png", {300, 900}, {1620, 990}), 60);
}

TEST_F(InterfaceScreenshotTest, TheSettingsPanel) {
    Open();
    Steps(130);
    TapButton("SettingsButton");
    Steps(70);
    EXPECT_GT(Shoot("settings.png", {160, 200}, {940, 900}), 1500);    // the sliders' rows
    EXPECT_GT(Shoot("settings.png", {1040, 200}, {1760, 900}), 1500);  // toggles and buttons
}

TEST_F(InterfaceScreenshotTest, TheLevelChooser) {
    glimmer::SaveData::Data().hadChooseLevel = true;
    glimmer::SaveData::Data().levelIndex = 122;
    ASSERT_TRUE(glimmer::SaveData::Save());
    Open();
    Steps(130);
    TapButton("ChooseButton");
    Steps(70);
    // Slid along a little, so the row shows on both sides of the middle.
    const float s = static_cast<float>(kWidth) / 1920;
    const engine::PointerId finger{engine::PointerId::kScriptDevice, 2};
    using Kind = engine::InputEvent::Kind;
    engine::Vector2 at{1400 * s, kHeight - 700 * s};
    driver->engine().input().Queue(engine::InputEvent::OfTouch(Kind::TouchDown, finger, at));
    Steps(1);
    for (int i = 0; i < 12; ++i) {
        at += engine::Vector2{-40, 15};
        driver->engine().input().Queue(engine::InputEvent::OfTouch(Kind::TouchMove, finger, at));
        Steps(1);
    }
    Steps(20);  // held still: no glide
    driver->engine().input().Queue(engine::InputEvent::OfTouch(Kind::TouchUp, finger, at));
    Steps(2);
    EXPECT_GT(Shoot("chooser.png", {1160, 40}, {1860, 140}), 500);  // the title
    EXPECT_GT(Shoot("chooser.png", {400, 300}, {1520, 780}), 500);  // numbers along the row
}

TEST_F(InterfaceScreenshotTest, ThePlayScreenOfTheFirstLevel) {
    Open(1);
    Steps(150);
    EXPECT_GT(Shoot("level-1.png", {160, 940}, {1760, 1040}), 300);  // the guide line
}

}  // namespace
