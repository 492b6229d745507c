// The click-to-shatter demo: a touch on a sprite breaks the topmost one there into the game's
// shards, which fly and fade; then the sprite shows again. Elsewhere a touch does nothing.
#include "tools/click_shatter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/input/input_event.h"
#include "engine/loop/loop.h"
#include "support/engine_fixture.h"

namespace {

using engine::Vector2;

class ClickShatterTest : public testing_support::EngineTest {
  protected:
    ClickShatterTest() {
        engine().LoadSceneNow([this](engine::Scene& s) {
            // 1 x 0.5 units at (2, 1); a smaller one over its right end, drawn above it.
            stone = &AddSprite(s, "Stone", {2, 1}, 100, 50, 0);
            lamp = &AddSprite(s, "Lamp", {2.4f, 1}, 20, 20, 5);
            hidden = &AddSprite(s, "Hidden", {-5, -3}, 100, 100, 0);
            hidden->gameObject().SetActive(false);
            auto& demo = s.CreateObject("DevTools").AddComponent<glimmer::ClickShatter>();
            demo.camera.Frame({32, 18});
        });
        StepFrame();
    }
    engine::SpriteRenderer& AddSprite(engine::Scene& s, const std::string& name, Vector2 at, int w,
                                      int h, int order) {
        engine::GameObject& go = s.CreateObject(name);
        go.transform().set_position({at.x, at.y, 0});
        auto& sprr = go.AddComponent<engine::SpriteRenderer>();
        sprr.sprite =
            engine::Sprite::Create(std::make_shared<engine::Image>(w, h, engine::Color::White()));
        sprr.sortingOrder = order;
        sprr.color = {0.2f, 0.6f, 1, 1};
        return sprr;
    }
    // A touch down and up at a world point of the 1920 x 1080 screen (60 pixels a unit,
    // y up from the bottom).
    void TouchAt(Vector2 world) {
        TapPointer({engine::PointerId::kScriptDevice, 1},
                   {(world.x + 16) * 60, (world.y + 9) * 60});
    }
    engine::GameObject* Pieces(const std::string& name) { return scene().Find(name + " pieces"); }
    static double Area(const engine::GameObject& group) {
        double area = 0;
        for (size_t i = 0; i < group.childCount(); ++i) {
            const engine::GameObject& piece = *group.GetChild(i);
            const auto& v = piece.GetComponent<engine::MeshFilter>()->mesh->vertices();
            const Vector2 a = piece.transform().TransformPoint(v[0]).xy();
            const Vector2 b = piece.transform().TransformPoint(v[1]).xy();
            const Vector2 c = piece.transform().TransformPoint(v[2]).xy();
            area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        }
        return area;
    }

    engine::SpriteRenderer* stone = nullptr;
    engine::SpriteRenderer* lamp = nullptr;
    engine::SpriteRenderer* hidden = nullptr;
};

TEST_F(ClickShatterTest, ATouchOnASpriteBreaksItIntoShardsOfItThatFlyAndFadeThenItShowsAgain) {
    TouchAt({1.8f, 1.1f});
    engine::GameObject* group = Pieces("Stone");
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(stone->enabled());
    EXPECT_TRUE(lamp->enabled());
    // The pieces of the 1 x 0.5 sprite (four triangles at the group's size of 0.5), drawn in
    // its colour at its order; they have moved off by now, each whole.
    ASSERT_EQ(group->childCount(), 4u);
    EXPECT_NEAR(Area(*group), 0.5, 1e-3);
    const auto* piece = group->GetChild(0)->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(piece->sharedMaterial(), nullptr);
    EXPECT_EQ(piece->sharedMaterial()->mainTexture, stone->sprite.texture);
    EXPECT_FLOAT_EQ(piece->sharedMaterial()->color.b, 1);
    EXPECT_EQ(piece->sortingOrder, stone->sortingOrder);

    const Vector2 start = group->GetChild(0)->transform().position().xy();
    StepFrames(30);  // half a second on
    ASSERT_EQ(Pieces("Stone"), group);
    EXPECT_GT((group->GetChild(0)->transform().position().xy() - start).Length(), 0.5f);
    const float alpha = piece->sharedMaterial()->color.a;
    EXPECT_LT(alpha, 0.7f);
    EXPECT_GT(alpha, 0.3f);
    EXPECT_FALSE(stone->enabled());

    StepFrames(45);
    EXPECT_EQ(Pieces("Stone"), nullptr);
    EXPECT_TRUE(stone->enabled());
    // And it can be broken again.
    TouchAt({1.8f, 1.1f});
    EXPECT_NE(Pieces("Stone"), nullptr);
}

TEST_F(ClickShatterTest, TheTopmostSpriteUnderTheTouchBreaksAndNothingElse) {
    TouchAt({2.4f, 1.05f});
    EXPECT_NE(Pieces("Lamp"), nullptr);
    EXPECT_EQ(Pieces("Stone"), nullptr);
    EXPECT_TRUE(stone->enabled());
    // While the lamp is in pieces a touch there finds the stone under it.
    TouchAt({2.4f, 1.05f});
    EXPECT_NE(Pieces("Stone"), nullptr);
}

TEST_F(ClickShatterTest, ATouchWhereNoSpriteIsDrawnBreaksNothing) {
    stone->set_enabled(false);
    const size_t roots = scene().rootCount();
    for (const Vector2 at : {Vector2{8, 6}, Vector2{-5, -3}, Vector2{1.6f, 1}}) {
        TouchAt(at);  // empty room, an inactive sprite, a switched-off one
        EXPECT_EQ(scene().rootCount(), roots) << at.x;
    }
    EXPECT_EQ(Pieces("Hidden"), nullptr);
    EXPECT_TRUE(lamp->enabled());
}

TEST_F(ClickShatterTest, SpriteAtReadsTheWorldBoundsAndTheOrder) {
    auto& demo = *scene().Find("DevTools")->GetComponent<glimmer::ClickShatter>();
    struct Case {
        Vector2 at;
        const engine::SpriteRenderer* expected;
    };
    const Case cases[] = {{{1.51f, 1}, stone},     {{2.49f, 0.76f}, stone}, {{1.49f, 1}, nullptr},
                          {{2, 1.26f}, nullptr},   {{2.4f, 1}, lamp},       {{2.31f, 1.09f}, lamp},
                          {{2.29f, 1.09f}, stone}, {{-5, -3}, nullptr}};
    for (const Case& c : cases) {
        EXPECT_EQ(demo.SpriteAt(c.at), c.expected) << c.at.x << ", " << c.at.y;
    }
}

}  // namespace
