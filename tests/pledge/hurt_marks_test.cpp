// The hurt marks in the interlude: each strike leaves a mark of the emotion where it struck,
// circling the pledge, until the interlude ends; the game's own interlude places none.
#include "pledge/hurt_marks.h"

#include <gtest/gtest.h>

#include <string>

#include "app/scene/data/interlude.h"
#include "engine/render/render.h"
#include "interlude_fixture.h"
#include "pledge/level_swear_hurt.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using glimmer::HurtMarks;
using glimmer::Level_Swear_Hurt;

// Asks the fixture for the scene with the hurt marks placed, so hurtMarks() is set here. Strikes
// go straight through CollEmo, so no flight or collider contact has to be stepped first.
class HurtMarksTest : public testing_support::InterludeTest {
  protected:
    HurtMarksTest() : InterludeTest(true) {}

    // An emotion of the kind strikes the pledge from that offset.
    void Strike(int kind, Vector2 offset) {
        auto& emo = EmotionAt(kind, PledgeAt() + offset);
        pledge().CollEmo(emo);
    }
    // Counts the marks as objects under the driver, apart from the list that marks() keeps, so a
    // test can tell whether list and scene agree. A child that is already asked to be destroyed no
    // longer counts.
    size_t MarkChildren() {
        size_t n = 0;
        for (size_t i = 0; i < swear().gameObject().childCount(); ++i) {
            const engine::GameObject& child = *swear().gameObject().GetChild(i);
            n += child.name() == "Hurt(Clone)" && !child.destroyRequested();
        }
        return n;
    }
};

TEST_F(HurtMarksTest, AStrikeLeavesAMarkOfThatEmotionWhereItStruckFollowingThePledge) {
    Show(10);
    StepSeconds(0.6f);  // the glow is full: the bar shows 0.7 units
    // Setting the progress alone does not bring the mask up to date for the first strike, hence
    // MaskSize: 0.7 + 40 * 0.047 = 2.58 units.
    pledge().set_Progress(40);
    pledge().MaskSize();
    // Along the bar where it struck, within the band it circles through; the bar shown is
    // the mask's width after the loss.
    struct Case {
        Vector2 from;
        float alongBar;  // -1 or 1 for its ends, else the offset
        float y;
    };
    // The first offset lies inside the bar and the band and is kept as it is. (5, 2) is held to
    // the bar's right end and the band's 0.6, (-4, -1) to the left end and -0.6. The kinds struck
    // with are 1, 2 and 3.
    const Case cases[] = {{{0.3f, 0.2f}, 0.3f, 0.2f}, {{5, 2}, 1, 0.6f}, {{-4, -1}, -1, -0.6f}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        auto& emo = EmotionAt(static_cast<int>(i) + 1, PledgeAt() + cases[i].from);
        // Copied before the contact, because CollEmo sends the emotion back to its pool; the mark
        // is then compared with what the emotion showed when it struck.
        const engine::Sprite glyph = emo.sprr->sprite;
        pledge().CollEmo(emo);
        ASSERT_EQ(hurtMarks()->marks().size(), i + 1);
        Level_Swear_Hurt& mark = *hurtMarks()->marks().back();
        EXPECT_EQ(mark.followTrs.get(), &pledgeObject());
        // Read after CollEmo, which has already narrowed the mask. The second strike takes the
        // progress from 35 to 30, so the bar is 0.7 + 30 * 0.047 = 2.11 wide and the mark belongs
        // at 1.055.
        const float halfBar = pledge().maskTrs->transform().localScale().x / 2;
        // Keeps the first case meaningful: with half a bar above 0.5, its offset of 0.3 can't have
        // been clamped.
        ASSERT_GT(halfBar, 0.5f);
        const float x = i == 0 ? cases[i].alongBar : cases[i].alongBar * halfBar;
        EXPECT_NEAR(mark.targetPos.x, x, 1e-5) << i;
        EXPECT_NEAR(mark.targetPos.y, cases[i].y, 1e-5) << i;
        EXPECT_EQ(mark.targetPos.z, 0) << i;
        EXPECT_EQ(mark.transform().position().z, pledgeObject().transform().position().z);
        EXPECT_EQ(mark.gameObject().parent(), &swear().gameObject());
        const auto* drawn = mark.gameObject().GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(drawn->sprite.texture, glyph.texture) << i;
        EXPECT_EQ(drawn->sprite.rect.x, glyph.rect.x) << i;
        // Fewer pixels to a unit draw the same glyph larger, so dividing by the scale enlarges the
        // mark without touching its transform, whose scale the mark uses for growing in.
        EXPECT_FLOAT_EQ(drawn->sprite.pixelsPerUnit,
                        glyph.pixelsPerUnit / glimmer::scene_data::interlude::kHurtMarkSpriteScale)
            << i;
        EXPECT_EQ(drawn->sortingOrder, mark.frontOrder);
        EXPECT_EQ(mark.moveSpeed, glimmer::scene_data::interlude::kHurtMarkSpeed);
    }
    // They follow the pledge when it moves.
    const Vector3 before = hurtMarks()->marks().front()->transform().position();
    pledgeObject().transform().set_position(pledgeObject().transform().position() +
                                            Vector3(2, 0, 0));
    StepSeconds(1);
    // The mark closes a tenth of its gap each physics step, so after about fifty steps hardly
    // anything of the 2 units remains; 1.5 leaves a wide margin.
    EXPECT_GT(hurtMarks()->marks().front()->transform().position().x, before.x + 1.5f);
}

TEST_F(HurtMarksTest, TheMarksGoWhenTheInterludeEndsOrTheMenuIsCalled) {
    for (const glimmer::GenericSign sign :
         {glimmer::GenericSign::level_swear_end, glimmer::GenericSign::backMenu}) {
        // Shown anew for each signal, so the second round also proves that marks can be placed
        // again after the first clearing.
        Show(10);
        StepFrames(2);
        Strike(3, {0.2f, 0});
        Strike(1, {-0.2f, 0});
        ASSERT_EQ(MarkChildren(), 2u);
        glimmer::GenericMsg<>::Trigger(sign);
        // The list is emptied within the signal itself, before any frame runs; the objects are
        // counted again after the next frame.
        EXPECT_TRUE(hurtMarks()->marks().empty());
        StepFrame();
        EXPECT_EQ(MarkChildren(), 0u);
    }
}

TEST_F(HurtMarksTest, BeyondTheLimitANewStrikeTakesTheOldestMarksPlace) {
    Show(10);
    StepFrames(2);
    // Fills the list exactly to its limit, with all strikes at the same point: marks in one place
    // are not merged.
    for (size_t i = 0; i < HurtMarks::kMaxMarks; ++i) Strike(1, {0, 0});
    // The list runs from oldest to newest. Both pointers are kept for comparing addresses alone,
    // since the oldest mark is gone once the next strike lands.
    const Level_Swear_Hurt* oldest = hurtMarks()->marks().front().get();
    const Level_Swear_Hurt* second = hurtMarks()->marks()[1].get();
    Strike(2, {0, 0});
    EXPECT_EQ(hurtMarks()->marks().size(), HurtMarks::kMaxMarks);
    // The former second mark has moved up to the front, so it was the oldest that gave way and not
    // the newest.
    EXPECT_EQ(hurtMarks()->marks().front().get(), second);
    StepFrame();
    EXPECT_EQ(MarkChildren(), HurtMarks::kMaxMarks);
    for (const auto& mark : hurtMarks()->marks()) EXPECT_NE(mark.get(), oldest);
}

TEST_F(HurtMarksTest, ATemplateWithoutTheMarksBehaviourLeavesNothingBehind) {
    engine::GameObject& plain = scene().CreateTemplate("Plain");
    plain.AddComponent<engine::SpriteRenderer>();
    // Swapped before the strike, as the strike is what makes the clone. This template has a sprite
    // but no Level_Swear_Hurt, so there is nothing to call Init on.
    hurtMarks()->markTemplate = &plain;
    Show(10);
    StepFrames(2);
    Strike(1, {0, 0});
    StepFrame();
    EXPECT_TRUE(hurtMarks()->marks().empty());
    // An empty list would not be enough: a clone made and then dropped from the list would still
    // hang under the driver by this name.
    EXPECT_EQ(swear().gameObject().FindChild("Plain(Clone)"), nullptr);
}

// Uses the fixture's default, hurtMarks = false, so the scene is built without the marks.
class NoHurtMarksTest : public testing_support::InterludeTest {};

TEST_F(NoHurtMarksTest, TheGamesInterludePlacesNone) {
    EXPECT_EQ(hurtMarks(), nullptr);
    // With no callback set on the pledge, the contact below has to run through without one.
    EXPECT_FALSE(pledge().onHurt);
    Show(10);
    StepFrames(2);
    pledge().CollEmo(EmotionAt(0, PledgeAt()));
    StepFrame();
    for (size_t i = 0; i < swear().gameObject().childCount(); ++i) {
        EXPECT_NE(swear().gameObject().GetChild(i)->name(), "Hurt(Clone)");
    }
}

}  // namespace
