#include "engine/ui/canvas.h"

#include <algorithm>
#include <memory>

#include "engine/loop/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphic.h"

namespace engine::ui {
namespace {

// Every canvas active and enabled now, in any scene, in the order they were enabled.
std::vector<Canvas*>& EnabledCanvases() {
    static auto* canvases = new std::vector<Canvas*>;
    return *canvases;
}

// Where an object comes in the scene's depth-first order: its child index at each level from
// its root's index down; the depth, or 0 when it is deeper than the path holds.
constexpr size_t kMaxDepth = 64;
size_t ScenePath(const GameObject& object, const Scene& scene, size_t (&path)[kMaxDepth]) {
    size_t depth = 0;
    const GameObject* at = &object;
    for (; at->parent(); at = at->parent()) {
        if (depth == kMaxDepth - 1) return 0;
        const GameObject* parent = at->parent();
        size_t i = 0;
        while (i < parent->childCount() && parent->GetChild(i) != at) ++i;
        path[depth++] = i;
    }
    size_t root = 0;
    while (root < scene.rootCount() && &scene.GetRoot(root) != at) ++root;
    path[depth++] = root;
    std::reverse(path, path + depth);
    return depth;
}

size_t ComponentIndex(const Canvas& canvas) {
    const GameObject& object = canvas.gameObject();
    size_t i = 0;
    while (i < object.componentCount() && &object.GetComponentAt(i) != &canvas) ++i;
    return i;
}

// Scene order: an object's own canvases before its children's, children in order.
bool BeforeInScene(const Canvas& a, const Canvas& b, const Scene& scene) {
    if (&a.gameObject() == &b.gameObject()) return ComponentIndex(a) < ComponentIndex(b);
    size_t pa[kMaxDepth], pb[kMaxDepth];
    size_t da = ScenePath(a.gameObject(), scene, pa), db = ScenePath(b.gameObject(), scene, pb);
    return std::lexicographical_compare(pa, pa + da, pb, pb + db);
}

bool InsideAnotherCanvas(const GameObject& object) {
    for (const GameObject* o = object.parent(); o; o = o->parent()) {
        if (o->GetComponent<Canvas>()) return true;
    }
    return false;
}

void RebuildUnder(GameObject& object) {
    if (!object.activeSelf()) return;
    if (auto* graphic = object.GetComponent<Graphic>(); graphic && graphic->enabled()) {
        if (graphic->NeedsRebuild()) graphic->Rebuild();
    }
    for (size_t i = 0; i < object.childCount(); ++i) RebuildUnder(*object.GetChild(i));
}

// One end-of-frame rebuild per engine. The listener owns the token, so when the engine and
// its listeners go, the next engine's first canvas registers again.
void RebuildEveryFrame() {
    static std::weak_ptr<char> registered;
    if (!registered.expired() || !Engine::HasCurrent()) return;
    auto token = std::make_shared<char>(0);
    registered = token;
    Engine& engine = Engine::Current();
    // The list of canvases is kept between frames, so a steady frame allocates nothing.
    auto canvases = std::make_shared<std::vector<Canvas*>>();
    engine.AddEndOfFrameListener([token, canvases, &engine] {
        if (Graphic::AnyMayNeedRebuild()) Canvas::RebuildAll(engine.scene(), *canvases);
    });
}

}  // namespace

Canvas::~Canvas() {
    std::erase(EnabledCanvases(), this);
}

void Canvas::Awake() {
    RebuildEveryFrame();
}

void Canvas::OnEnable() {
    EnabledCanvases().push_back(this);
}

void Canvas::OnDisable() {
    std::erase(EnabledCanvases(), this);
}

CanvasPlacement Canvas::Fit(const PixelRect& viewport) {
    CanvasPlacement placement;
    placement.scale =
        std::min(viewport.width / kReferenceWidth, viewport.height / kReferenceHeight);
    placement.offset = {viewport.x + (viewport.width - kReferenceWidth * placement.scale) * 0.5f,
                        viewport.y + (viewport.height - kReferenceHeight * placement.scale) * 0.5f};
    return placement;
}

std::vector<Canvas*> Canvas::ActiveCanvases(const Scene& scene) {
    std::vector<Canvas*> active;
    ActiveCanvases(scene, active);
    return active;
}

void Canvas::ActiveCanvases(const Scene& scene, std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* canvas : EnabledCanvases()) {
        if (&canvas->gameObject().scene() != &scene || canvas->destroyRequested() ||
            !canvas->isActiveAndEnabled() || InsideAnotherCanvas(canvas->gameObject())) {
            continue;
        }
        out.push_back(canvas);
    }
    // By sorting order, then scene order; an insertion sort, since std::sort's fallbacks and
    // std::stable_sort may take the heap and there are only ever a few canvases.
    auto before = [&](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
        return BeforeInScene(*a, *b, scene);
    };
    for (size_t i = 1; i < out.size(); ++i) {
        Canvas* canvas = out[i];
        size_t j = i;
        for (; j > 0 && before(canvas, out[j - 1]); --j) out[j] = out[j - 1];
        out[j] = canvas;
    }
}

void Canvas::RebuildAll(const Scene& scene) {
    std::vector<Canvas*> scratch;
    RebuildAll(scene, scratch);
}

void Canvas::RebuildAll(const Scene& scene, std::vector<Canvas*>& scratch) {
    ActiveCanvases(scene, scratch);
    // Nothing shown needs it: the walk would find nothing to do.
    if (!Graphic::AnyMayNeedRebuild()) return;
    for (Canvas* canvas : scratch) RebuildUnder(canvas->gameObject());
    Graphic::KeepOnlyThoseStillNeedingRebuild();
}

}  // namespace engine::ui
