// A game object: name, tag, layer, active flag, transform, components and child objects.
#pragma once

#include <cstdint>

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace engine {

class GameObject final : public Object {
  public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void set_layer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    // How many times activeSelf has changed: with its parents' counts, tells whether an object
    // was switched off and on again between two looks (physics forgets its contacts then).
    uint32_t activeChanges() const { return activeChanges_; }
    // Kept up to date on every change of activity or parent, so a look is one read.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    // True from Destroy until the end of the frame, when the object is freed.
    bool destroyRequested() const { return pendingDestroy_; }

    GameObject* parent() const { return parent_; }
    // Keeps the local transform; with worldPositionStays the world position is kept instead.
    void SetParent(GameObject* parent, bool worldPositionStays = false);
    size_t childCount() const { return children_.size(); }
    GameObject* GetChild(size_t index) const { return children_[index].get(); }
    // A direct child by name, or a path of names separated by '/'.
    GameObject* FindChild(std::string_view path) const;
    bool IsChildOf(const GameObject& ancestor) const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Component::Cloner cloner = nullptr;
        if constexpr (std::is_copy_constructible_v<T>) cloner = &CloneAs<T>;
        Attach(std::move(component), cloner);
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->pendingDestroy_) return t;
        }
        return nullptr;
    }

    // This object first, then its descendants depth first; inactive ones too.
    template <class T>
    T* GetComponentInChildren() const {
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : children_) {
            if (T* t = child->GetComponentInChildren<T>()) return t;
        }
        return nullptr;
    }

    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out) const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->pendingDestroy_) out.push_back(t);
        }
        for (const auto& child : children_) child->GetComponentsInChildren(out);
    }

    size_t componentCount() const { return components_.size(); }
    Component& GetComponentAt(size_t index) const { return *components_[index]; }

  private:
    friend class Scene;
    friend class Transform;

    template <class T>
    static std::unique_ptr<Component> CloneAs(const Component& original) {
        return std::make_unique<T>(static_cast<const T&>(original));
    }
    void Attach(std::unique_ptr<Component> component, Component::Cloner cloner);
    std::unique_ptr<GameObject> DetachChild(GameObject& child);
    // Makes activeInHierarchy true again for this object and everything under it, from its
    // own flag and its parent's.
    void RefreshActiveInHierarchy();

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    uint32_t activeChanges_ = 0;
    bool pendingDestroy_ = false;
    bool dontDestroyOnLoad_ = false;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_;
};

}  // namespace engine
