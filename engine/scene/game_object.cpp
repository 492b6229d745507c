/*
 * Keeps the tree of game objects, in which each node caches whether it and all its ancestors are
 * switched on. Switching and reparenting first bring links and cached flags up to date through the
 * subtree, and only then let the scene run behaviour hooks through ReconcileTree. Components come
 * in through Attach, which also registers behaviours with the scene.
 */
#include "engine/scene/game_object.h"

#include <algorithm>

#include "engine/scene/scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::RefreshActiveInHierarchy() {
    const bool active = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    // Stored before the loop, as each child's refresh reads it back through parent_.
    activeInHierarchy_ = active;
    for (const auto& child : children_) {
        // A child already in line has its whole subtree in line.
        if (child->activeInHierarchy_ != (active && child->activeSelf_)) {
            child->RefreshActiveInHierarchy();
        }
    }
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    ++activeChanges_;
    RefreshActiveInHierarchy();
    scene_->ReconcileTree(*this);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    // Refuses a move under itself or a descendant, which would close the tree into a cycle.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
    Vector3 world = transform_.position();
    scene_->Adopt(scene_->Release(*this), parent);
    if (worldPositionStays) transform_.set_position(world);
    // Hooks run once, in the final place: a move between two active parents gives neither
    // OnDisable nor OnEnable.
    scene_->ReconcileTree(*this);
}

GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& child : at->children_) {
            if (child->name_ == part) {
                next = child.get();
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
        // "arm/hand" first matches "arm" and leaves "hand", then leaves nothing and ends the loop;
        // an empty path never enters it and gives null.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at == this ? nullptr : const_cast<GameObject*>(at);
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* o = parent_; o; o = o->parent_) {
        if (o == &ancestor) return true;
    }
    return false;
}

void GameObject::Attach(std::unique_ptr<Component> component, Component::Cloner cloner) {
    component->AttachTo(*this);
    component->cloner_ = cloner;
    Component& ref = *component;
    components_.push_back(std::move(component));
    ref.OnAttach();
    if (auto* behaviour = ref.AsBehaviour()) {
        // Registered first, since Reconcile marks the slot that Register assigns. On an active
        // object Awake runs before AddComponent returns.
        scene_->Register(*behaviour);
        scene_->Reconcile(*behaviour);
    }
}

std::unique_ptr<GameObject> GameObject::DetachChild(GameObject& child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](const auto& c) { return c.get() == &child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    owned->RefreshActiveInHierarchy();
    return owned;
}

}  // namespace engine
