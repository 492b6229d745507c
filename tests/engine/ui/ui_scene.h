// Small helpers for UI tests: a canvas, elements placed on it, a headless backend to draw in,
// and a fixture that draws the UI over one and reads the pixels back.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/platform/video.h"
#include "engine/render/counting_backend.h"
#include "engine/render/render_backend.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_renderer.h"
#include "support/engine_fixture.h"

namespace ui_testing {

inline engine::GameObject& MakeCanvas(engine::Scene& scene, const std::string& name = "Canvas") {
    engine::GameObject& object = scene.CreateObject(name);
    object.AddComponent<engine::ui::Canvas>();
    return object;
}

// An element whose rect has its top-left corner at (x, y) of the parent's top-left.
inline engine::GameObject& MakeElement(engine::GameObject& parent, const std::string& name,
                                       engine::Vector2 topLeft, engine::Vector2 size) {
    engine::GameObject& object = parent.scene().CreateObject(name, &parent);
    auto& rect = object.AddComponent<engine::ui::RectTransform>();
    rect.Place({0, 0}, topLeft, size);
    return object;
}

inline engine::ui::Text& MakeText(engine::GameObject& parent, const std::string& content,
                                  engine::Vector2 topLeft, engine::Vector2 size,
                                  int fontSize = 60) {
    engine::GameObject& object = MakeElement(parent, "Text", topLeft, size);
    auto& text = object.AddComponent<engine::ui::Text>();
    text.set_fontSize(fontSize);
    text.set_text(content);
    return text;
}

inline std::unique_ptr<engine::RenderBackend> Headless(int width, int height) {
    std::string error;
    auto backend = engine::OpenHeadlessBackend({width, height}, error);
    EXPECT_TRUE(backend) << error;
    return backend;
}

// Draws the scene's UI over a cleared frame and reads the pixels back.
inline engine::Image RenderUi(engine::RenderBackend& backend, engine::ui::UiRenderer& ui,
                              const engine::Scene& scene,
                              engine::Color background = engine::Color::Black()) {
    backend.BeginFrame();
    backend.Clear(background);
    engine::PixelSize size = backend.OutputSize();
    ui.Draw(scene, {0, 0, static_cast<float>(size.width), static_cast<float>(size.height)});
    backend.EndFrame();
    engine::Image out;
    EXPECT_TRUE(backend.ReadPixels(out));
    return out;
}

// How many pixels in the box differ from the background by more than a little.
inline int InkIn(const engine::Image& image, int x0, int y0, int x1, int y1,
                 engine::Color background = engine::Color::Black()) {
    int count = 0;
    for (int y = std::max(0, y0); y < std::min(image.height, y1); ++y) {
        for (int x = std::max(0, x0); x < std::min(image.width, x1); ++x) {
            engine::Color c = image.GetPixel(x, y);
            float d = std::abs(c.r - background.r) + std::abs(c.g - background.g) +
                      std::abs(c.b - background.b);
            if (d > 0.1f) ++count;
        }
    }
    return count;
}

// Whether two pictures of one size are the same to a level or two of rounding: their colour
// channels differ by less than 0.2 levels on average and by more than 16 in fewer than one in
// 2,000. A glyph out of place or in the wrong colour or fade differs over whole strokes.
inline ::testing::AssertionResult NearlyTheSame(const engine::Image& a, const engine::Image& b) {
    if (a.rgba.size() != b.rgba.size()) return ::testing::AssertionFailure() << "sizes differ";
    double total = 0;
    size_t far = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i) {
        if (i % 4 == 3) continue;
        const int d = std::abs(int{a.rgba[i]} - int{b.rgba[i]});
        total += d;
        far += d > 16;
    }
    const size_t channels = a.rgba.size() / 4 * 3;
    const double mean = total / static_cast<double>(std::max<size_t>(channels, 1));
    if (mean < 0.2 && far < channels / 2000) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the channels differ by " << mean << " levels on average, " << far << " of "
           << channels << " by more than 16";
}

// The UI drawn over one backend as the game draws it: counted, with its own texture cache.
struct UiOutput {
    explicit UiOutput(engine::RenderBackend& backend)
        : counted(backend), textures(counted), ui(counted, textures) {}
    engine::Image Draw(const engine::Scene& scene,
                       engine::Color background = engine::Color::Black()) {
        return RenderUi(counted, ui, scene, background);
    }

    engine::CountingBackend counted;
    engine::TextureCache textures;
    engine::ui::UiRenderer ui;
};

// A test that looks at the UI's pixels: a headless output of the size the test opens, with the
// UI of the test's scene drawn over it.
class UiDrawTest : public testing_support::EngineTest {
  protected:
    // False, with the failure recorded, where no headless output opens.
    bool OpenOutput(int width, int height) {
        output_.reset();
        backend_ = Headless(width, height);
        if (backend_) output_ = std::make_unique<UiOutput>(*backend_);
        return backend_ != nullptr;
    }
    engine::Image Draw(engine::Color background = engine::Color::Black()) {
        if (!output_) {
            ADD_FAILURE() << "no output is open";
            return {};
        }
        return output_->Draw(scene(), background);
    }
    // The output itself, for a second drawing over it.
    engine::RenderBackend& backend() { return *backend_; }
    UiOutput& output() { return *output_; }

  private:
    std::unique_ptr<engine::RenderBackend> backend_;
    std::unique_ptr<UiOutput> output_;
};

}  // namespace ui_testing
