#include "engine/ui/canvas.h"

#include <algorithm>
#include <memory>

#include "engine/loop/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphic.h"

namespace engine::ui {
namespace {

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
    engine.AddEndOfFrameListener([token, &engine] { Canvas::RebuildAll(engine.scene()); });
}

}  // namespace

void Canvas::Awake() {
    RebuildEveryFrame();
}

CanvasPlacement Canvas::Fit(const PixelRect& viewport) {
    CanvasPlacement placement;
    placement.scale =
        std::min(viewport.width / kReferenceWidth, viewport.height / kReferenceHeight);
    placement.offset = {viewport.x + (viewport.width - kReferenceWidth * placement.scale) * 0.5f,
                        viewport.y + (viewport.height - kReferenceHeight * placement.scale) * 0.5f};
    return placement;
}

namespace {

// The active canvases into active, in drawing order; all is scratch. Equal orders keep the
// scene's order (an insertion sort: there are a handful, and it needs no buffer).
void CollectActive(const Scene& scene, std::vector<Canvas*>& all, std::vector<Canvas*>& active) {
    all.clear();
    active.clear();
    for (size_t i = 0; i < scene.rootCount(); ++i) scene.GetRoot(i).GetComponentsInChildren(all);
    for (Canvas* canvas : all) {
        if (!canvas->isActiveAndEnabled() || InsideAnotherCanvas(canvas->gameObject())) continue;
        auto at = active.end();
        while (at != active.begin() && (*(at - 1))->sortingOrder() > canvas->sortingOrder()) --at;
        active.insert(at, canvas);
    }
}

}  // namespace

std::vector<Canvas*> Canvas::ActiveCanvases(const Scene& scene) {
    std::vector<Canvas*> all;
    std::vector<Canvas*> active;
    CollectActive(scene, all, active);
    return active;
}

void Canvas::RebuildAll(const Scene& scene) {
    // Every frame: the lists are kept, so a steady frame allocates nothing.
    static std::vector<Canvas*> all;
    static std::vector<Canvas*> active;
    CollectActive(scene, all, active);
    for (Canvas* canvas : active) RebuildUnder(canvas->gameObject());
}

}  // namespace engine::ui
