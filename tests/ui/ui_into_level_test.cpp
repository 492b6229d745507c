// The arrival caption: spinning digits, the settled date, the fade.
#include "ui/ui_into_level.h"

#include <gtest/gtest.h>

#include "core/generic_msg.h"
#include "engine/ui/ui.h"
#include "support/engine_fixture.h"

namespace {

class UIIntoLevelTest : public testing_support::EngineTest {
  protected:
    ~UIIntoLevelTest() override { ShutDownEngine(); }
};

// The seven digits of a caption, in order.
std::vector<int> Digits(const std::string& caption) {
    std::vector<int> digits;
    for (char c : caption) {
        if (c >= '0' && c <= '9') digits.push_back(c - '0');
    }
    return digits;
}

TEST_F(UIIntoLevelTest, DigitsSpinWithoutRepeatingThenSettleAndTheCaptionFadesAway) {
    engine::GameObject& canvas = scene().CreateObject("Canvas");
    canvas.AddComponent<engine::ui::Canvas>();
    engine::GameObject& o = scene().CreateObject("Caption", &canvas);
    o.AddComponent<engine::ui::RectTransform>();
    auto& text = o.AddComponent<engine::ui::Text>();
    const engine::Color scene{0.2f, 0.4f, 0.6f, 0.9f};
    text.set_color(scene);
    auto& caption = o.AddComponent<glimmer::UI_IntoLevel>();
    caption.text = &text;
    StepFrame();
    glimmer::GenericMsg<>::Trigger(glimmer::GenericSign::level_swear_end);

    struct Step {
        std::vector<int> digits;
        float scale;
    };
    std::vector<Step> steps{{Digits(text.text()), o.transform().localScale().x}};
    std::string last = text.text();
    for (int frame = 0; frame < 200; ++frame) {
        StepFrame();
        if (text.text().empty()) break;
        if (text.text() != last) {
            steps.push_back({Digits(text.text()), o.transform().localScale().x});
            last = text.text();
        }
    }
    // 25 spinning steps: every digit changes at every step (so none is still 0 after the
    // first, from the zeros a run starts with).
    ASSERT_GE(steps.size(), 26u);
    for (size_t s = 0; s < 25; ++s) {
        ASSERT_EQ(steps[s].digits.size(), 7u) << s;
        for (size_t i = 0; i < 7; ++i) {
            if (s == 0) {
                EXPECT_NE(steps[s].digits[i], 0) << i;
            }
            if (s > 0) {
                EXPECT_NE(steps[s].digits[i], steps[s - 1].digits[i]) << s << " " << i;
            }
        }
    }
    EXPECT_FLOAT_EQ(steps[0].scale, 2.0f);
    EXPECT_NEAR(steps[24].scale, 1.04f, 1e-5);
    // Then the settled caption, the same every time, until the fade ends.
    EXPECT_EQ(steps[25].digits, (std::vector<int>{4, 3, 0, 2, 2, 0, 3}));
    EXPECT_EQ(last, "4月30日  22：03  大雨");
    EXPECT_EQ(steps.size(), 26u);  // nothing else was shown
    EXPECT_NEAR(steps.back().scale, 1.04f, 1e-5);
    EXPECT_EQ(text.text(), "");
    EXPECT_EQ(text.color(), scene);
}

TEST_F(UIIntoLevelTest, TheFadeGoesTowardsTransparentWhite) {
    engine::GameObject& canvas = scene().CreateObject("Canvas");
    canvas.AddComponent<engine::ui::Canvas>();
    engine::GameObject& o = scene().CreateObject("Caption", &canvas);
    o.AddComponent<engine::ui::RectTransform>();
    auto& text = o.AddComponent<engine::ui::Text>();
    text.set_color({0, 0, 0, 1});
    o.AddComponent<glimmer::UI_IntoLevel>().text = &text;
    StepFrame();
    glimmer::GenericMsg<>::Trigger(glimmer::GenericSign::level_swear_end);
    // Past the 36 steps of at least two frames each, halfway through the fade.
    StepFrames(36 * 2 + 30);
    const engine::Color c = text.color();
    EXPECT_GT(c.r, 0.2f);
    EXPECT_LT(c.r, 0.9f);
    EXPECT_FLOAT_EQ(c.r, c.g);
    EXPECT_FLOAT_EQ(c.r + c.a, 1.0f);
}

}  // namespace
