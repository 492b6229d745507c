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
    // The list of canvases is kept between frames, so a steady frame allocates nothing.
    auto canvases = std::make_shared<std::vector<Canvas*>>();
    engine.AddEndOfFrameListener(
        [token, canvases, &engine] { Canvas::RebuildAll(engine.scene(), *canvases); });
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

std::vector<Canvas*> Canvas::ActiveCanvases(const Scene& scene) {
    std::vector<Canvas*> active;
    ActiveCanvases(scene, active);
    return active;
}

void Canvas::ActiveCanvases(const Scene& scene, std::vector<Canvas*>& out) {
    out.clear();
    for (size_t i = 0; i < scene.rootCount(); ++i) scene.GetRoot(i).GetComponentsInChildren(out);
    std::erase_if(out, [](Canvas* canvas) {
        return !canvas->isActiveAndEnabled() || InsideAnotherCanvas(canvas->gameObject());
    });
    // Stable by sorting order; an insertion sort, since std::stable_sort takes a buffer from
    // the heap and there are only ever a few canvases.
    for (size_t i = 1; i < out.size(); ++i) {
        Canvas* canvas = out[i];
        size_t j = i;
        for (; j > 0 && out[j - 1]->sortingOrder() > canvas->sortingOrder(); --j) {
            out[j] = out[j - 1];
        }
        out[j] = canvas;
    }
}

void Canvas::RebuildAll(const Scene& scene) {
    std::vector<Canvas*> scratch;
    RebuildAll(scene, scratch);
}

void Canvas::RebuildAll(const Scene& scene, std::vector<Canvas*>& scratch) {
    ActiveCanvases(scene, scratch);
    for (Canvas* canvas : scratch) RebuildUnder(canvas->gameObject());
}

}  // namespace engine::ui
