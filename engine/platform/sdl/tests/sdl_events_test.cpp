/*
 * Feeds hand-built SDL events to TranslateSdlEvent and checks the engine events that come out:
 * their kinds, pointers, keys, pad input and positions in output pixels with y up. The helpers
 * fill in a zeroed event, and Translate runs a list of them in order against one fixed screen.
 * Where the outcome rests on several events together, the result also goes through an InputSystem
 * for one frame, to count touches or read the hover position.
 */
#include "engine/platform/sdl/sdl_events.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/input/input_system.h"

namespace {

using engine::InputEvent;
using engine::SdlScreen;
using engine::Vector2;
using Kind = InputEvent::Kind;

// A window of 640 x 360 units drawn at 1280 x 720 pixels, as on a high-density screen.
constexpr SdlScreen kScreen{640, 360, 1280, 720};

// Here x and y are window units from the top-left, not pixels. SDL_TOUCH_MOUSEID as which marks an
// event SDL made from a finger.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// The state is a mask of the buttons held during the move (SDL_BUTTON_LMASK), not a button number
// as in MouseButton.
SDL_Event MouseMotion(int x, int y, Uint32 state, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.state = state;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Finger positions are fractions of the window, 0 to 1 from the top-left. The finger id is fixed,
// so events from one device share the pointer {device, 3}.
SDL_Event Finger(Uint32 type, SDL_TouchID device, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = 3;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Results are appended to one list, so an event that yields nothing shifts the index of those
// after it.
std::vector<InputEvent> Translate(std::initializer_list<SDL_Event> events) {
    std::vector<InputEvent> out;
    for (const SDL_Event& e : events) engine::TranslateSdlEvent(e, kScreen, out);
    return out;
}

TEST(SdlEventsTest, TheLeftMouseButtonIsOneFingerInPixelsFromTheBottomLeft) {
    auto out =
        Translate({MouseButton(SDL_MOUSEBUTTONDOWN, 100, 60),
                   MouseMotion(150, 60, SDL_BUTTON_LMASK), MouseButton(SDL_MOUSEBUTTONUP, 160, 0)});
    // Units double to pixels and y flips against the height of 720: (100, 60) becomes (200, 720 -
    // 120) = (200, 600), and the top edge, y 0, becomes 720.
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].kind, Kind::TouchDown);
    EXPECT_EQ(out[0].position, (Vector2{200, 600}));
    EXPECT_EQ(out[1].kind, Kind::TouchMove);
    EXPECT_EQ(out[1].position, (Vector2{300, 600}));
    EXPECT_EQ(out[2].kind, Kind::TouchUp);
    EXPECT_EQ(out[2].position, (Vector2{320, 720}));
    EXPECT_EQ(out[0].pointer, out[2].pointer);
}

// A mouse moved with no left button held hovers where it is; it touches nothing.
TEST(SdlEventsTest, HoveringAndOtherButtonsAreNoTouch) {
    auto out = Translate({MouseMotion(150, 60, 0), MouseMotion(150, 60, SDL_BUTTON_RMASK),
                          MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, 0, SDL_BUTTON_RIGHT)});
    // The right button's press yields nothing, so three events leave two hovers.
    ASSERT_EQ(out.size(), 2u);
    for (const InputEvent& e : out) {
        EXPECT_EQ(e.kind, Kind::PointerHover);
        EXPECT_EQ(e.position, (Vector2{300, 600}));
    }
    engine::InputSystem input;
    input.Queue(out);
    // The queued events show in touches() and hover() once a frame has begun, so Queue comes
    // first.
    input.BeginFrame(1, 1.0 / 60);
    EXPECT_TRUE(input.touches().empty());
    ASSERT_TRUE(input.hover().has_value());
    EXPECT_EQ(*input.hover(), (Vector2{300, 600}));
}

TEST(SdlEventsTest, FingersArePlacedOnTheDrawableWithYUp) {
    auto out = Translate({Finger(SDL_FINGERDOWN, 5, 0.25f, 0.75f),
                          Finger(SDL_FINGERMOTION, 5, 0.5f, 0.5f), Finger(SDL_FINGERUP, 5, 1, 0)});
    // Fractions scale by the drawable: 0.25 * 1280 = 320, and 0.75 of the way down 720 leaves 180
    // from the bottom.
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].kind, Kind::TouchDown);
    EXPECT_EQ(out[0].position, (Vector2{320, 180}));
    EXPECT_EQ(out[1].kind, Kind::TouchMove);
    EXPECT_EQ(out[1].position, (Vector2{640, 360}));
    EXPECT_EQ(out[2].kind, Kind::TouchUp);
    EXPECT_EQ(out[2].position, (Vector2{1280, 720}));
    EXPECT_EQ((out[0].pointer), (engine::PointerId{5, 3}));
}

// SDL reports a mouse press a second time as a finger (SDL_HINT_MOUSE_TOUCH_EVENTS) and a
// finger a second time as a mouse (SDL_HINT_TOUCH_MOUSE_EVENTS); either way one touch.
TEST(SdlEventsTest, AnEventReportedBothAsMouseAndAsFingerMakesOneTouch) {
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
    };
    // The echo in each case carries SDL's reserved id, which tells it from a second real device.
    const Case cases[] = {
        {"a mouse click echoed as a finger",
         {MouseButton(SDL_MOUSEBUTTONDOWN, 100, 60),
          Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0.15f, 0.15f)}},
        {"a finger echoed as a mouse",
         {Finger(SDL_FINGERDOWN, 5, 0.15f, 0.15f),
          MouseButton(SDL_MOUSEBUTTONDOWN, 100, 60, SDL_TOUCH_MOUSEID),
          MouseMotion(110, 60, SDL_BUTTON_LMASK, SDL_TOUCH_MOUSEID)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<InputEvent> out;
        for (const SDL_Event& e : c.events) engine::TranslateSdlEvent(e, kScreen, out);
        engine::InputSystem input;
        input.Queue(out);
        input.BeginFrame(1, 1.0 / 60);
        // Touches are counted, not translated events, so the check holds whichever of the pair is
        // kept.
        EXPECT_EQ(input.touches().size(), 1u);
    }
}

TEST(SdlEventsTest, ControllerStickPointsUpAndKeysKeepTheirRepeat) {
    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.which = 2;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    // SDL's stick y grows downwards, so a full push down must come out as -1, while full left
    // keeps its sign. The range is uneven, -32768 to 32767, yet both ends must reach a full 1:
    // 32767 / 32768 is about 0.99997, which EXPECT_FLOAT_EQ rejects.
    axis.caxis.value = 32767;  // pushed down
    SDL_Event x = axis;
    x.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    x.caxis.value = -32768;
    SDL_Event button{};
    button.type = SDL_CONTROLLERBUTTONDOWN;
    button.cbutton.which = 2;
    button.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_SPACE;
    key.key.repeat = 1;
    auto out = Translate({axis, x, button, key});
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0].axis, engine::PadAxis::LeftY);
    EXPECT_FLOAT_EQ(out[0].value, -1);
    EXPECT_EQ(out[1].axis, engine::PadAxis::LeftX);
    EXPECT_FLOAT_EQ(out[1].value, -1);
    EXPECT_EQ(out[2].kind, Kind::PadButtonDown);
    EXPECT_EQ(out[2].button, engine::PadButton::A);
    EXPECT_EQ(out[2].pad, 2);
    EXPECT_EQ(out[3].key, engine::Key::Space);
    EXPECT_TRUE(out[3].repeat);
}

TEST(SdlEventsTest, TheDevelopmentKeysHaveTheirOwn) {
    SDL_Event c{};
    c.type = SDL_KEYDOWN;
    c.key.keysym.sym = SDLK_c;
    // Each copy keeps the key-down type and changes only the key symbol; the scancode stays zero,
    // so the symbol alone must tell the keys apart.
    SDL_Event r = c;
    r.key.keysym.sym = SDLK_r;
    SDL_Event f5 = c;
    f5.key.keysym.sym = SDLK_F5;
    SDL_Event f11 = c;
    f11.key.keysym.sym = SDLK_F11;
    auto out = Translate({c, r, f5, f11});
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0].key, engine::Key::C);
    EXPECT_EQ(out[1].key, engine::Key::R);
    EXPECT_EQ(out[2].key, engine::Key::F5);
    EXPECT_EQ(out[3].key, engine::Key::F11);
}

}  // namespace
