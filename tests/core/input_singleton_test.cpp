/*
 * Queues touch and key events on a headless engine, steps frames and checks what InputSingleton
 * then reports for steering, jump, click and hold. Queued events have no effect until a frame is
 * stepped, so the order is queue, step, read. A touch belongs to the half of the screen where it
 * began: on the left its distance from the start steers, on the right it jumps. Readers within one
 * frame share one sample, and later tests check when that sample is renewed and that the instance
 * outlives a scene load.
 */
#include "core/input_singleton.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/loop/headless_driver.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace {

using engine::InputEvent;
using engine::Key;
using engine::PointerId;
using engine::Vector2;
using glimmer::InputSingleton;
using Kind = InputEvent::Kind;

// Frames of one physics step each, so a reader in FixedUpdate runs every frame.
class InputSingletonTest : public ::testing::Test {
  protected:
    // With a width of 1920 the halves meet at x = 960; tests rely on this when they choose start
    // positions.
    InputSingletonTest() : driver_(0.02) { SetScreen(1920); }

    engine::InputSystem& input() { return driver_.engine().input(); }
    void SetScreen(int width) { input().SetScreenSize(width, 1080); }
    static PointerId Finger(int n) { return {1, n}; }
    void Send(Kind kind, int n, Vector2 at) {
        input().Queue(InputEvent::OfTouch(kind, Finger(n), at));
    }
    void Down(int n, Vector2 at) { Send(Kind::TouchDown, n, at); }
    void Move(int n, Vector2 to) { Send(Kind::TouchMove, n, to); }
    void Up(int n, Vector2 at) { Send(Kind::TouchUp, n, at); }
    // Inside the fixture this function hides the type of the same name, so the parameter is
    // written engine::Key. In Key::Right the lookup before the colons skips functions and finds
    // the type.
    void Key(Kind kind, engine::Key key) { input().Queue(InputEvent::OfKey(kind, key)); }
    void Frame() { driver_.StepFrame(); }
    // A swipe from a start point: one frame to touch down, one to move.
    void Swipe(int n, Vector2 from, Vector2 by) {
        Down(n, from);
        Frame();
        // The move comes a frame after the touch down, so by the time a test reads the input the
        // touch is no longer fresh and does not click. The finger stays down; a caller that needs
        // it gone must send Up.
        Move(n, from + by);
        Frame();
    }

    engine::HeadlessDriver driver_;
};

TEST_F(InputSingletonTest, NoTouchesGiveNothing) {
    Frame();
    InputSingleton& in = InputSingleton::Instance();
    EXPECT_EQ(in.LR(), 0);
    EXPECT_EQ(in.UD(), 0);
    EXPECT_FALSE(in.Jump());
    EXPECT_FALSE(in.Click());
}

TEST_F(InputSingletonTest, SwipeLengthGivesTheStickValue) {
    struct Case {
        float dx, dy;
        float lr, ud;
    };
    // Up to 50 pixels is a dead zone, and from there the value rises linearly to 1 at 200, keeping
    // its sign. So 125 gives (125 - 50) / 150 = 0.5, 80 gives 30 / 150 = 0.2, and 400 is held at
    // 1. The axes are worked out separately: in the last case dx 20 is at rest while dy 80 counts.
    const Case cases[] = {
        {0, 0, 0, 0},
        {50, 0, 0, 0},
        {-50, 0, 0, 0},
        {0, 50, 0, 0},
        {0, -50, 0, 0},
        {125, 0, 0.5f, 0},
        {-125, 0, -0.5f, 0},
        {200, 0, 1, 0},
        {-200, 0, -1, 0},
        {400, 0, 1, 0},
        {-400, 0, -1, 0},
        {0, 125, 0, 0.5f},
        {0, -125, 0, -0.5f},
        {0, 200, 0, 1},
        {0, -300, 0, -1},
        {125, 200, 0.5f, 1},
        // Swiping up on the screen is positive.
        {20, 80, 0, 0.2f},
    };
    int finger = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dx " << c.dx << " dy " << c.dy);
        // A new finger number per case keeps the touches apart. The start at x = 400 is on the
        // left half, so Jump must stay false.
        Swipe(++finger, {400, 500}, {c.dx, c.dy});
        InputSingleton& in = InputSingleton::Instance();
        EXPECT_FLOAT_EQ(in.LR(), c.lr);
        EXPECT_FLOAT_EQ(in.UD(), c.ud);
        EXPECT_FALSE(in.Jump());
        // The finger is lifted and two frames pass, so that the ended touch is out of the way
        // before the next case.
        Up(finger, {400, 500});
        Frame();
        Frame();
    }
}

TEST_F(InputSingletonTest, OnAnOddWidthTheMiddleIsTruncatedAndBelongsToTheRightHalf) {
    // Integer halving of 1081 gives 540. A start at exactly 540 is on the right half, though the
    // true middle is 540.5, and 539.5 is on the left.
    SetScreen(1081);
    Swipe(1, {540, 500}, {-300, 0});
    EXPECT_TRUE(InputSingleton::Instance().Jump());
    EXPECT_EQ(InputSingleton::Instance().LR(), 0);
    Up(1, {240, 500});
    Frame();
    Frame();
    Swipe(2, {539.5f, 500}, {-300, 0});
    EXPECT_FALSE(InputSingleton::Instance().Jump());
    EXPECT_EQ(InputSingleton::Instance().LR(), -1);
}

TEST_F(InputSingletonTest, TheStartPositionDecidesTheHalf) {
    Swipe(1, {800, 500}, {700, 0});  // ends far on the right half
    EXPECT_EQ(InputSingleton::Instance().LR(), 1);
    EXPECT_FALSE(InputSingleton::Instance().Jump());
    // The first finger is still down. If this touch steered, its -800 would turn LR to -1; it
    // began right of 960, so it jumps instead.
    Swipe(2, {1000, 500}, {-800, 0});  // ends on the left half
    EXPECT_TRUE(InputSingleton::Instance().Jump());
    EXPECT_EQ(InputSingleton::Instance().LR(), 1) << "only the first touch steers";
}

TEST_F(InputSingletonTest, AnEndedLeftTouchDoesNotSteerButAFreshTapStillClicks) {
    Swipe(1, {300, 500}, {200, 200});
    EXPECT_FALSE(InputSingleton::Instance().Click()) << "it began two frames ago";
    // The finger is lifted where the swipe left it, 200 pixels from its start on both axes. That
    // distance would give 1 for LR and UD, so the zeros below show that an ended touch is passed
    // over.
    Up(1, {500, 700});
    Down(2, {320, 300});  // a tap on the left half in the same frame
    Up(2, {320, 300});
    Frame();
    InputSingleton& in = InputSingleton::Instance();
    EXPECT_EQ(in.LR(), 0);
    EXPECT_EQ(in.UD(), 0);
    EXPECT_TRUE(in.Click());
    EXPECT_FALSE(in.Jump());
    Frame();  // the tap shows as ended now: it clicks only once
    EXPECT_FALSE(InputSingleton::Instance().Click());
}

TEST_F(InputSingletonTest, OnlyAFreshSingleTapClicks) {
    // Down and up arrive in the same frame, and the touch still counts for that frame, both as a
    // click and, being on the right half, as a jump.
    Down(1, {1500, 500});
    Up(1, {1500, 500});
    Frame();
    EXPECT_TRUE(InputSingleton::Instance().Click());
    EXPECT_TRUE(InputSingleton::Instance().Jump());
    Frame();
    Down(1, {1500, 500});  // a quick second tap at the same place
    Frame();
    EXPECT_FALSE(InputSingleton::Instance().Click());
    EXPECT_TRUE(InputSingleton::Instance().Jump());
}

TEST_F(InputSingletonTest, CanceledTouchesStillSteer) {
    Swipe(1, {300, 500}, {-200, 0});
    // Losing the focus cancels the touch instead of ending it. It keeps its distance of -200 and
    // steers on, unlike a touch that was lifted.
    input().Queue({Kind::FocusLost});
    Frame();
    EXPECT_EQ(InputSingleton::Instance().LR(), -1);
}

TEST_F(InputSingletonTest, TheLastTouchOutsideTheDeadZoneDecidesEachAxis) {
    struct Case {
        Vector2 first, second;
        float lr, ud;
    };
    // In the first case the second finger's 10 is inside the dead zone, so the first finger's 1
    // stays. In the second case -125 is outside and replaces it with -0.5. In the third the axes
    // part: LR comes from the second finger's 200, UD from the first finger's 125, as 20 is at
    // rest.
    const Case cases[] = {
        {{200, 0}, {10, 0}, 1, 0},
        {{200, 0}, {-125, 0}, -0.5f, 0},
        {{-200, 125}, {200, 20}, 1, 0.5f},
    };
    int finger = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "first " << c.first.x << "," << c.first.y);
        int a = ++finger, b = ++finger;
        // Both fingers start left of 960, so both may steer.
        Down(a, {100, 500});
        Down(b, {600, 500});
        Frame();
        Move(a, Vector2{100, 500} + c.first);
        Move(b, Vector2{600, 500} + c.second);
        Frame();
        EXPECT_FLOAT_EQ(InputSingleton::Instance().LR(), c.lr);
        EXPECT_FLOAT_EQ(InputSingleton::Instance().UD(), c.ud);
        Up(a, {});
        Up(b, {});
        Frame();
        Frame();
    }
}

TEST_F(InputSingletonTest, KeysFillInWhatTheTouchesLeaveAtRest) {
    Key(Kind::KeyDown, Key::Right);
    Key(Kind::KeyDown, Key::Up);
    Frame();
    EXPECT_EQ(InputSingleton::Instance().LR(), 1);
    EXPECT_EQ(InputSingleton::Instance().UD(), 1);
    Key(Kind::KeyUp, Key::Right);
    // Left is now the held direction and would give -1 by itself, but the swipe's 0.5 wins. The
    // swipe has no vertical part, so UD still comes from the Up key.
    Key(Kind::KeyDown, Key::Left);
    Swipe(1, {300, 500}, {125, 0});
    EXPECT_FLOAT_EQ(InputSingleton::Instance().LR(), 0.5f) << "a touch is never overridden";
    EXPECT_EQ(InputSingleton::Instance().UD(), 1);
    // Up and the finger are still held but not fresh, so the click comes from Space going down. It
    // lasts one frame, while Jump goes on as long as a key is held.
    Key(Kind::KeyDown, Key::Space);
    Frame();
    EXPECT_TRUE(InputSingleton::Instance().Jump());
    EXPECT_TRUE(InputSingleton::Instance().Click());
    Frame();
    EXPECT_TRUE(InputSingleton::Instance().Jump());
    EXPECT_FALSE(InputSingleton::Instance().Click());
}

// The hold input fills the pledge: Space, J, pad A or the right half of the screen; the up
// arrow and W jump but only steer the pledge.
TEST_F(InputSingletonTest, HoldIsTheJumpWithoutTheKeysThatSteerUp) {
    struct Case {
        engine::Key key;
        bool jump, hold;
    };
    for (const Case& c :
         {Case{Key::Up, true, false}, Case{Key::W, true, false}, Case{Key::Space, true, true},
          Case{Key::J, true, true}, Case{Key::Right, false, false}}) {
        Key(Kind::KeyDown, c.key);
        Frame();
        EXPECT_EQ(InputSingleton::Instance().Jump(), c.jump) << static_cast<int>(c.key);
        EXPECT_EQ(InputSingleton::Instance().Hold(), c.hold) << static_cast<int>(c.key);
        // Released before the next case, or a held Space would make Hold true for the keys after
        // it.
        Key(Kind::KeyUp, c.key);
        Frame();
        EXPECT_FALSE(InputSingleton::Instance().Hold());
    }
    // A swipe of zero length is a resting finger: holding needs a touch on the right half, not a
    // movement.
    Swipe(1, {1500, 500}, {0, 0});
    EXPECT_TRUE(InputSingleton::Instance().Hold()) << "the right half";
}

// Reads LR in every physics step and every update, as the pledge and the hero do; the first
// read of all is in an update, so the instance is made there.
class Reader : public engine::Behaviour {
  public:
    std::vector<float> inStep, inUpdate;

  protected:
    void FixedUpdate() override {
        // Physics steps run before Update in a frame, so the first step finds inUpdate empty and
        // reads nothing. That leaves inStep one entry shorter than inUpdate.
        if (!inUpdate.empty()) inStep.push_back(InputSingleton::Instance().LR());
    }
    void Update() override { inUpdate.push_back(InputSingleton::Instance().LR()); }
};

TEST_F(InputSingletonTest, ReadersInOneFrameShareASampleAndTheNextFrameSamplesAfresh) {
    Reader& reader = driver_.scene().CreateObject("reader").AddComponent<Reader>();
    Down(1, {300, 500});
    Frame();
    Move(1, {425, 500});
    Frame();
    Move(1, {500, 500});
    Frame();
    Up(1, {500, 500});
    Frame();
    // The finger is 0, 125 and 200 pixels from its start in the first three frames and lifted in
    // the fourth, giving 0, 0.5, 1 and 0. The steps match updates two to four: the step takes the
    // frame's sample and Update gets the same one.
    EXPECT_EQ(reader.inUpdate, (std::vector<float>{0, 0.5f, 1, 0}));
    EXPECT_EQ(reader.inStep, (std::vector<float>{0.5f, 1, 0}));
}

TEST_F(InputSingletonTest, ASampleTakenBetweenFramesDoesNotStandForTheNextFrame) {
    Down(1, {300, 500});
    Frame();
    // This read takes a sample of 0 after the frame has ended. If it were kept for the next frame,
    // the reader would see 0 and not the 1 that the 200 pixel move gives.
    EXPECT_EQ(InputSingleton::Instance().LR(), 0);  // read outside any frame
    Reader& reader = driver_.scene().CreateObject("reader").AddComponent<Reader>();
    Move(1, {500, 500});
    Frame();
    EXPECT_EQ(reader.inUpdate, (std::vector<float>{1}));
}

TEST_F(InputSingletonTest, TheInstanceIsMadeOnceAndSurvivesSceneLoads) {
    InputSingleton* first = &InputSingleton::Instance();
    EXPECT_EQ(&InputSingleton::Instance(), first);
    engine::GameObject* object = driver_.scene().Find("InputSingleton");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetComponent<InputSingleton>(), first);
    // The load is carried out by the next frame, so the new scene's object is looked for after it.
    // The same object and component pointers must still be found then.
    driver_.engine().LoadScene([](engine::Scene& scene) { scene.CreateObject("Level"); });
    Frame();
    EXPECT_NE(driver_.scene().Find("Level"), nullptr);
    EXPECT_EQ(driver_.scene().Find("InputSingleton"), object);
    EXPECT_EQ(&InputSingleton::Instance(), first);
    // Besides surviving, the instance must go on taking samples after the load.
    Swipe(1, {300, 500}, {-125, 0});
    EXPECT_FLOAT_EQ(InputSingleton::Instance().LR(), -0.5f);
}

}  // namespace
