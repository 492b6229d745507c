// A component belongs to one game object; behaviours are components with hooks.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/loop/routine.h"
#include "engine/scene/object.h"

namespace engine {

class Collider;
class GameObject;
class Scene;
class Transform;

class Component : public Object {
  public:
    Component() = default;
    // A template's copy starts detached; the copy is attached to the cloned object.
    Component(const Component&) : Object() {}
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;
    const std::string& name() const;
    const std::string& tag() const;
    // True from Destroy until the end of the frame.
    bool destroyRequested() const { return pendingDestroy_; }

  protected:
    // When the component joins an object and just before it leaves (destruction): where
    // engine modules (physics, rendering) enter and forget their components.
    virtual void OnAttach() {}
    virtual void OnDetach() {}

  private:
    friend class GameObject;
    friend class Scene;
    using Cloner = std::unique_ptr<Component> (*)(const Component&);
    GameObject* owner_ = nullptr;
    Cloner cloner_ = nullptr;  // null for components that cannot be copied
    bool pendingDestroy_ = false;
};

class Behaviour : public Component {
  public:
    Behaviour() = default;
    Behaviour(const Behaviour& o) : Component(o), enabled_(o.enabled_) {}
    ~Behaviour() override = default;

    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Routines hosted here stop when the object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRunning(RoutineHandle handle) const;

    // A named repeating call: after firstDelay seconds, then every rate seconds of game time.
    void InvokeRepeating(std::string name, std::function<void()> call, float firstDelay,
                         float rate);
    void CancelInvoke(std::string_view name);
    bool IsInvoking(std::string_view name) const;

    // For the physics module: delivers a trigger contact if this behaviour takes hooks now.
    void DeliverTriggerEnter(Collider& other);

  protected:
    friend class Scene;
    friend class GameObject;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnDestroy() {}

  private:
    struct Invoke {
        std::string name;
        RoutineHandle handle;
    };
    void PruneInvokes();

    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    size_t sceneSlot_ = 0;        // where the scene lists it
    std::vector<Invoke> invokes_;
};

}  // namespace engine
