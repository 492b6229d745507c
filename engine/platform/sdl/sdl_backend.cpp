// Both backends draw through an SDL renderer: on a window, or in software on a surface.
#include <SDL.h>

#include <unordered_map>
#include <utility>

#include "engine/base/log.h"
#include "engine/platform/sdl/sdl_memory.h"
#include "engine/platform/sdl/sdl_window.h"
#include "engine/platform/video.h"

namespace engine {
namespace {

// SDL's MOD multiplies the colour already there by the drawn colour and leaves the target's alpha
// as it was. A value not listed here falls back to ordinary alpha blending.
SDL_BlendMode ToSdl(BlendMode blend) {
    switch (blend) {
        case BlendMode::None:
            return SDL_BLENDMODE_NONE;
        case BlendMode::Add:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply:
            return SDL_BLENDMODE_MOD;
        default:
            return SDL_BLENDMODE_BLEND;
    }
}

// Draws through one SDL renderer and owns the textures made on it, which callers know only by id;
// id 0 stands for no texture. Exactly one of window_ and surface_ is set by the two functions that
// build it, and that choice decides how a frame ends and where MapFrameBuffer finds its pixels.
class SdlBackend final : public RenderBackend {
  public:
    explicit SdlBackend(std::shared_ptr<SdlWindow> shared)
        : shared_(std::move(shared)),
          window_(shared_->window()),
          surface_(shared_->surface()),
          renderer_(shared_->renderer()) {
        SDL_RendererInfo info;
        // If SDL cannot describe the renderer this stays false, and MapFrameBuffer then refuses.
        software_ =
            SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }

    // This body runs before the members are released, so the textures go while shared_ still keeps
    // the renderer alive. SDL frees a renderer's textures along with it, so in the other order
    // these pointers would dangle.
    ~SdlBackend() override {
        for (auto& [id, texture] : textures_) SDL_DestroyTexture(texture);
    }

    PixelSize OutputSize() const override { return shared_->OutputSize(); }

    TextureId CreateTexture(const Image& image, bool smooth) override {
        SDL_Texture* texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                              image.width, image.height);
        if (!texture) return Fail("cannot create a texture");
        SDL_UpdateTexture(texture, nullptr, image.rgba.data(), image.width * 4);
        return Keep(texture, smooth);
    }

    // With no rectangle given, SDL reads as many rows and columns as the texture has, so the image
    // must be at least the size the texture was created with. An unknown id is ignored.
    void UpdateTexture(TextureId id, const Image& image) override {
        if (SDL_Texture* texture = Find(id)) {
            SDL_UpdateTexture(texture, nullptr, image.rgba.data(), image.width * 4);
        }
    }

    TextureId CreateRenderTarget(PixelSize size, bool smooth) override {
        // ARGB is the layout the software blitters are quickest at, for MOD above all.
        SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                                 SDL_TEXTUREACCESS_TARGET, size.width, size.height);
        if (!texture) return Fail("cannot create a render target");
        return Keep(texture, smooth);
    }

    void DestroyTexture(TextureId id) override {
        if (auto it = textures_.find(id); it != textures_.end()) {
            SDL_DestroyTexture(it->second);
            textures_.erase(it);
        }
    }

    // Target 0 goes back to the window or the headless surface, and so does an id that is not in
    // the map, because Find gives null for it.
    void SetRenderTarget(TextureId target) override {
        SDL_SetRenderTarget(renderer_, target ? Find(target) : nullptr);
    }

    // A render target left set by earlier drawing would otherwise receive this frame's first
    // draws.
    void BeginFrame() override { SDL_SetRenderTarget(renderer_, nullptr); }

    void Clear(Color c) override {
        SDL_SetRenderDrawColor(renderer_, Color::ToByte(c.r), Color::ToByte(c.g),
                               Color::ToByte(c.b), Color::ToByte(c.a));
        SDL_RenderClear(renderer_);
    }

    // Copies the vertices into SDL's layout, sets the blend mode and queues the triangles. Texture
    // coordinates are fractions of the texture, 0 to 1, as SDL_RenderGeometry expects.
    void DrawGeometry(TextureId textureId, std::span<const Vertex> vertices,
                      std::span<const int> indices, BlendMode blend) override {
        // The buffer is a member so that its capacity carries over from call to call; once it has
        // grown to the largest batch, drawing allocates nothing here.
        scratch_.resize(vertices.size());
        for (size_t i = 0; i < vertices.size(); ++i) {
            const Vertex& v = vertices[i];
            scratch_[i] = SDL_Vertex{{v.position.x, v.position.y},
                                     {Color::ToByte(v.color.r), Color::ToByte(v.color.g),
                                      Color::ToByte(v.color.b), Color::ToByte(v.color.a)},
                                     {v.uv.x, v.uv.y}};
        }
        SDL_Texture* texture = textureId ? Find(textureId) : nullptr;
        // SDL takes the blend mode from the texture when there is one and from the renderer's draw
        // state when there is none, so it has to be set in the matching place before each draw.
        if (texture) {
            SDL_SetTextureBlendMode(texture, ToSdl(blend));
        } else {
            SDL_SetRenderDrawBlendMode(renderer_, ToSdl(blend));
        }
        // Without indices SDL takes the vertices in order, three to a triangle: six vertices make
        // two triangles.
        SDL_RenderGeometry(renderer_, texture, scratch_.data(), static_cast<int>(scratch_.size()),
                           indices.empty() ? nullptr : indices.data(),
                           static_cast<int>(indices.size()));
    }

    // A window shows its frame by presenting. A headless surface has nothing to present, but the
    // queued draws must still be flushed for its pixels to be complete.
    void EndFrame() override {
        SDL_SetRenderTarget(renderer_, nullptr);
        if (window_) {
            SDL_RenderPresent(renderer_);
        } else {
            SDL_RenderFlush(renderer_);
        }
    }

    // SDL reads from the target that is set at the time, while the size is that of the output, so
    // call this with no render target set. The image is resized before the read, so its old
    // contents are lost even when the read fails.
    bool ReadPixels(Image& out) override {
        PixelSize size = OutputSize();
        out.width = size.width;
        out.height = size.height;
        out.rgba.resize(static_cast<size_t>(size.width) * size.height * 4);
        return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, out.rgba.data(),
                                    size.width * 4) == 0;
    }

    // Lends the renderer's own pixels without a copy, which is possible only in software and with
    // no render target set. False means the caller has to do without direct access; out is then
    // untouched.
    bool MapFrameBuffer(FrameBuffer& out) override {
        if (!software_ || SDL_GetRenderTarget(renderer_)) return false;
        // The software renderer keeps its draws in a queue until flushed into the surface.
        SDL_RenderFlush(renderer_);
        // A window's software renderer draws into the window's surface, made anew on a resize.
        SDL_Surface* s = surface_ ? surface_ : SDL_GetWindowSurface(window_);
        // The caller gets plain 32-bit pixels with red in bits 16 to 23, green in 8 to 15 and blue
        // in 0 to 7, so any other layout is refused, as is a surface that must be locked first.
        // Alpha is not checked, so a window surface without an alpha channel passes too.
        if (!s || SDL_MUSTLOCK(s) || s->format->BytesPerPixel != 4 ||
            s->format->Rmask != 0x00FF0000u || s->format->Gmask != 0x0000FF00u ||
            s->format->Bmask != 0x000000FFu) {
            return false;
        }
        // SDL's pitch is in bytes and the last field counts pixels: a pitch of 7680 becomes 1920.
        // It can exceed the width when rows are padded, so step from row to row by it.
        out = {static_cast<uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4};
        return true;
    }

    bool ReadRenderTarget(TextureId target, std::vector<uint32_t>& out) override {
        SDL_Texture* texture = Find(target);
        int width = 0, height = 0;
        if (!texture || SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) != 0) {
            return false;
        }
        // SDL can only read the target that is set, so the texture is made the target for the read
        // and the caller's own target is put back whether or not the read worked.
        SDL_Texture* current = SDL_GetRenderTarget(renderer_);
        if (SDL_SetRenderTarget(renderer_, texture) != 0) return false;
        out.resize(static_cast<size_t>(width) * height);
        const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                               out.data(), width * 4) == 0;
        SDL_SetRenderTarget(renderer_, current);
        return read;
    }

  private:
    TextureId Keep(SDL_Texture* texture, bool smooth) {
        SDL_SetTextureScaleMode(texture, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        // Ids count up from 1, which leaves 0 free for failure, and a destroyed texture's id is
        // not given to the next one.
        TextureId id = nextId_++;
        textures_.emplace(id, texture);
        return id;
    }
    TextureId Fail(const char* what) {
        Log::Error(std::string(what) + ": " + SDL_GetError());
        return 0;
    }
    SDL_Texture* Find(TextureId id) const {
        auto it = textures_.find(id);
        return it == textures_.end() ? nullptr : it->second;
    }

    // Declared first because members are initialised in this order and the three raw pointers
    // below are fetched through it. They stay valid as long as this reference is held.
    std::shared_ptr<SdlWindow> shared_;
    SDL_Window* window_;
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    bool software_ = false;
    std::vector<SDL_Vertex> scratch_;
    std::unordered_map<TextureId, SDL_Texture*> textures_;
    TextureId nextId_ = 1;
};

// SDL_RENDER_DRIVER=software asks for the software renderer in a window.
bool SoftwareAsked() {
    // SDL_GetHint also looks at the environment variable of that name, and the comparison ignores
    // case.
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return driver && SDL_strcasecmp(driver, "software") == 0;
}

// SDL counts the starts of each subsystem, so a caller that fails after this succeeds must quit
// both again.
bool InitVideo(std::string& error) {
    UseKeptSdlMemory();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    return true;
}

}  // namespace

// Each step that fails undoes the ones before it and returns an empty Window with the reason in
// error.
Window OpenWindow(const VideoSettings& settings, std::string& error) {
    if (!InitVideo(error)) return {};
    // Without game controllers the game still plays by touch, mouse and keyboard.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Info(std::string("no game controllers: ") + SDL_GetError());
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // This kind of fullscreen keeps the desktop's resolution, so the width and height from the
    // settings matter only for a windowed start.
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         settings.width, settings.height, flags);
    if (!window) {
        // The message is copied before the clean-up, since later SDL calls may replace it.
        error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return {};
    }
    SDL_Renderer* renderer = nullptr;
    if (!SoftwareAsked()) {
        renderer = SDL_CreateRenderer(
            window, -1,
            SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    }
    // Reached with no renderer in two cases: software was asked for, or the accelerated one could
    // not be made.
    if (!renderer) {
        // The software renderer draws into the window's surface in memory; without this hint
        // SDL would put that surface on an OpenGL texture and load the whole GL stack for it
        // (some 125 MB resident instead of 29).
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        error = std::string("cannot create a renderer: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return {};
    }
    // Only the window opens game controllers.
    auto shared = std::make_shared<SdlWindow>(
        window, nullptr, renderer, SDL_INIT_GAMECONTROLLER | SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // The backend and the event source share one SdlWindow, so either can be dropped first without
    // taking the window from the other.
    return {std::make_unique<SdlBackend>(shared), MakeSdlEvents(shared)};
}

std::unique_ptr<RenderBackend> OpenHeadlessBackend(PixelSize size, std::string& error) {
    // The dummy driver needs no display, whatever SDL_VIDEODRIVER says.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (!InitVideo(error)) return nullptr;
    // ARGB: the software blitters multiply (MOD) into it two to three times faster than ABGR.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        error = std::string("cannot create an offscreen surface: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        error = std::string("cannot create a software renderer: ") + SDL_GetError();
        SDL_FreeSurface(surface);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // The null window and the set surface make EndFrame flush instead of present, and make
    // MapFrameBuffer use this surface, whose ARGB layout passes its checks.
    return std::make_unique<SdlBackend>(
        std::make_shared<SdlWindow>(nullptr, surface, renderer, SDL_INIT_VIDEO | SDL_INIT_EVENTS));
}

}  // namespace engine
