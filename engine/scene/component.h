// A component belongs to one game object; behaviours are components with hooks.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/loop/routine.h"
#include "engine/scene/object.h"

namespace engine {

class Behaviour;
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
    // Read on every hook of nearly every behaviour: kept at hand rather than asked of the object.
    Transform& transform() const { return *transform_; }
    Scene& scene() const;
    const std::string& name() const;
    const std::string& tag() const;
    // True from Destroy until the end of the frame.
    bool destroyRequested() const { return pendingDestroy_; }
    // This component as a behaviour, or null: without a dynamic_cast, as the scene asks it of
    // every component of every object switched on or off.
    Behaviour* AsBehaviour();

  protected:
    bool attached() const { return owner_ != nullptr; }
    // When the component joins an object and just before it leaves (destruction): where
    // engine modules (physics, rendering) enter and forget their components.
    virtual void OnAttach() {}
    virtual void OnDetach() {}
    // Whenever the object's tree is switched on or off or moved to another parent, for
    // components that asked with FollowActivity: the physics world keeps its awake colliders
    // so rather than asking every collider every step. Runs before any behaviour's hook.
    virtual void OnActivityChanged() {}
    void FollowActivity() { followsActivity_ = true; }

  private:
    friend class GameObject;
    friend class Scene;
    friend class Behaviour;
    using Cloner = std::unique_ptr<Component> (*)(const Component&);
    void AttachTo(GameObject& owner);

    GameObject* owner_ = nullptr;
    Transform* transform_ = nullptr;  // the owner's
    Cloner cloner_ = nullptr;         // null for components that cannot be copied
    bool pendingDestroy_ = false;
    bool isBehaviour_ = false;
    bool followsActivity_ = false;
};

class Behaviour : public Component {
  public:
    Behaviour() { isBehaviour_ = true; }
    // A copy is of the same type: it lacks the same hooks.
    Behaviour(const Behaviour& o)
        : Component(o),
          enabled_(o.enabled_),
          missingHooks_(o.missingHooks_),
          pausedHooks_(o.pausedHooks_) {
        isBehaviour_ = true;
    }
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
    // The frame's hooks as they stand here do nothing but tell the scene that this behaviour
    // has none of that kind, so that its phase passes it over from then on. An override
    // therefore never calls them.
    virtual void Update() { LacksHook(kUpdateHook); }
    virtual void LateUpdate() { LacksHook(kLateUpdateHook); }
    virtual void FixedUpdate() { LacksHook(kFixedUpdateHook); }
    // A behaviour with nothing to do in its frames for a while (a particle system with no
    // particle alive) leaves the Update phase until it asks to come back; switching it off and
    // on does not bring it back.
    void set_updating(bool updating);
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnDestroy() {}

  private:
    struct Invoke {
        std::string name;
        RoutineHandle handle;
    };
    enum Hook : uint8_t { kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4 };
    void LacksHook(Hook hook);
    void PruneInvokes();

    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    uint8_t missingHooks_ = 0;    // the frame hooks found not overridden
    uint8_t pausedHooks_ = 0;     // those it asked to be left out of for now
    size_t sceneSlot_ = 0;        // where the scene lists it
    std::vector<Invoke> invokes_;
};

inline Behaviour* Component::AsBehaviour() {
    return isBehaviour_ ? static_cast<Behaviour*>(this) : nullptr;
}

}  // namespace engine
