// The bar's cut: only what lies under the mask is drawn, each pixel where the whole bar has
// it, also where the mask's edges fall inside the bar (the game's layout keeps its left edge
// on the bar's left end).
#include "pledge/pledge_mask.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/render.h"
#include "support/engine_fixture.h"

namespace {

class PledgeMaskTest : public testing_support::EngineTest {
  protected:
    PledgeMaskTest() {
        engine().LoadSceneNow([this](engine::Scene& s) {
            engine::GameObject& pledge = s.CreateObject("Pledge");
            pledge.transform().set_position({3, 1, 0});
            mask = &s.CreateObject("Mask", &pledge);
            engine::GameObject& body = s.CreateObject("Body", &pledge);
            bar = &body.AddComponent<engine::SpriteRenderer>();
            // 5.4 units at 100 pixels a unit, from x 40 of its sheet, pivoted at its centre.
            bar->sprite = engine::Sprite::Create(
                std::make_shared<engine::Image>(700, 40, engine::Color::White()), {40, 0, 540, 40});
            cut = &body.AddComponent<glimmer::PledgeMask>();
            cut->mask = mask;
        });
    }
    engine::GameObject* mask = nullptr;
    engine::SpriteRenderer* bar = nullptr;
    glimmer::PledgeMask* cut = nullptr;
};

TEST_F(PledgeMaskTest, OnlyTheBarUnderTheMaskIsDrawnWhereItLies) {
    struct Case {
        float maskX, maskScale;
        int x, width;              // of the cut, in the sheet's pixels
        float drawnMin, drawnMax;  // world x
    };
    for (const Case& c : {Case{1, 2, 40 + 270, 200, 3, 5}, Case{-2, 1, 40 + 20, 100, 0.5f, 1.5f},
                          Case{2, 2, 40 + 370, 170, 4, 5.7f}, Case{0, 8, 40, 540, 0.3f, 5.7f}}) {
        mask->transform().set_localPosition({c.maskX, 0, 0});
        mask->transform().set_localScale({c.maskScale, 1, 1});
        cut->Apply();
        EXPECT_EQ(bar->sprite.rect.x, c.x) << c.maskX;
        EXPECT_EQ(bar->sprite.rect.width, c.width) << c.maskX;
        const engine::SpriteBounds drawn = bar->worldBounds();
        EXPECT_NEAR(drawn.min.x, c.drawnMin, 1e-4) << c.maskX;
        EXPECT_NEAR(drawn.max.x, c.drawnMax, 1e-4) << c.maskX;
    }
}

}  // namespace
