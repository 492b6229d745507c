/*
 * Checks how the alphas of fade groups combine, first as numbers and then as pixels. AlphaAt
 * multiplies the groups on an object and on the objects above it, while OwnAlpha takes only those
 * on the object itself. The first two tests ask these functions directly, with no output open. The
 * last one draws white images over black, where a pixel's byte shows the alpha it was drawn with.
 */
#include "engine/ui/fade_group.h"

#include <cmath>

#include "ui_scene.h"

namespace {

using engine::Color;
using engine::ui::FadeGroup;
using namespace ui_testing;

class FadeGroupTest : public UiDrawTest {};

TEST_F(FadeGroupTest, AlphaMultipliesDownTheSubtreeAndDisabledGroupsCountForNothing) {
    engine::GameObject& canvas = MakeCanvas(scene());
    engine::GameObject& panel = MakeElement(canvas, "Panel", {0, 0}, {1920, 1080});
    engine::GameObject& inner = MakeElement(panel, "Inner", {0, 0}, {100, 100});
    engine::GameObject& leaf = MakeElement(inner, "Leaf", {0, 0}, {10, 10});
    auto& outer = panel.AddComponent<FadeGroup>();
    auto& middle = inner.AddComponent<FadeGroup>();
    outer.set_alpha(0.5f);
    middle.set_alpha(0.5f);
    // The leaf has no group of its own and gets 0.5 * 0.5 from the two above it; the panel lies
    // above the inner group and so keeps 0.5.
    EXPECT_FLOAT_EQ(FadeGroup::AlphaAt(leaf), 0.25f);
    EXPECT_FLOAT_EQ(FadeGroup::AlphaAt(panel), 0.5f);
    middle.set_enabled(false);
    EXPECT_FLOAT_EQ(FadeGroup::AlphaAt(leaf), 0.5f);
    // Values are held to 0..1: 3 reads back as 1, and -1 acts as 0. The middle group is still
    // disabled here, so the leaf shows the outer alpha alone.
    outer.set_alpha(3);
    EXPECT_FLOAT_EQ(outer.alpha(), 1);
    outer.set_alpha(-1);
    EXPECT_FLOAT_EQ(FadeGroup::AlphaAt(leaf), 0);
}

TEST_F(FadeGroupTest, AnAlphaThatIsNotANumberHidesAndTwoGroupsOnOneObjectMultiply) {
    engine::GameObject& canvas = MakeCanvas(scene());
    engine::GameObject& panel = MakeElement(canvas, "Panel", {0, 0}, {100, 100});
    auto& first = panel.AddComponent<FadeGroup>();
    auto& second = panel.AddComponent<FadeGroup>();
    first.set_alpha(0.5f);
    second.set_alpha(0.4f);
    EXPECT_FLOAT_EQ(FadeGroup::OwnAlpha(panel), 0.2f);
    // A NaN fails every ordered comparison, so a plain clamp can let it through and spoil the
    // whole product. It must be stored as 0, which hides the object.
    second.set_alpha(std::nanf(""));
    EXPECT_EQ(second.alpha(), 0);
    EXPECT_EQ(FadeGroup::AlphaAt(panel), 0);
    // A group on its way out counts for nothing from the moment it is destroyed.
    scene().Destroy(second);
    // Only the first group's 0.5 is left; were the second still counted, its 0 would make the
    // product 0.
    EXPECT_FLOAT_EQ(FadeGroup::OwnAlpha(panel), 0.5f);
}

TEST_F(FadeGroupTest, DrawnPixelsShowTheMultipliedAlpha) {
    ASSERT_TRUE(OpenOutput(192, 108));
    engine::GameObject& canvas = MakeCanvas(scene());
    engine::GameObject& group = MakeElement(canvas, "Group", {0, 0}, {1920, 1080});
    group.AddComponent<FadeGroup>().set_alpha(0.5f);
    engine::GameObject& faded = MakeElement(group, "Faded", {0, 0}, {960, 1080});
    faded.AddComponent<engine::ui::Image>();
    engine::GameObject& nested = MakeElement(group, "Nested", {960, 0}, {960, 1080});
    nested.AddComponent<FadeGroup>().set_alpha(0.5f);
    nested.AddComponent<engine::ui::Image>();
    engine::Image frame = Draw();
    // White over black: the byte is the alpha the pixel was drawn with.
    EXPECT_NEAR(frame.PixelAt(40, 50)[0], 128, 2);
    // Two groups apply here: 0.5 * 0.5 * 255 is about 64.
    EXPECT_NEAR(frame.PixelAt(150, 50)[0], 64, 2);
    // The mesh keeps its laid-out colour: fading is applied when drawn.
    EXPECT_EQ(faded.GetComponent<engine::ui::Image>()->mesh().vertices()[0].color.a, 255);
}

}  // namespace
