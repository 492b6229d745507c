// A small headless output and a world renderer over the test's scene, with helpers to read
// back what a player would see at a world point.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/platform/video.h"
#include "engine/render/render.h"
#include "support/engine_fixture.h"

namespace testing_support {

class RenderTest : public EngineTest {
  protected:
    explicit RenderTest(engine::PixelSize size = {320, 180}) {
        std::string error;
        backend_ = engine::OpenHeadlessBackend(size, error);
        if (!backend_) throw std::runtime_error(error);
        renderer_ = std::make_unique<engine::WorldRenderer>(*backend_);
        renderer_->camera().Frame(kFramedRoom);
    }

    // What the tests frame: a room 32 x 18 units around the origin.
    static constexpr engine::Vector2 kFramedRoom{32, 18};

    engine::WorldRenderer& renderer() { return *renderer_; }
    engine::RenderBackend& backend() { return *backend_; }

    const engine::Image& Render() {
        renderer_->Render(scene());
        picture_ = {};
        EXPECT_TRUE(backend_->ReadPixels(picture_));
        return picture_;
    }

    // The colour on screen at a world point of the last frame.
    engine::Color At(engine::Vector2 world) const {
        engine::Vector2 p = renderer_->view().ToPixel(world);
        return PixelAt(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    engine::Color PixelAt(int x, int y) const {
        x = std::clamp(x, 0, picture_.width - 1);
        y = std::clamp(y, 0, picture_.height - 1);
        return picture_.GetPixel(x, y);
    }

    // An image of one colour, shared the way sprites hold textures.
    static std::shared_ptr<engine::Image> Solid(engine::Color color, int w = 4, int h = 4) {
        return std::make_shared<engine::Image>(w, h, color);
    }
    // A sprite object of the given colour and size in world units, at a point.
    engine::SpriteRenderer& AddSprite(const std::string& name, engine::Vector2 at,
                                      engine::Color color, float size, int order = 0) {
        auto& object = scene().CreateObject(name);
        object.transform().set_localPosition(at);
        auto& sprite = object.AddComponent<engine::SpriteRenderer>();
        sprite.sprite = engine::Sprite::Create(Solid(color), {}, {0.5f, 0.5f}, 4 / size);
        sprite.sortingOrder = order;
        return sprite;
    }

  private:
    std::unique_ptr<engine::RenderBackend> backend_;
    std::unique_ptr<engine::WorldRenderer> renderer_;
    engine::Image picture_;
};

// Channels compared in bytes, with a little room for rounding and filtering.
inline ::testing::AssertionResult Near(engine::Color actual, engine::Color expected,
                                       int tolerance = 6) {
    auto diff = [](float a, float b) {
        return std::abs(engine::Color::ToByte(a) - engine::Color::ToByte(b));
    };
    if (diff(actual.r, expected.r) <= tolerance && diff(actual.g, expected.g) <= tolerance &&
        diff(actual.b, expected.b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    auto bytes = [](engine::Color c) {
        return "(" + std::to_string(engine::Color::ToByte(c.r)) + ", " +
               std::to_string(engine::Color::ToByte(c.g)) + ", " +
               std::to_string(engine::Color::ToByte(c.b)) + ")";
    };
    return ::testing::AssertionFailure() << "saw " << bytes(actual) << ", expected "
                                         << bytes(expected) << " within " << tolerance;
}

}  // namespace testing_support
