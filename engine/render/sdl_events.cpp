/*
 * Maps one SDL event to at most one engine event and appends it to the caller's list. Quit and key
 * events are translated, with TranslateKey choosing the key; other types leave the list as it was.
 */
#include "engine/render/sdl_events.h"

namespace engine {
namespace {

// Letters are matched by keycode, so they follow the keyboard layout. A key not listed is still
// reported, as Unknown.
Key TranslateKey(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_a: return Key::A;
        case SDLK_d: return Key::D;
        case SDLK_w: return Key::W;
        case SDLK_s: return Key::S;
        case SDLK_j: return Key::J;
        case SDLK_r: return Key::R;
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_F11: return Key::F11;
        default: return Key::Unknown;
    }
}

}  // namespace

void TranslateSdlEvent(const SDL_Event& event, std::vector<InputEvent>& out) {
    switch (event.type) {
        case SDL_QUIT:
            out.push_back({InputEvent::Kind::Quit});
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // The repeat flag lets a reader tell a fresh press from one repeated while the key is
            // held.
            out.push_back({event.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown
                                                     : InputEvent::Kind::KeyUp,
                           TranslateKey(event.key.keysym.sym), event.key.repeat != 0});
            break;
        default:
            break;
    }
}

}  // namespace engine
