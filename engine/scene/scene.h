// The scene: owns the game objects, calls the behaviours' hooks in the frame's phases and
// carries out destruction at the end of the frame. The scene module as the game sees it:
// objects and references, game objects, transforms, components and behaviours.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace engine {

class Scheduler;

class Scene {
  public:
    explicit Scene(Scheduler& scheduler);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // A template is held inactive out of the scene's roots and takes no hooks; copies do.
    GameObject& CreateTemplate(std::string name);
    // Deep copy of an object tree with its components; the copy is named "<name>(Clone)".
    GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);

    // Carried out at the end of the current frame.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // The root of this object survives Unload.
    void DontDestroyOnLoad(GameObject& object);
    bool SurvivesLoad(const GameObject& object) const;

    // The first active object of that name, roots first, depth first.
    GameObject* Find(std::string_view name) const;
    // The same, inactive objects included (templates excluded).
    GameObject* FindEvenInactive(std::string_view name) const;
    size_t rootCount() const { return roots_.size(); }
    GameObject& GetRoot(size_t index) const { return *roots_[index]; }

    Scheduler& scheduler() const { return scheduler_; }

  private:
    // The frame's phases belong to the engine's loop alone.
    friend class Engine;
    friend class GameObject;
    friend class Behaviour;

    // Frame phases, called by the engine in this order.
    void RunStarts();
    void FixedUpdate();
    void Update();
    void LateUpdate();
    void FlushDestroyed();
    // Destroys at once every object not marked to survive, and the templates.
    void Unload();
    // Destroys at once everything, survivors too, with every destroy hook.
    void DestroyEverything();

    GameObject* Search(std::string_view name, bool inactiveToo) const;
    void Register(Behaviour& behaviour);
    // Takes a behaviour off the list before its memory goes.
    void Forget(Behaviour& behaviour);
    // Brings one behaviour's hooks in line with its object's activity: Awake on first
    // activity, OnEnable/OnDisable as it changes, routines stopped while inactive.
    void Reconcile(Behaviour& behaviour);
    void ReconcileTree(GameObject& root);
    std::unique_ptr<GameObject> CloneTree(const GameObject& original, GameObject* parent);
    void MarkDestroyed(Component& component);
    void DestroyNow(GameObject& object);
    void RunDestroyHooks(GameObject& object);
    void Adopt(std::unique_ptr<GameObject> object, GameObject* parent);
    std::unique_ptr<GameObject> Release(GameObject& object);

    template <class Hook>
    void ForEachLive(uint8_t phase, Hook hook);
    // A behaviour's phase hook turned out to be the empty one: the phase skips it from now on.
    void DropHook(Behaviour& behaviour, uint8_t phase);
    // The hooks it asks to be left out of changed.
    void HooksChanged(Behaviour& behaviour);
    // The phases a behaviour active and enabled takes part in.
    static uint8_t HooksOf(const Behaviour& behaviour) {
        return kAllHooks & ~behaviour.missingHooks_ & ~behaviour.pausedHooks_;
    }

    Scheduler& scheduler_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::unique_ptr<GameObject> templates_;
    std::vector<Behaviour*> behaviours_;
    // Beside each behaviour: a bit for each frame hook it may need to take now, clear once it
    // is certainly not active and enabled or found to lack that hook, so that each phase passes
    // over the many idle ones (pooled drops and splashes) and the hookless ones with one read;
    // and kMayStart while it may still need its Start. Set whenever a behaviour is reconciled
    // active and enabled, the only way it becomes so; cleared by the phases when they find it
    // is not (or has started), and by a hook that finds itself not overridden.
    static constexpr uint8_t kAllHooks =
        Behaviour::kFixedUpdateHook | Behaviour::kUpdateHook | Behaviour::kLateUpdateHook;
    static constexpr uint8_t kMayStart = 8;
    std::vector<uint8_t> mayRun_;
    size_t forgotten_ = 0;  // gaps in the list since it was last closed up
    bool destroyPending_ = false;

    // What ReconcileTree collects, one set per level of nesting (a hook may switch another
    // tree while one is being reconciled), kept between calls so that objects switched on and
    // off every step (pooled drops, splashes) allocate nothing once warm.
    struct ReconcileScratch {
        std::vector<Ref<Behaviour>> affected;
        std::vector<GameObject*> stack;
    };
    std::vector<std::unique_ptr<ReconcileScratch>> reconcileScratch_;
    size_t reconcileDepth_ = 0;
};

}  // namespace engine
