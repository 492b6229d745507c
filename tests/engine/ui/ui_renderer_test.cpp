#include "engine/ui/ui_renderer.h"

#include <cstdlib>
#include <filesystem>

#include "support/engine_fixture.h"
#include "ui_scene.h"

namespace {

using engine::Color;
using engine::Vector2;
using testing_support::EngineTest;
using namespace ui_testing;

class UiRendererTest : public EngineTest {};

TEST_F(UiRendererTest, ScreenshotOfChineseLinesWithMarkup) {
    auto backend = Headless(960, 540);
    ASSERT_TRUE(backend);
    engine::ui::UiRenderer ui(*backend);
    engine::GameObject& canvas = MakeCanvas(scene());
    auto& title = MakeText(canvas, "微光", {0, 120}, {1920, 200}, 150);
    title.set_alignment(engine::ui::TextAnchor::MiddleCenter);
    title.set_color({1.0f, 0.93f, 0.8f, 1});
    auto& body = MakeText(canvas,
                          "雨下了一整夜，他又一次醒来。\n"
                          "<color=#FFC0CB>\"这一次，我一定找到你。\"</color>\n"
                          "墙上的钟：<color=#FFD27F>22：03</color>  大雨 <color=#88CCFF80>（半透明）</color>",
                          {160, 420}, {1600, 500}, 64);
    body.set_alignment(engine::ui::TextAnchor::UpperCenter);
    body.set_lineSpacing(1.3f);
    StepFrame();
    engine::Image shot = RenderUi(*backend, ui, scene(), {0.035f, 0.04f, 0.06f, 1});
    std::string error;
    std::string path = ::testing::TempDir() + "text-test.png";
    if (const char* dir = std::getenv("GLIMMER_SCREENSHOT_DIR")) path = std::string(dir) + "/text-test.png";
    ASSERT_TRUE(engine::SavePng(path, shot, error)) << error;
    EXPECT_GT(InkIn(shot, 0, 0, 960, 540, {0.035f, 0.04f, 0.06f, 1}), 1000);
}

}  // namespace
