#include "engine/ui/ui_renderer.h"

#include <vector>

#include "engine/render/counting_backend.h"
#include "engine/render/software_quads.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/detail/font_library.h"
#include "engine/ui/fade_group.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

struct UiRenderer::Impl {
    Impl(RenderBackend& backend, TextureCache& textures)
        : backend_(backend),
          counter_(dynamic_cast<CountingBackend*>(&backend)),
          textures_(textures) {}
    ~Impl() {
        if (atlas_) backend_.DestroyTexture(atlas_);
    }

    void Draw(const Scene& scene, const PixelRect& viewport);
    void DrawTree(GameObject& object, const UiFrame& frame, float alpha,
                  const CanvasPlacement& placement);
    void Append(Graphic& graphic, const UiFrame& frame, float alpha,
                const CanvasPlacement& placement);
    TextureId AtlasTexture();
    void Flush();
    // Draws the batch from the glyph atlas's pixels straight into the output's memory; false
    // (nothing drawn) where the output is elsewhere or the batch is not all upright glyph quads.
    bool FlushIntoMemory();

    RenderBackend& backend_;
    // The frame's counter where the backend is one: geometry our loops draw counts there too.
    CountingBackend* counter_;
    TextureCache& textures_;
    SoftwareQuads quads_;
    TextureId atlas_ = 0;
    uint64_t atlasVersion_ = 0;
    PixelSize atlasSize_;

    // The batch's texture: the atlas's, or a picture's through the shared cache. A glyph batch
    // takes its texture only when the backend must draw it.
    bool batchGlyphs_ = false;
    uint64_t batchAtlasVersion_ = 0;
    TextureId batchTexture_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Canvas*> canvases_;
};

UiRenderer::UiRenderer(RenderBackend& backend, TextureCache& textures)
    : impl_(std::make_unique<Impl>(backend, textures)) {}

UiRenderer::~UiRenderer() = default;

void UiRenderer::Draw(const Scene& scene, const PixelRect& viewport) {
    impl_->Draw(scene, viewport);
}

void UiRenderer::Impl::Draw(const Scene& scene, const PixelRect& viewport) {
    Canvas::RebuildAll(scene, canvases_);
    const CanvasPlacement placement = Canvas::Fit(viewport);
    // Rebuilding may have switched a canvas on or off: gather them again.
    Canvas::ActiveCanvases(scene, canvases_);
    for (Canvas* canvas : canvases_) {
        DrawTree(canvas->gameObject(), canvas->Frame(), FadeGroup::AlphaAt(canvas->gameObject()),
                 placement);
    }
    Flush();
}

void UiRenderer::Impl::DrawTree(GameObject& object, const UiFrame& frame, float alpha,
                                const CanvasPlacement& placement) {
    if (auto* graphic = object.GetComponent<Graphic>();
        graphic && graphic->enabled() && alpha > 0) {
        Append(*graphic, frame, alpha, placement);
    }
    for (size_t i = 0; i < object.childCount(); ++i) {
        GameObject& child = *object.GetChild(i);
        if (!child.activeSelf()) continue;
        float childAlpha = alpha * FadeGroup::OwnAlpha(child);
        DrawTree(child, frame.Child(child), childAlpha, placement);
    }
}

void UiRenderer::Impl::Append(Graphic& graphic, const UiFrame& frame, float alpha,
                              const CanvasPlacement& placement) {
    const MeshBuilder& mesh = graphic.mesh();
    if (mesh.currentIndexCount() == 0) return;
    const UiTexture& texture = graphic.texture();
    const bool glyphs = texture.glyphAtlas;
    const uint64_t atlasVersion = glyphs ? FontLibrary::Instance().atlas().version() : 0;
    const TextureId id = glyphs ? 0 : textures_.Get(texture.picture).id;
    // Quads already batched must be drawn from the atlas they were laid out on.
    if (glyphs != batchGlyphs_ || atlasVersion != batchAtlasVersion_ || id != batchTexture_) {
        Flush();
        batchGlyphs_ = glyphs;
        batchAtlasVersion_ = atlasVersion;
        batchTexture_ = id;
    }
    const int base = static_cast<int>(vertices_.size());
    for (const UIVertex& v : mesh.vertices()) {
        Color c = v.color.ToColor();
        c.a *= alpha;
        vertices_.push_back(
            {placement.ToPixels(frame.ToCanvas(v.position.xy())), c, {v.uv0[0], v.uv0[1]}});
    }
    const std::vector<int>& indices = mesh.indices();
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (!mesh.ValidTriangle(i)) continue;
        for (size_t k = i; k < i + 3; ++k) indices_.push_back(base + indices[k]);
    }
}

void UiRenderer::Impl::Flush() {
    if (!indices_.empty() && !(batchGlyphs_ && FlushIntoMemory())) {
        backend_.DrawGeometry(batchGlyphs_ ? AtlasTexture() : batchTexture_, vertices_, indices_,
                              BlendMode::Blend);
    }
    vertices_.clear();
    indices_.clear();
}

bool UiRenderer::Impl::FlushIntoMemory() {
    // Each glyph is four corners with its two triangles among them.
    if (vertices_.size() % 4 != 0 || indices_.size() != vertices_.size() / 4 * 6) return false;
    for (size_t q = 0; q < vertices_.size() / 4; ++q) {
        int corners[6];
        for (size_t k = 0; k < 6; ++k) {
            corners[k] = indices_[6 * q + k] - static_cast<int>(4 * q);
            if (corners[k] < 0 || corners[k] > 3) return false;
        }
        if (!SoftwareQuads::Drawable(std::span<const Vertex>(vertices_.data() + 4 * q, 4),
                                     corners)) {
            return false;
        }
    }
    FrameBuffer frame;
    if (!backend_.MapFrameBuffer(frame)) return false;
    const Image& atlas = FontLibrary::Instance().atlas().image();
    for (size_t q = 0; q < vertices_.size() / 4; ++q) {
        quads_.Draw(frame, atlas, std::span<const Vertex>(vertices_.data() + 4 * q, 4),
                    BlendMode::Blend);
    }
    if (counter_) counter_->Count(vertices_.size(), indices_.size());
    return true;
}

TextureId UiRenderer::Impl::AtlasTexture() {
    const GlyphAtlas& atlas = FontLibrary::Instance().atlas();
    const Image& image = atlas.image();
    if (atlas_ && atlasVersion_ == atlas.version()) return atlas_;
    PixelSize size{image.width, image.height};
    if (atlas_ && size == atlasSize_) {
        backend_.UpdateTexture(atlas_, image);
    } else {
        if (atlas_) backend_.DestroyTexture(atlas_);
        atlas_ = backend_.CreateTexture(image, true);
        atlasSize_ = size;
    }
    atlasVersion_ = atlas.version();
    return atlas_;
}

}  // namespace engine::ui
