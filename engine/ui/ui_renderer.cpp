/*
 * Gathers the meshes of the active canvases into one stream of pixel-space vertices, indices and
 * batches, then puts that stream on the output. Canvases are rebuilt first, and the tree walk then
 * appends each visible graphic, merging neighbours that share a source. Where the output's memory
 * can be mapped and the stream composed, a kept picture is laid over the frame and made again only
 * when the stream no longer matches it. Otherwise the batches are drawn one after another and
 * nothing is kept.
 */
#include "engine/ui/ui_renderer.h"

#include <span>
#include <vector>

#include "engine/render/counting_backend.h"
#include "engine/render/software_quads.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/detail/font_library.h"
#include "engine/ui/detail/kept_ui.h"
#include "engine/ui/detail/ui_stream.h"
#include "engine/ui/fade_group.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

struct UiRenderer::Impl {
    // The cast gives null for a backend that does not count, and the counting below is then
    // skipped.
    Impl(RenderBackend& backend, TextureCache& textures)
        : backend_(backend),
          counter_(dynamic_cast<CountingBackend*>(&backend)),
          textures_(textures) {}
    // The texture goes back through the backend, so the backend must outlive this renderer.
    ~Impl() {
        if (atlas_) backend_.DestroyTexture(atlas_);
    }

    void Draw(const Scene& scene, const PixelRect& viewport);
    void DrawTree(GameObject& object, const UiFrame& frame, float alpha,
                  const CanvasPlacement& placement);
    void Append(Graphic& graphic, const UiFrame& frame, float alpha,
                const CanvasPlacement& placement);
    TextureId AtlasTexture();
    // Draws the stream so far batch by batch, as it is (nothing kept), and empties it.
    void DrawDirect();
    // Draws a glyph batch from the atlas's pixels straight into the output's memory; false
    // (nothing drawn) where the output is elsewhere or the batch is not all upright glyphs.
    bool GlyphsIntoMemory(const UiBatch& batch);
    void Count(size_t vertices, size_t indices) {
        if (counter_) counter_->Count(vertices, indices);
    }

    RenderBackend& backend_;
    // The frame's counter where the backend is one: geometry our loops draw counts there too.
    CountingBackend* counter_;
    TextureCache& textures_;
    SoftwareQuads quads_;
    TextureId atlas_ = 0;
    // The version and size last uploaded to atlas_; AtlasTexture compares them with the atlas to
    // choose between reusing, updating and replacing the texture.
    uint64_t atlasVersion_ = 0;
    PixelSize atlasSize_;

    UiStream stream_;
    // Whether this frame's stream may be kept: not where glyphs laid out on two states of
    // the atlas had to be drawn apart.
    bool keepable_ = true;
    KeptUi kept_;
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
    stream_.Clear();
    keepable_ = true;
    for (Canvas* canvas : canvases_) {
        DrawTree(canvas->gameObject(), canvas->Frame(), FadeGroup::AlphaAt(canvas->gameObject()),
                 placement);
    }
    FrameBuffer frame;
    // When keepable_ is false, part of this frame has already been drawn and removed from the
    // stream, so a picture made from the remainder would lack it.
    if (!keepable_ || !backend_.MapFrameBuffer(frame)) {
        kept_.Drop();
        return DrawDirect();
    }
    // An unchanged UI costs one overlay, counted as a single quad of 4 vertices and 6 indices; an
    // empty stream counts nothing.
    if (kept_.Shows(stream_, frame)) {
        kept_.LayOver(frame);
        if (!stream_.empty()) Count(4, 6);
        return;
    }
    if (!KeptUi::Composable(stream_)) {
        kept_.Drop();
        return DrawDirect();
    }
    // Composing bypasses DrawGeometry, so the batches are counted here by hand.
    for (const UiBatch& b : stream_.batches) Count(b.vertexCount, b.indexCount);
    kept_.Compose(stream_, frame, FontLibrary::Instance().atlas().image());
    if (counter_) ++counter_->picturesMade;
    kept_.LayOver(frame);
}

// Walks depth first, so a child lands in the stream after its parent and covers it. Alpha
// multiplies on the way down: a group at 0.5 inside another at 0.5 draws at 0.25. A disabled
// graphic is skipped but its children are still visited, while an inactive child cuts off its
// whole subtree.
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
    // Leaving before a batch is made keeps an empty mesh from splitting a run of elements that
    // share a source.
    if (mesh.currentIndexCount() == 0) return;
    const UiTexture& texture = graphic.texture();
    UiBatch source;
    source.glyphs = texture.glyphAtlas;
    if (source.glyphs) {
        source.atlasVersion = FontLibrary::Instance().atlas().version();
    } else if (texture.picture) {
        source.picture = texture.picture;
        source.pictureAddress = texture.picture.get();
        source.pictureVersion = texture.picture->version;
    }
    // Glyphs already in the stream were laid out on the atlas before it changed: they are
    // drawn now, from the atlas as it was.
    if (source.glyphs) {
        // DrawDirect empties the very list this loop walks, so the loop must be left straight
        // after it.
        for (const UiBatch& b : stream_.batches) {
            if (b.glyphs && b.atlasVersion != source.atlasVersion) {
                keepable_ = false;
                DrawDirect();
                break;
            }
        }
    }
    // Only the last batch can be extended, which preserves the drawing order: sources A, B, A give
    // three batches, not two.
    if (stream_.batches.empty() || !stream_.batches.back().SameSource(source)) {
        source.firstVertex = stream_.vertices.size();
        source.firstIndex = stream_.indices.size();
        stream_.batches.push_back(std::move(source));
    }
    UiBatch& batch = stream_.batches.back();
    // Indices count from the batch's first vertex, because DrawDirect passes each batch as its own
    // span. If the batch already holds 8 vertices, index 2 of this mesh becomes 10.
    const int base = static_cast<int>(stream_.vertices.size() - batch.firstVertex);
    for (const UIVertex& v : mesh.vertices()) {
        Color c = v.color.ToColor();
        c.a *= alpha;
        stream_.vertices.push_back(
            {placement.ToPixels(frame.ToCanvas(v.position.xy())), c, {v.uv0[0], v.uv0[1]}});
    }
    const std::vector<int>& indices = mesh.indices();
    // An incomplete last triangle is left out: with 7 indices, i takes only 0 and 3. A triangle
    // the mesh calls invalid is dropped whole, though its vertices stay in the stream, so the
    // other indices need no shifting.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (!mesh.ValidTriangle(i)) continue;
        for (size_t k = i; k < i + 3; ++k) stream_.indices.push_back(base + indices[k]);
    }
    batch.vertexCount = stream_.vertices.size() - batch.firstVertex;
    batch.indexCount = stream_.indices.size() - batch.firstIndex;
}

// Batches go out in stream order, since later ones cover earlier ones. A glyph batch is first
// tried in memory and goes to the backend only if that is refused. A batch without a picture, or
// whose picture no longer exists, is sent with texture 0.
void UiRenderer::Impl::DrawDirect() {
    for (const UiBatch& b : stream_.batches) {
        if (b.indexCount == 0 || (b.glyphs && GlyphsIntoMemory(b))) continue;
        TextureId texture = 0;
        if (b.glyphs) {
            texture = AtlasTexture();
        } else if (const std::shared_ptr<const Image> picture = b.picture.lock()) {
            // Only now does the backend need the picture as a texture of its own.
            texture = textures_.Get(picture).id;
        }
        backend_.DrawGeometry(texture, {stream_.vertices.data() + b.firstVertex, b.vertexCount},
                              {stream_.indices.data() + b.firstIndex, b.indexCount},
                              BlendMode::Blend);
    }
    stream_.Clear();
}

// Both refusals come before the first quad is drawn, so after false the caller can send the whole
// batch without drawing a glyph twice.
bool UiRenderer::Impl::GlyphsIntoMemory(const UiBatch& b) {
    if (!KeptUi::AllRectangles(stream_, b)) return false;
    const Vertex* vertices = stream_.vertices.data() + b.firstVertex;
    FrameBuffer frame;
    if (!backend_.MapFrameBuffer(frame)) return false;
    const Image& atlas = FontLibrary::Instance().atlas().image();
    // Each glyph is four consecutive vertices: a batch of 12 gives three quads, starting at
    // vertices 0, 4 and 8.
    for (size_t q = 0; q < b.vertexCount / 4; ++q) {
        quads_.Draw(frame, atlas, std::span<const Vertex>(vertices + 4 * q, 4), BlendMode::Blend);
    }
    Count(b.vertexCount, b.indexCount);
    return true;
}

// Uploads only when the atlas version has moved on. An atlas of the same size is updated in place;
// a different size needs a new texture, so the id can change between calls and should be asked for
// at each use.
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
