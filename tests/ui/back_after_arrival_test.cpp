// Back to the menu in the moments after reaching her on a level a narration follows: nothing
// of the level that was left comes after, and the menu works as it always does.
#include <gtest/gtest.h>

#include "core/generic_msg.h"
#include "core/save_data.h"
#include "interface_fixture.h"

namespace {

struct SwearCount {
    int swears = 0;
    void Swear() { ++swears; }
    SwearCount() {
        glimmer::GenericMsg<>::AddReceiver(glimmer::GenericSign::level_swear,
                                           glimmer::MakeHandler(this, &SwearCount::Swear));
    }
    ~SwearCount() {
        glimmer::GenericMsg<>::DelReceiver(glimmer::GenericSign::level_swear,
                                           glimmer::MakeHandler(this, &SwearCount::Swear));
    }
};

class BackAfterArrivalTest : public testing_support::InterfaceTest {
  protected:
    BackAfterArrivalTest() {
        WriteLevel(11, testing_support::FlatLevel());
        WriteLevel(12, testing_support::FlatLevel());
    }
};

// Escape while the lights close: the way back's fade is still under way when the narration is
// due. (Once a narration shows, Escape waits for it.)
TEST_F(BackAfterArrivalTest, NoNarrationOrInterludeComesAfterTheWayBack) {
    for (int framesAfterArrival : {2, 20}) {
        SCOPED_TRACE(framesAfterArrival);
        glimmer::SaveData::Data().levelIndex = 11;
        ASSERT_TRUE(glimmer::SaveData::Save());
        Launch(11);
        Press(engine::Key::Right);
        ASSERT_TRUE(
            driver().StepUntil([&] { return glimmer::SaveData::Data().levelIndex == 12; }, 900));
        Release(engine::Key::Right);
        SwearCount count;
        StepFrames(framesAfterArrival);
        Tap(engine::Key::Escape);
        StepFrames(150);
        EXPECT_TRUE(Shown("panel_start"));
        EXPECT_EQ(Narration(), "");
        EXPECT_FALSE(ui().narrationShowing());
        EXPECT_EQ(count.swears, 0);
        // The menu's button continues the saved level, once, with nothing drawn over it.
        Tap(engine::Key::Enter);
        StepFrames(100);
        EXPECT_EQ(count.swears, 1);
        EXPECT_EQ(Narration(), "");
        StepFrames(100);
        EXPECT_EQ(count.swears, 1);
    }
}

}  // namespace
