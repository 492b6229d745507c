/*
 * Builds UI meshes lazily: a change only marks a graphic dirty, and the mesh is made again when
 * mesh() reads it or Rebuild() is called. Two process-wide lists back this up, one of the graphics
 * switched on and one of those among them that may need a rebuild. AnyMayNeedRebuild() tells
 * whether a walk is worth making, and KeepOnlyThoseStillNeedingRebuild() prunes the second list
 * after it.
 */
#include "engine/ui/graphic.h"

#include <algorithm>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/ui/detail/font_library.h"
#include "engine/ui/mesh_modifier.h"

namespace engine::ui {
namespace {

// Every graphic active and enabled now, in any scene; and those of them that may need a
// rebuild. Kept for the life of the process, like the glyph atlas.
std::vector<Graphic*>& Shown() {
    static auto* graphics = new std::vector<Graphic*>;
    return *graphics;
}
std::vector<Graphic*>& Listed() {
    static auto* graphics = new std::vector<Graphic*>;
    return *graphics;
}
// The atlas's generation the shown texts were last checked against.
uint64_t checkedGeneration = 0;

}  // namespace

Graphic::~Graphic() {
    Hide();
}

void Graphic::OnEnable() {
    if (!shown_) {
        shown_ = true;
        shownSlot_ = Shown().size();
        Shown().push_back(this);
    }
    SetVerticesDirty();
}

void Graphic::OnDisable() {
    Hide();
}

// Runs from both OnDisable and the destructor, so each half checks its own flag and a second call
// does nothing. Afterwards neither list holds a pointer to this graphic.
void Graphic::Hide() {
    if (listed_) {
        listed_ = false;
        std::erase(Listed(), this);
    }
    if (!shown_) return;
    shown_ = false;
    // The last one takes the slot.
    std::vector<Graphic*>& shown = Shown();
    Graphic* last = shown.back();
    // With A B C shown and A leaving, C is written to slot 0, its shownSlot_ becomes 0 and the
    // tail is dropped, with no search. A graphic that is itself the last is written over itself
    // and popped.
    shown[shownSlot_] = last;
    last->shownSlot_ = shownSlot_;
    shown.pop_back();
}

void Graphic::SetVerticesDirty() {
    dirty_ = true;
    List();
}

void Graphic::List() {
    // The flag keeps a graphic from being listed twice. A hidden one only stays dirty; OnEnable
    // lists it later.
    if (listed_ || !shown_) return;
    listed_ = true;
    Listed().push_back(this);
}

bool Graphic::AnyMayNeedRebuild() {
    const uint64_t generation = FontLibrary::Instance().atlasGeneration();
    // A new atlas generation makes texts stale without any SetVerticesDirty() call, so each shown
    // graphic is asked, once per generation.
    if (generation != checkedGeneration) {
        checkedGeneration = generation;
        for (Graphic* g : Shown()) {
            if (g->NeedsRebuild()) g->List();
        }
    }
    return !Listed().empty();
}

void Graphic::KeepOnlyThoseStillNeedingRebuild() {
    std::erase_if(Listed(), [](Graphic* g) {
        // The flag must change together with the list: a graphic dropped with listed_ still true
        // would not be listed again by List().
        g->listed_ = g->NeedsRebuild();
        return !g->listed_;
    });
}

void Graphic::set_color(Color color) {
    if (color == color_) return;
    color_ = color;
    SetVerticesDirty();
}

void Graphic::Rebuild() {
    // Cleared before populating, so a SetVerticesDirty() made while the mesh is being built still
    // counts for the next read.
    dirty_ = false;
    mesh_.Clear();
    PopulateMesh(mesh_);
    GameObject& object = gameObject();
    for (size_t i = 0; i < object.componentCount(); ++i) {
        auto* modifier = dynamic_cast<MeshModifier*>(&object.GetComponentAt(i));
        if (modifier && !modifier->destroyRequested() && modifier->isActiveAndEnabled()) {
            modifier->ModifyMesh(mesh_);
        }
    }
}

const MeshBuilder& Graphic::mesh() {
    if (NeedsRebuild()) Rebuild();
    return mesh_;
}

Graphic* MeshModifier::graphic() const {
    return gameObject().GetComponent<Graphic>();
}

void MeshModifier::OnEnable() {
    if (Graphic* g = graphic()) g->SetVerticesDirty();
}

void MeshModifier::OnDisable() {
    if (Graphic* g = graphic()) g->SetVerticesDirty();
}

}  // namespace engine::ui
