// Both backends draw through an SDL renderer: on a window, or in software on a surface.
#include <SDL.h>

#include <utility>

#include "engine/render/render_backend.h"

namespace engine {
namespace {

// Keycodes follow the keyboard layout, so letters match what the key types, not where it sits.
// Return and keypad Enter become the same key, and keys not listed become Unknown.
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

// Blend, and any value not listed, gets ordinary alpha blending.
SDL_BlendMode ToSdl(BlendMode blend) {
    switch (blend) {
        case BlendMode::None: return SDL_BLENDMODE_NONE;
        case BlendMode::Add: return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply: return SDL_BLENDMODE_MOD;
        default: return SDL_BLENDMODE_BLEND;
    }
}

// Owns the SDL objects it is given and destroys them. A window backend has a null surface_ and a
// headless one a null window_, which is how EndFrame tells them apart. Both need the video and
// event subsystems started beforehand, because the destructor gives back one reference to each.
class SdlBackend final : public RenderBackend {
public:
    SdlBackend(SDL_Window* window, SDL_Surface* surface, SDL_Renderer* renderer)
        : window_(window), surface_(surface), renderer_(renderer), start_(SDL_GetTicks64()) {}

    ~SdlBackend() override {
        // The renderer goes first because it draws on the surface or window freed after it.
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
        if (window_) SDL_DestroyWindow(window_);
        // SDL counts subsystem starts, so this balances the one successful InitVideo call made
        // when the backend was opened.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    PixelSize OutputSize() const override {
        PixelSize size;
        // This is in pixels, which on a high-DPI display can be more than the window size asked
        // for.
        SDL_GetRendererOutputSize(renderer_, &size.width, &size.height);
        return size;
    }

    void BeginFrame(Color clear) override {
        // SDL clears with the current draw colour, so it has to be set first.
        SDL_SetRenderDrawColor(renderer_, Color::ToByte(clear.r), Color::ToByte(clear.g),
                               Color::ToByte(clear.b), Color::ToByte(clear.a));
        SDL_RenderClear(renderer_);
    }

    void DrawGeometry(std::span<const Vertex> vertices, std::span<const int> indices,
                      BlendMode blend) override {
        // The buffer is a member so that its memory is reused from one draw to the next.
        scratch_.resize(vertices.size());
        for (size_t i = 0; i < vertices.size(); ++i) {
            const Vertex& v = vertices[i];
            scratch_[i] = SDL_Vertex{{v.position.x, v.position.y},
                                     {Color::ToByte(v.color.r), Color::ToByte(v.color.g),
                                      Color::ToByte(v.color.b), Color::ToByte(v.color.a)},
                                     {v.uv.x, v.uv.y}};
        }
        // Geometry without a texture is blended by the renderer's draw blend mode, so it is set
        // again for every call.
        SDL_SetRenderDrawBlendMode(renderer_, ToSdl(blend));
        // With no indices SDL takes the vertices in order, three to a triangle: six vertices make
        // two triangles.
        SDL_RenderGeometry(renderer_, nullptr, scratch_.data(), static_cast<int>(scratch_.size()),
                           indices.empty() ? nullptr : indices.data(),
                           static_cast<int>(indices.size()));
    }

    void EndFrame() override {
        // A window shows its finished frame here, which may wait for vertical sync. A surface has
        // nothing to present, but SDL may still hold queued draws, and the flush carries them out
        // so that the surface holds the whole frame.
        if (window_) {
            SDL_RenderPresent(renderer_);
        } else {
            SDL_RenderFlush(renderer_);
        }
    }

    bool ReadPixels(std::vector<uint8_t>& rgba, PixelSize& size) override {
        size = OutputSize();
        // The cast comes first so that the product is computed in size_t. A 640 by 480 output
        // takes 1,228,800 bytes, in rows of 2,560.
        rgba.resize(static_cast<size_t>(size.width) * size.height * 4);
        // On a little-endian machine this packed format lies in memory as R, G, B, A bytes. On
        // failure the result is false, though rgba has already been resized.
        return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, rgba.data(),
                                    size.width * 4) == 0;
    }

    void PollEvents(std::vector<InputEvent>& out) override {
        SDL_Event event;
        // Empties SDL's queue in one call; events other than quit and keys are dropped.
        while (SDL_PollEvent(&event)) {
            switch (event.type) {
                case SDL_QUIT:
                    out.push_back({InputEvent::Kind::Quit});
                    break;
                case SDL_KEYDOWN:
                case SDL_KEYUP:
                    // The last field is true for the key-downs that SDL repeats while a key is
                    // held.
                    out.push_back({event.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown
                                                             : InputEvent::Kind::KeyUp,
                                   TranslateKey(event.key.keysym.sym), event.key.repeat != 0});
                    break;
                default:
                    break;
            }
        }
    }

    double Now() const override {
        // SDL counts milliseconds: 1500 ticks after opening gives 1.5.
        return static_cast<double>(SDL_GetTicks64() - start_) / 1000.0;
    }

private:
    SDL_Window* window_;
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    Uint64 start_;
    std::vector<SDL_Vertex> scratch_;
};

// After success the caller owes one SDL_QuitSubSystem, either on its own failure path or through
// the SdlBackend it creates. After failure it owes nothing.
bool InitVideo(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<RenderBackend> OpenWindowBackend(const VideoSettings& settings,
                                                 std::string& error) {
    if (!InitVideo(error)) return nullptr;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // This mode keeps the desktop's resolution, so the width and height in the settings do not
    // change the display mode.
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         settings.width, settings.height, flags);
    if (!window) {
        // The message is read before the clean-up, since later SDL calls could replace it.
        error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // The fallback does not ask for vertical sync, so EndFrame may then return without waiting for
    // the display.
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        error = std::string("cannot create a renderer: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    return std::make_unique<SdlBackend>(window, nullptr, renderer);
}

std::unique_ptr<RenderBackend> OpenHeadlessBackend(PixelSize size, std::string& error) {
    // The dummy driver needs no display; events still flow through it.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    // SDL picks its video driver during this call, so the hint must already be set. Its override
    // priority also beats a driver named in the environment.
    if (!InitVideo(error)) return nullptr;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        error = std::string("cannot create an offscreen surface: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // This renderer draws straight into the surface's pixels, so the surface must outlive it.
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        error = std::string("cannot create a software renderer: ") + SDL_GetError();
        // No backend owns the surface yet, so it is freed by hand here.
        SDL_FreeSurface(surface);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    return std::make_unique<SdlBackend>(nullptr, surface, renderer);
}

}  // namespace engine
