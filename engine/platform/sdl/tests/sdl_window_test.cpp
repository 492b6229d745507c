// A window's two halves, its renderer and its events, share one SDL window: each reports on
// it, and either may be let go first.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/video.h"

namespace {

using engine::InputEvent;

engine::Window Open() {
    std::string error;
    engine::Window window = engine::OpenWindow({"test", 320, 180, false}, error);
    EXPECT_TRUE(window.renderer && window.events) << error;
    return window;
}

// Pushes a key press through SDL's queue and polls it back.
bool PollsAKeyPress(engine::PlatformEvents& events) {
    std::vector<InputEvent> out;
    events.PollEvents(out);  // what opening the window reported
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_RIGHT;
    if (SDL_PushEvent(&key) != 1) return false;
    out.clear();
    events.PollEvents(out);
    return std::any_of(out.begin(), out.end(), [](const InputEvent& e) {
        return e.kind == InputEvent::Kind::KeyDown && e.key == engine::Key::Right;
    });
}

TEST(SdlWindowTest, TheEventsAreMeasuredOnWhatTheRendererDrawsAndOutliveIt) {
    engine::Window window = Open();
    ASSERT_TRUE(window.renderer && window.events);
    const engine::PixelSize drawn = window.renderer->OutputSize();
    EXPECT_GT(drawn.width, 0);
    EXPECT_EQ(window.events->ScreenSize(), drawn);
    EXPECT_TRUE(PollsAKeyPress(*window.events));

    window.renderer.reset();
    EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    EXPECT_EQ(window.events->ScreenSize(), drawn);
    EXPECT_TRUE(PollsAKeyPress(*window.events));
    const double before = window.events->Now();
    EXPECT_GE(window.events->Now(), before);

    // The last half to go closes the window and lets SDL's video go.
    window.events.reset();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

TEST(SdlWindowTest, TheRendererDrawsOnAfterTheEventsAreGone) {
    engine::Window window = Open();
    ASSERT_TRUE(window.renderer && window.events);
    window.events.reset();
    window.renderer->BeginFrame();
    window.renderer->Clear({1, 0, 0, 1});
    window.renderer->EndFrame();
    engine::Image frame;
    ASSERT_TRUE(window.renderer->ReadPixels(frame));
    ASSERT_FALSE(frame.rgba.empty());
    EXPECT_EQ(frame.rgba[0], 255);
    EXPECT_EQ(frame.rgba[1], 0);
    window.renderer.reset();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

}  // namespace
