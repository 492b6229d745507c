#include "engine/render/world_renderer.h"

#include <algorithm>
#include <optional>
#include <typeinfo>
#include <utility>

#include "engine/render/ambient_light.h"
#include "engine/render/counting_backend.h"
#include "engine/render/detail/draw_list.h"
#include "engine/render/detail/light_map.h"
#include "engine/render/detail/tile_layers.h"
#include "engine/render/pixel_runs.h"
#include "engine/render/point_light.h"
#include "engine/render/renderer.h"
#include "engine/render/software_quads.h"
#include "engine/render/software_triangles.h"
#include "engine/render/texture_cache.h"
#include "engine/render/tilemap.h"
#include "engine/scene/scene.h"

namespace engine {

struct WorldRenderer::Impl {
    explicit Impl(RenderBackend& backend)
        : out(backend), textures(out), tileLayers(out, textures), lightMap(out) {}

    void Gather(GameObject& object);
    // What the renderer does with a component, found once for each of its types: a few
    // pointer comparisons in place of a chain of casts for every component every frame.
    enum class Kind : uint8_t { Other, Renderer, Tilemap, Light, Ambient };
    Kind KindOf(const Component& c);
    // Sorts and projects the frame's geometry; returns where the unlit items begin.
    size_t SortAndProject();
    void DrawBatches(size_t begin, size_t end);
    void DrawLetterbox(PixelSize output);
    // Whether every item of the run is a textured rectangle our own loops can draw.
    bool AllRectangles(size_t first, size_t last);
    // Whether the first thing drawn copies an opaque picture over every pixel of an output in
    // memory (a backdrop filling the view): clearing it first would be undone.
    bool FirstCoversOutput(size_t firstUnlit);
    // Untextured geometry goes straight into an output in memory; anything else, or an
    // output elsewhere, through the backend.
    void Draw(TextureId texture, BlendMode blend);

    // Must stay ahead of the three members below it: they are constructed with a reference to it,
    // and members are destroyed in reverse order, so it outlives them.
    CountingBackend out;
    TextureCache textures;
    TileLayers tileLayers;
    LightMap lightMap;
    SoftwareTriangles triangles;
    SoftwareQuads quads;
    Camera camera;
    Color ambient{0.08f, 0.09f, 0.13f, 1};
    int divisor = 2;
    bool lighting = true;
    Overlay overlay;
    // Set at the start of a frame, before gathering; tile layers, projection, the light map and
    // the bars all read it.
    View view;
    FrameStats stats;
    DrawList list;
    std::vector<LightInstance> lights;
    std::optional<Color> sceneAmbient;  // an active AmbientLight's, this frame
    // The geometry that Draw sends; callers fill these two buffers first instead of passing the
    // geometry along.
    std::vector<Vertex> batchVertices;
    std::vector<int> batchIndices;
    std::vector<std::pair<const std::type_info*, Kind>> kinds;
};

WorldRenderer::Impl::Kind WorldRenderer::Impl::KindOf(const Component& c) {
    const std::type_info* type = &typeid(c);
    for (size_t i = 0; i < kinds.size(); ++i) {
        if (kinds[i].first != type) continue;
        const Kind kind = kinds[i].second;
        // The types met most often drift to the front: a frame's thousands of components
        // are mostly a few types.
        if (i > 0) std::swap(kinds[i], kinds[i - 1]);
        return kind;
    }
    Kind kind = Kind::Other;
    if (dynamic_cast<const Tilemap*>(&c)) {
        kind = Kind::Tilemap;
    } else if (dynamic_cast<const Renderer*>(&c)) {
        kind = Kind::Renderer;
    } else if (dynamic_cast<const PointLight*>(&c)) {
        kind = Kind::Light;
    } else if (dynamic_cast<const AmbientLight*>(&c)) {
        kind = Kind::Ambient;
    }
    kinds.emplace_back(type, kind);
    return kind;
}

void WorldRenderer::Impl::Gather(GameObject& object) {
    // Returning here skips the children as well, so one inactive object hides its whole subtree.
    if (!object.activeSelf()) return;
    for (size_t i = 0; i < object.componentCount(); ++i) {
        Component& c = object.GetComponentAt(i);
        if (c.destroyRequested()) continue;
        const Kind kind = KindOf(c);
        switch (kind) {
            case Kind::Tilemap:
            case Kind::Renderer: {
                auto& renderer = static_cast<Renderer&>(c);
                if (!renderer.enabled()) break;
                if (kind == Kind::Tilemap) {
                    tileLayers.Collect(static_cast<Tilemap&>(renderer), view, list);
                } else {
                    renderer.Collect(list);
                }
                // Counts enabled renderers that were asked to collect, including those that added
                // nothing, such as one with a fully transparent colour.
                ++stats.renderers;
                break;
            }
            case Kind::Light: {
                const auto& light = static_cast<const PointLight&>(c);
                lights.push_back({object.transform().drawnPosition().xy(), light.color,
                                  light.intensity, light.innerRadius, light.outerRadius});
                break;
            }
            case Kind::Ambient:
                // With several ambient lights the last one met in the walk decides.
                sceneAmbient = static_cast<const AmbientLight&>(c).color;
                break;
            case Kind::Other:
                break;
        }
    }
    for (size_t i = 0; i < object.childCount(); ++i) Gather(*object.GetChild(i));
}

size_t WorldRenderer::Impl::SortAndProject() {
    auto& items = list.items();
    // Lit items first, then the unlit ones that go over the light map; each by sorting order.
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        // When just one of the two is unlit, a goes first exactly if b is the unlit one.
        if (a.unlit != b.unlit) return b.unlit;
        // std::sort does not keep equal elements in order, so the sequence number settles ties;
        // without it, sprites of one sorting order could swap places between frames.
        return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder
                                                : a.sequence < b.sequence;
    });
    auto& vertices = list.vertices();
    for (const DrawItem& item : items) {
        // These items already hold output pixels; projecting them again would misplace them.
        if (item.inPixels) continue;
        for (uint32_t i = item.firstVertex; i < item.firstVertex + item.vertexCount; ++i) {
            vertices[i].position = view.ToPixel(vertices[i].position);
        }
    }
    // With no unlit items this is the end of the list, so the second round of drawing gets an
    // empty range.
    auto firstUnlit =
        std::find_if(items.begin(), items.end(), [](const DrawItem& item) { return item.unlit; });
    return static_cast<size_t>(firstUnlit - items.begin());
}

void WorldRenderer::Impl::DrawBatches(size_t begin, size_t end) {
    const auto& items = list.items();
    const auto& vertices = list.vertices();
    const auto& indices = list.indices();
    // Neighbours in drawing order that share a texture and blend go out as one call.
    for (size_t first = begin; first < end;) {
        // A layer with its pixels at hand, over an output in memory: laid on by our own loops.
        FrameBuffer frame;
        if (const DrawItem& item = items[first]; item.runs) {
            if (out.MapFrameBuffer(frame)) item.runs->BlendOnto(frame, item.runsLeft, item.runsTop);
            out.Count(item.vertexCount, item.indexCount);
            ++first;
            continue;
        }
        size_t last = first;
        // A layer laid on as runs has neither texture nor layer id, yet is no mesh to join.
        while (last + 1 < end && !items[last + 1].runs &&
               items[last + 1].texture == items[first].texture &&
               items[last + 1].layer == items[first].layer &&
               items[last + 1].blend == items[first].blend) {
            ++last;
        }
        // Untextured meshes over an output in memory are filled item by item from the list
        // itself: no batch to copy them into.
        if (!items[first].layer && !items[first].texture && out.MapFrameBuffer(frame)) {
            size_t vertexCount = 0, indexCount = 0;
            for (size_t i = first; i <= last; ++i) {
                const DrawItem& item = items[i];
                triangles.Fill(frame, {vertices.data() + item.firstVertex, item.vertexCount},
                               {indices.data() + item.firstIndex, item.indexCount}, item.blend);
                vertexCount += item.vertexCount;
                indexCount += item.indexCount;
            }
            out.Count(vertexCount, indexCount);
            first = last + 1;
            continue;
        }
        batchVertices.clear();
        batchIndices.clear();
        for (size_t i = first; i <= last; ++i) {
            const DrawItem& item = items[i];
            int base = static_cast<int>(batchVertices.size());
            batchVertices.insert(batchVertices.end(), vertices.begin() + item.firstVertex,
                                 vertices.begin() + item.firstVertex + item.vertexCount);
            for (uint32_t k = 0; k < item.indexCount; ++k) {
                batchIndices.push_back(base + indices[item.firstIndex + k]);
            }
        }
        const DrawItem& head = items[first];
        const bool opaque = !head.layer && textures.Opaque(head.texture);
        BlendMode blend = head.blend;
        // Opaque texels under opaque vertex colours blend to themselves: copying is the same
        // picture, and the software renderer copies far faster than it blends.
        if (blend == BlendMode::Blend && opaque &&
            std::all_of(batchVertices.begin(), batchVertices.end(),
                        [](const Vertex& v) { return v.color.a >= 1; })) {
            blend = BlendMode::None;
        }
        if (!head.layer && head.texture && out.MapFrameBuffer(frame) &&
            AllRectangles(first, last)) {
            for (size_t i = first; i <= last; ++i) {
                for (uint32_t q = 0; q < items[i].vertexCount; q += 4) {
                    quads.DrawKept(
                        frame, items[i].texture,
                        std::span<const Vertex>(vertices.data() + items[i].firstVertex + q, 4),
                        blend);
                }
            }
            out.Count(batchVertices.size(), batchIndices.size());
        } else {
            // Only now does the backend need the image as a texture of its own.
            Draw(head.layer ? head.layer : textures.Get(head.texture).id, blend);
        }
        first = last + 1;
    }
}

bool WorldRenderer::Impl::AllRectangles(size_t first, size_t last) {
    const auto& items = list.items();
    const auto& vertices = list.vertices();
    const auto& indices = list.indices();
    // An item may hold many quads (a particle system's): each four corners with their six
    // indices in the quad's order.
    for (size_t i = first; i <= last; ++i) {
        const DrawItem& item = items[i];
        // Two quads mean 8 vertices and exactly 12 indices. An item without vertices is turned
        // down too.
        if (item.vertexCount == 0 || item.vertexCount % 4 != 0 ||
            item.indexCount != item.vertexCount / 4 * 6) {
            return false;
        }
        for (uint32_t q = 0; q < item.vertexCount / 4; ++q) {
            const auto quadIndices = indices.begin() + item.firstIndex + 6 * q;
            for (int k = 0; k < 6; ++k) {
                // Indices are relative to the item, so those of its second quad must be the
                // standard six plus 4.
                if (quadIndices[k] != static_cast<int>(4 * q) + kQuadIndices[k]) return false;
            }
            if (!SoftwareQuads::Drawable(
                    std::span<const Vertex>(vertices.data() + item.firstVertex + 4 * q, 4))) {
                return false;
            }
        }
    }
    return true;
}

bool WorldRenderer::Impl::FirstCoversOutput(size_t firstUnlit) {
    if (firstUnlit == 0) return false;
    const DrawItem& item = list.items().front();
    FrameBuffer frame;
    if (item.runs || item.layer || !item.texture || item.texture->empty() ||
        item.vertexCount != 4 ||
        !(item.blend == BlendMode::Blend || item.blend == BlendMode::None) ||
        !AllRectangles(0, 0) || !textures.Opaque(item.texture) || !out.MapFrameBuffer(frame)) {
        return false;
    }
    const std::span<const Vertex> corners(list.vertices().data() + item.firstVertex, 4);
    // Under opaque colours every pixel is copied from the picture (as DrawBatches copies it).
    for (const Vertex& v : corners) {
        if (v.color.a < 1) return false;
    }
    return SoftwareQuads::Covers(corners, frame.width, frame.height);
}

void WorldRenderer::Impl::DrawLetterbox(PixelSize output) {
    const PixelRect& vp = view.viewport;
    float w = static_cast<float>(output.width), h = static_cast<float>(output.height);
    PixelRect bars[2];
    // The bars are either left and right or above and below. In an output 1000 wide with the
    // viewport at 100 and 800 wide, they cover 0 to 100 and 900 to 1000. A viewport that starts at
    // the origin gets none.
    if (vp.x > 0) {
        bars[0] = {0, 0, vp.x, h};
        bars[1] = {vp.x + vp.width, 0, w - vp.x - vp.width, h};
    } else if (vp.y > 0) {
        bars[0] = {0, 0, w, vp.y};
        bars[1] = {0, vp.y + vp.height, w, h - vp.y - vp.height};
    } else {
        return;
    }
    batchVertices.clear();
    batchIndices.clear();
    for (const PixelRect& r : bars) {
        int base = static_cast<int>(batchVertices.size());
        batchVertices.push_back({{r.x, r.y}, camera.letterbox, {}});
        batchVertices.push_back({{r.x + r.width, r.y}, camera.letterbox, {}});
        batchVertices.push_back({{r.x + r.width, r.y + r.height}, camera.letterbox, {}});
        batchVertices.push_back({{r.x, r.y + r.height}, camera.letterbox, {}});
        for (int i : kQuadIndices) batchIndices.push_back(base + i);
    }
    // Untextured, so it can be filled straight into memory, and unblended, so the bars replace
    // whatever world geometry reached beyond the viewport.
    Draw(0, BlendMode::None);
}

void WorldRenderer::Impl::Draw(TextureId texture, BlendMode blend) {
    FrameBuffer frame;
    if (texture == 0 && out.MapFrameBuffer(frame)) {
        triangles.Fill(frame, batchVertices, batchIndices, blend);
        // A direct fill bypasses the wrapper's own drawing call, so it has to be counted here.
        out.Count(batchVertices.size(), batchIndices.size());
    } else {
        out.DrawGeometry(texture, batchVertices, batchIndices, blend);
    }
}

WorldRenderer::WorldRenderer(RenderBackend& backend) : impl_(std::make_unique<Impl>(backend)) {
    // As the draw list: room for a busy frame's batches and lights from the start.
    impl_->batchVertices.reserve(DrawList::kRoomForVertices);
    impl_->batchIndices.reserve(DrawList::kRoomForIndices);
    impl_->lights.reserve(256);
}
WorldRenderer::~WorldRenderer() = default;

Camera& WorldRenderer::camera() {
    return impl_->camera;
}
void WorldRenderer::set_ambient(Color ambient) {
    impl_->ambient = ambient;
}
Color WorldRenderer::ambient() const {
    return impl_->ambient;
}
void WorldRenderer::set_lightMapDivisor(int divisor) {
    // Values outside the range are pulled to its ends: 0 becomes 1 and 9 becomes 4.
    impl_->divisor = std::clamp(divisor, 1, 4);
}
void WorldRenderer::set_lightingEnabled(bool enabled) {
    impl_->lighting = enabled;
}
void WorldRenderer::SetOverlay(Overlay overlay) {
    impl_->overlay = std::move(overlay);
}
const FrameStats& WorldRenderer::lastFrameStats() const {
    // Draw calls, triangles and lights are filled in at the end of Render; an overlay that reads
    // them while drawing finds zeros there.
    return impl_->stats;
}
const View& WorldRenderer::view() const {
    return impl_->view;
}
RenderBackend& WorldRenderer::output() {
    return impl_->out;
}
TextureCache& WorldRenderer::textures() {
    return impl_->textures;
}

void WorldRenderer::Render(Scene& scene) {
    Impl& s = *impl_;
    s.out.ResetCounts();
    s.stats = {};
    s.list.Clear();
    s.lights.clear();
    s.sceneAmbient.reset();

    s.out.BeginFrame();
    PixelSize output = s.out.OutputSize();
    s.view = View::Of(s.camera, output);
    // Gathering may draw a tile layer into its own texture: the output is cleared after.
    for (size_t i = 0; i < scene.rootCount(); ++i) s.Gather(scene.GetRoot(i));
    size_t firstUnlit = s.SortAndProject();
    if (!s.FirstCoversOutput(firstUnlit)) s.out.Clear(s.camera.background);
    s.DrawBatches(0, firstUnlit);
    if (s.lighting)
        s.lightMap.Render(s.view, s.lights, s.sceneAmbient.value_or(s.ambient), s.divisor);
    s.DrawBatches(firstUnlit, s.list.items().size());
    s.DrawLetterbox(output);
    if (s.overlay) s.overlay(s.out, s.view.viewport);
    s.out.EndFrame();
    s.textures.Sweep();
    s.tileLayers.Sweep();
    s.quads.Sweep();

    s.stats.drawCalls = s.out.drawCalls;
    s.stats.triangles = s.out.triangles;
    s.stats.picturesMade = s.out.picturesMade + s.quads.TakeMade();
    s.stats.lights = static_cast<int>(s.lights.size());
}

}  // namespace engine
