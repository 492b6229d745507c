/*
 * Translates one SDL event at a time into at most one engine event, appended to the caller's list.
 * Mouse and fingers come out as the same touch events, in drawable pixels counted from the
 * bottom-left corner, told apart by their pointer id. The translation keeps no state, so the
 * screen sizes must be passed in with each event. Opening and closing controllers is separate
 * work: SdlControllers has to see the same events, because SDL sends button and stick events only
 * for controllers that are open.
 */
#include "engine/platform/sdl/sdl_events.h"

#include <algorithm>

namespace engine {
namespace {

// These are keycodes, which follow the user's keyboard layout and not the key's place on the
// board. An unlisted key still produces an event, with Key::Unknown.
Key TranslateKey(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_a:
            return Key::A;
        case SDLK_d:
            return Key::D;
        case SDLK_w:
            return Key::W;
        case SDLK_s:
            return Key::S;
        case SDLK_j:
            return Key::J;
        case SDLK_r:
            return Key::R;
        case SDLK_c:
            return Key::C;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_F5:
            return Key::F5;
        case SDLK_F11:
            return Key::F11;
        case SDLK_TAB:
            return Key::Tab;
        default:
            return Key::Unknown;
    }
}

// Unlike an unknown key, an unknown button produces no event: the caller drops it.
PadButton TranslateButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X:
            return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK:
            return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadButton::DpadRight;
        default:
            return PadButton::Unknown;
    }
}

// The raw range is lopsided, -32768 to 32767. Dividing by 32767 makes the positive end exactly 1,
// and the clamp keeps -32768, which would give about -1.00003, at -1.
float StickValue(Sint16 raw) {
    return std::max(-1.0f, static_cast<float>(raw) / 32767.0f);
}

// SDL counts from the top-left corner with y down; touches count from the bottom-left, y up.
Vector2 FromWindowUnits(int x, int y, const SdlScreen& s) {
    // On a high-density display the window's units are larger than pixels. With a window of 800 by
    // 600 and a drawable area of 1600 by 1200, a click at (100, 50) becomes (200, 1200 - 100) =
    // (200, 1100). A window size of zero falls back to a scale of 1 to avoid dividing by zero.
    float sx = s.windowWidth > 0 ? static_cast<float>(s.pixelWidth) / s.windowWidth : 1.0f;
    float sy = s.windowHeight > 0 ? static_cast<float>(s.pixelHeight) / s.windowHeight : 1.0f;
    return {static_cast<float>(x) * sx,
            static_cast<float>(s.pixelHeight) - static_cast<float>(y) * sy};
}

// SDL gives finger positions as fractions of the window, so the window's units play no part:
// (0.25, 0.25) on 1600 by 1200 pixels is (400, 900).
Vector2 FromNormalized(float x, float y, const SdlScreen& s) {
    return {x * static_cast<float>(s.pixelWidth), (1.0f - y) * static_cast<float>(s.pixelHeight)};
}

// One fixed id for the mouse, so that its press, moves and release belong to the same pointer.
constexpr PointerId kMouse{PointerId::kMouseDevice, 0};

}  // namespace

// Adds to out without clearing it, so the events of a whole frame can be gathered in one list, in
// the order they came.
void TranslateSdlEvent(const SDL_Event& event, const SdlScreen& screen,
                       std::vector<InputEvent>& out) {
    using Kind = InputEvent::Kind;
    switch (event.type) {
        case SDL_QUIT:
            out.push_back({Kind::Quit});
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // The last value marks the repeats SDL sends while a key is held, so that a receiver
            // can tell them from a fresh press.
            out.push_back({event.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp,
                           TranslateKey(event.key.keysym.sym), event.key.repeat != 0});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Besides the echoes of touches, the right, middle and other buttons are dropped here;
            // only the left one acts as a finger.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                break;
            }
            out.push_back(InputEvent::OfTouch(
                event.type == SDL_MOUSEBUTTONDOWN ? Kind::TouchDown : Kind::TouchUp, kMouse,
                FromWindowUnits(event.button.x, event.button.y, screen)));
            break;
        case SDL_MOUSEMOTION: {
            // Only a held left button makes the mouse a finger; hovering is not a touch.
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            const bool held = (event.motion.state & SDL_BUTTON_LMASK) != 0;
            out.push_back(
                InputEvent::OfTouch(held ? Kind::TouchMove : Kind::PointerHover, kMouse,
                                    FromWindowUnits(event.motion.x, event.motion.y, screen)));
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            Kind kind = event.type == SDL_FINGERDOWN ? Kind::TouchDown
                        : event.type == SDL_FINGERUP ? Kind::TouchUp
                                                     : Kind::TouchMove;
            // Finger ids are only meaningful within one touch device, so the pointer id carries
            // both.
            out.push_back(
                InputEvent::OfTouch(kind, {event.tfinger.touchId, event.tfinger.fingerId},
                                    FromNormalized(event.tfinger.x, event.tfinger.y, screen)));
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            PadButton button = TranslateButton(event.cbutton.button);
            if (button == PadButton::Unknown) break;
            out.push_back(InputEvent::OfPadButton(
                event.type == SDL_CONTROLLERBUTTONDOWN ? Kind::PadButtonDown : Kind::PadButtonUp,
                event.cbutton.which, button));
            break;
        }
        // Only the left stick is passed on; the right stick and the triggers are ignored. With y
        // negated, a stick pushed fully up, raw -32768, gives 1. No dead zone is applied here.
        case SDL_CONTROLLERAXISMOTION:
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                out.push_back(InputEvent::OfPadAxis(event.caxis.which, PadAxis::LeftX,
                                                    StickValue(event.caxis.value)));
            } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                // SDL's stick y points down.
                out.push_back(InputEvent::OfPadAxis(event.caxis.which, PadAxis::LeftY,
                                                    -StickValue(event.caxis.value)));
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED: {
            InputEvent removed{Kind::PadRemoved};
            // On removal this is the instance id, the same number the button and axis events carry
            // as their pad.
            removed.pad = event.cdevice.which;
            out.push_back(removed);
            break;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) out.push_back({Kind::FocusLost});
            if (event.window.event == SDL_WINDOWEVENT_LEAVE) out.push_back({Kind::PointerLeft});
            break;
        default:
            break;
    }
}

// SDL's controller subsystem must still be running at this point, since quitting it frees the
// controllers these pointers name.
SdlControllers::~SdlControllers() {
    for (SDL_GameController* controller : open_) SDL_GameControllerClose(controller);
}

// Keeps open_ to one entry, and one SDL reference, for each open controller. Events other than
// attaching and removal pass without effect.
void SdlControllers::Track(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        // For this event `which` is the device index; the controller gets an instance id.
        if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) {
            // Opening a controller that is already open returns the same pointer with its
            // reference count raised, which is how a repeat is recognised.
            if (std::find(open_.begin(), open_.end(), controller) == open_.end()) {
                open_.push_back(controller);
            } else {
                SDL_GameControllerClose(controller);  // opened twice: drop the extra reference
            }
        }
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        // Here the event carries the instance id, not the device index. The lookup gives null for
        // a controller that was never opened, and there is then nothing to close.
        SDL_GameController* controller = SDL_GameControllerFromInstanceID(event.cdevice.which);
        auto it = std::find(open_.begin(), open_.end(), controller);
        if (controller && it != open_.end()) {
            SDL_GameControllerClose(controller);
            open_.erase(it);
        }
    }
}

}  // namespace engine
