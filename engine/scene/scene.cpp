/*
 * Owns the trees of game objects and runs the life of their behaviours, from Awake to OnDestroy.
 * Each registered behaviour has a slot in behaviours_ and, at the same index, a byte in mayRun_
 * whose bits say which phases should look at it. Reconcile sets those bits when a behaviour
 * becomes active, and the phases clear stale ones as they meet them. Destroy only marks;
 * FlushDestroyed later runs the last hooks, frees the memory and closes the gaps in both lists. It
 * must not run inside a phase, which counts on the lists not shrinking.
 */
#include "engine/scene/scene.h"

#include <algorithm>
#include <cstring>

#include "engine/base/log.h"
#include "engine/loop/scheduler.h"

namespace engine {

Scene::Scene(Scheduler& scheduler) : scheduler_(scheduler) {
    // Templates hang under a hidden inactive object, so they are inactive in the hierarchy and
    // their behaviours never get Awake from Reconcile. It is not in roots_, so searches do not
    // find them.
    templates_ = std::make_unique<GameObject>(*this, "templates");
    templates_->activeSelf_ = false;
    templates_->RefreshActiveInHierarchy();
}

Scene::~Scene() {
    DestroyEverything();
}

void Scene::DestroyEverything() {
    // Destroy hooks may make objects (a host for a delayed call): repeat until none is left.
    for (int round = 0; round < 8 && (!roots_.empty() || templates_->childCount() > 0); ++round) {
        // Unload spares flagged roots, so the flag is cleared for this last pass. The round limit
        // ends the loop even if hooks keep making objects.
        for (auto& root : roots_) root->dontDestroyOnLoad_ = false;
        Unload();
    }
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    Adopt(std::move(object), parent);
    return ref;
}

GameObject& Scene::CreateTemplate(std::string name) {
    return CreateObject(std::move(name), templates_.get());
}

GameObject& Scene::Instantiate(const GameObject& original, GameObject* parent) {
    std::unique_ptr<GameObject> copy = CloneTree(original, nullptr);
    copy->name_ = original.name_ + "(Clone)";
    GameObject& ref = *copy;
    // The copy takes its place in the tree before any hook runs, so Awake already sees the final
    // parent and all the copied children.
    Adopt(std::move(copy), parent);
    ReconcileTree(ref);
    return ref;
}

// Builds the copy depth first without running behaviour hooks; Instantiate does that once the tree
// is complete. Components and children already marked for destruction are left out, and the
// don't-destroy flag is not copied.
std::unique_ptr<GameObject> Scene::CloneTree(const GameObject& original, GameObject* parent) {
    auto copy = std::make_unique<GameObject>(*this, original.name_);
    copy->tag_ = original.tag_;
    copy->layer_ = original.layer_;
    copy->activeSelf_ = original.activeSelf_;
    copy->parent_ = parent;
    copy->RefreshActiveInHierarchy();
    copy->transform_.set_localPosition(original.transform_.localPosition());
    copy->transform_.set_localEulerAngles(original.transform_.localEulerAngles());
    copy->transform_.set_localScale(original.transform_.localScale());
    for (const auto& component : original.components_) {
        if (component->pendingDestroy_) continue;
        if (!component->cloner_) {
            Log::Error("template '" + original.name_ + "' holds a component that cannot be copied");
            continue;
        }
        std::unique_ptr<Component> clone = component->cloner_(*component);
        clone->AttachTo(*copy);
        // A component's copy constructor leaves the cloner null, so it is set here; otherwise a
        // clone could not itself be cloned.
        clone->cloner_ = component->cloner_;
        Component& ref = *clone;
        // The component joins the list before OnAttach, so a lookup on the object from there can
        // find it.
        copy->components_.push_back(std::move(clone));
        ref.OnAttach();
        if (auto* behaviour = ref.AsBehaviour()) Register(*behaviour);
    }
    for (const auto& child : original.children_) {
        if (!child->pendingDestroy_) copy->children_.push_back(CloneTree(*child, copy.get()));
    }
    return copy;
}

void Scene::Adopt(std::unique_ptr<GameObject> object, GameObject* parent) {
    object->parent_ = parent;
    // Works from the parent's state, so parent_ has to be set first.
    object->RefreshActiveInHierarchy();
    object->transform_.ParentChanged();
    if (parent) {
        parent->children_.push_back(std::move(object));
    } else {
        roots_.push_back(std::move(object));
    }
}

// Takes the object out of its owner's list and hands over ownership, without hooks or freeing.
// Gives null for a parentless object that is not among the roots.
std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
    if (object.parent_) return object.parent_->DetachChild(object);
    auto it = std::find_if(roots_.begin(), roots_.end(),
                           [&](const auto& r) { return r.get() == &object; });
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

namespace {

bool ActiveAndEnabled(const Behaviour& b) {
    return b.enabled() && !b.destroyRequested() && b.gameObject().activeInHierarchy();
}

// The first index from i below count whose marks share a bit with mask; count if none. Runs
// of unmarked behaviours (a pool's idle objects lie side by side) go eight at a time.
size_t NextMarked(const std::vector<uint8_t>& marks, size_t i, size_t count, uint8_t mask) {
    // Repeats the mask in all eight bytes: mask 2 gives 0x0202020202020202, so one AND tests eight
    // marks, whatever the byte order.
    const uint64_t wide = mask * 0x0101010101010101ull;
    const uint8_t* at = marks.data();
    while (i + 8 <= count) {
        uint64_t eight;
        std::memcpy(&eight, at + i, sizeof eight);
        // Some mark in this group matches, and the loop below finds which. With the only match at
        // 13 and a count of 20, the first group is skipped and the byte steps go from 8 to 13.
        if (eight & wide) break;
        i += 8;
    }
    while (i < count && !(at[i] & mask)) ++i;
    return i;
}

}  // namespace

void Scene::Register(Behaviour& behaviour) {
    behaviour.sceneSlot_ = behaviours_.size();
    behaviours_.push_back(&behaviour);
    // No bits yet: Reconcile marks the behaviour once it is active and enabled.
    mayRun_.push_back(0);
}

void Scene::Forget(Behaviour& behaviour) {
    const size_t slot = behaviour.sceneSlot_;
    if (slot < behaviours_.size() && behaviours_[slot] == &behaviour) {
        // The slot is emptied, not erased, so other behaviours' slots and the index of a running
        // phase stay right. FlushDestroyed closes the gap. The check above keeps a behaviour that
        // was never listed, whose slot reads 0, from clearing another's entry.
        behaviours_[slot] = nullptr;
        mayRun_[slot] = 0;
        ++forgotten_;
    }
}

// Brings one behaviour in line with its present state, calling whichever of Awake, OnEnable and
// OnDisable is due. It can be called at any change, since the flags keep a hook from running twice
// for the same change.
void Scene::Reconcile(Behaviour& b) {
    bool active = b.gameObject().activeInHierarchy() && !b.pendingDestroy_;
    if (active && !b.awoken_) {
        // Set before the call, so that an Awake that switches its own object or behaviour does not
        // start a second Awake. The enabledCalled_ flag below works the same way.
        b.awoken_ = true;
        b.Awake();
        // Awake may have deactivated or destroyed the object.
        active = b.gameObject().activeInHierarchy() && !b.pendingDestroy_;
    }
    bool wantEnabled = active && b.enabled_;
    if (wantEnabled && !b.enabledCalled_) {
        b.enabledCalled_ = true;
        b.OnEnable();
    } else if (!wantEnabled && b.enabledCalled_) {
        b.enabledCalled_ = false;
        b.OnDisable();
    }
    // Routines end when the object is inactive, not when the behaviour is merely disabled.
    if (!b.gameObject().activeInHierarchy()) scheduler_.StopHost(&b);
    // Asked afresh, as OnEnable may have changed things. Marks are only set here; those of a
    // behaviour switched off stay until a phase meets them.
    if (ActiveAndEnabled(b) && b.sceneSlot_ < behaviours_.size() &&
        behaviours_[b.sceneSlot_] == &b) {
        const uint8_t hooks = HooksOf(b);
        mayRun_[b.sceneSlot_] = b.started_ ? hooks : hooks | kMayStart;
    }
}

void Scene::ReconcileTree(GameObject& root) {
    // A hook may switch another tree and come back in here, so each depth has its own lists. They
    // sit behind pointers, so the outer call's reference holds when the vector grows.
    if (reconcileDepth_ == reconcileScratch_.size()) {
        reconcileScratch_.push_back(std::make_unique<ReconcileScratch>());
    }
    ReconcileScratch& scratch = *reconcileScratch_[reconcileDepth_];
    // Collected first: hooks may change the tree while they run.
    std::vector<Ref<Behaviour>>& affected = scratch.affected;
    std::vector<GameObject*>& stack = scratch.stack;
    affected.clear();
    stack.clear();
    stack.push_back(&root);
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        for (auto& c : o->components_) {
            if (auto* b = c->AsBehaviour()) {
                affected.emplace_back(b);
            } else if (c->followsActivity_) {
                c->OnActivityChanged();
            }
        }
        // Pushed last to first, so the first child is popped first and parents come before their
        // children.
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) {
            stack.push_back(it->get());
        }
    }
    ++reconcileDepth_;
    for (auto& ref : affected) {
        // The reference reads null if an earlier hook in this loop led to the behaviour being
        // freed.
        if (Behaviour* b = ref.get()) Reconcile(*b);
    }
    --reconcileDepth_;
    affected.clear();  // lets go of the references until the next call
}

// Marks the object and everything under it. Its behaviours stop taking frame hooks and its
// routines end at once, but the memory stays valid until FlushDestroyed.
void Scene::Destroy(GameObject& object) {
    if (object.pendingDestroy_) return;
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->pendingDestroy_ = true;
        for (auto& c : o->components_) MarkDestroyed(*c);
        for (auto& child : o->children_) stack.push_back(child.get());
    }
    destroyPending_ = true;
}

void Scene::Destroy(Component& component) {
    MarkDestroyed(component);
    destroyPending_ = true;
}

void Scene::MarkDestroyed(Component& component) {
    component.pendingDestroy_ = true;
    // Like its frame hooks, a doomed behaviour's routines end now, not at the frame's end.
    if (auto* b = component.AsBehaviour()) scheduler_.StopHost(b);
}

void Scene::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->parent_) root = root->parent_;
    // The flag goes on the root because Unload decides root by root: flagging a child keeps its
    // whole tree.
    root->dontDestroyOnLoad_ = true;
}

bool Scene::SurvivesLoad(const GameObject& object) const {
    const GameObject* root = &object;
    while (root->parent_) root = root->parent_;
    return root->dontDestroyOnLoad_;
}

GameObject* Scene::Find(std::string_view name) const {
    return Search(name, false);
}

GameObject* Scene::FindEvenInactive(std::string_view name) const {
    return Search(name, true);
}

GameObject* Scene::Search(std::string_view name, bool inactiveToo) const {
    std::vector<GameObject*> stack;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // Checking the object's own flag is enough, since a switched-off parent is dropped here
        // before its children are pushed.
        if (!o->activeSelf_ && !inactiveToo) continue;  // nor anything under it
        if (o->name_ == name) return o;
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) {
            stack.push_back(it->get());
        }
    }
    return nullptr;
}

void Scene::DropHook(Behaviour& behaviour, uint8_t phase) {
    const size_t slot = behaviour.sceneSlot_;
    if (slot < behaviours_.size() && behaviours_[slot] == &behaviour) mayRun_[slot] &= ~phase;
}

void Scene::HooksChanged(Behaviour& b) {
    const size_t slot = b.sceneSlot_;
    if (slot >= behaviours_.size() || behaviours_[slot] != &b) return;
    // Only a behaviour active and enabled is marked; the others are when they become so.
    const uint8_t starting = mayRun_[slot] & kMayStart;
    if (ActiveAndEnabled(b)) mayRun_[slot] = HooksOf(b) | starting;
}

template <class Hook>
void Scene::ForEachLive(uint8_t phase, Hook hook) {
    // Behaviours added during the phase wait for the next frame; an index survives growth.
    const size_t count = behaviours_.size();
    // Marks are read again at each step, so a change made by one hook counts for behaviours later
    // in the same phase.
    for (size_t i = NextMarked(mayRun_, 0, count, phase); i < count;
         i = NextMarked(mayRun_, i + 1, count, phase)) {
        Behaviour* b = behaviours_[i];
        if (!b || !ActiveAndEnabled(*b)) {
            // Clears the pending Start bit as well; Reconcile sets it again when the behaviour
            // comes back.
            mayRun_[i] = 0;
            continue;
        }
        // One that has not started is passed over but keeps its mark, so RunStarts has to come
        // first for it to join the phase.
        if (b->started_) hook(*b);
    }
}

void Scene::RunStarts() {
    const size_t count = behaviours_.size();
    for (size_t i = NextMarked(mayRun_, 0, count, kMayStart); i < count;
         i = NextMarked(mayRun_, i + 1, count, kMayStart)) {
        Behaviour* b = behaviours_[i];
        if (!b || !ActiveAndEnabled(*b)) {
            mayRun_[i] = 0;
            continue;
        }
        if (b->started_) {
            mayRun_[i] &= ~kMayStart;
        } else if (b->awoken_) {
            // Set before Start runs, so a Reconcile caused by Start does not mark the behaviour
            // for a second one.
            b->started_ = true;
            mayRun_[i] &= ~kMayStart;
            b->Start();
        }
    }
}

void Scene::FixedUpdate() {
    ForEachLive(Behaviour::kFixedUpdateHook, [](Behaviour& b) { b.FixedUpdate(); });
}
void Scene::Update() {
    ForEachLive(Behaviour::kUpdateHook, [](Behaviour& b) { b.Update(); });
}
void Scene::LateUpdate() {
    ForEachLive(Behaviour::kLateUpdateHook, [](Behaviour& b) { b.LateUpdate(); });
}

void Scene::RunDestroyHooks(GameObject& object) {
    for (auto& c : object.components_) {
        auto* b = c->AsBehaviour();
        if (!b) continue;
        if (b->enabledCalled_) {
            b->enabledCalled_ = false;
            b->OnDisable();
        }
        // Comes after OnDisable, so a routine started there is stopped too.
        scheduler_.StopHost(b);
        // A behaviour that never had Awake gets no OnDestroy, as with those of templates.
        if (b->awoken_) b->OnDestroy();
    }
    // By index with the size read each time, since a destroy hook may add children and move the
    // vector's storage.
    for (size_t i = 0; i < object.children_.size(); ++i) RunDestroyHooks(*object.children_[i]);
}

void Scene::DestroyNow(GameObject& object) {
    object.pendingDestroy_ = true;
    // The hooks run while the object is still in its tree, so they can reach its parent and
    // children. Only then is it taken out and freed.
    RunDestroyHooks(object);
    std::unique_ptr<GameObject> owned = Release(object);
    // Forget the behaviours before their memory goes.
    std::vector<const GameObject*> stack{owned.get()};
    while (!stack.empty()) {
        const GameObject* o = stack.back();
        stack.pop_back();
        for (auto& c : o->components_) {
            c->OnDetach();
            if (auto* b = c->AsBehaviour()) Forget(*b);
        }
        for (auto& child : o->children_) stack.push_back(child.get());
    }
    owned.reset();
}

void Scene::FlushDestroyed() {
    // Destroy hooks may destroy more; repeat until nothing is pending.
    while (destroyPending_) {
        // Cleared before any hook runs, so a Destroy called from one sets it again and brings
        // another round.
        destroyPending_ = false;
        std::vector<Ref<GameObject>> objects;
        std::vector<Ref<Component>> components;
        std::vector<GameObject*> stack;
        for (auto& r : roots_) stack.push_back(r.get());
        stack.push_back(templates_.get());
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            if (o->pendingDestroy_) {
                objects.emplace_back(o);
                // Only the topmost doomed object is listed, as DestroyNow takes care of everything
                // under it.
                continue;  // its children go with it
            }
            for (auto& c : o->components_) {
                if (c->pendingDestroy_) components.emplace_back(c.get());
            }
            for (auto& child : o->children_) stack.push_back(child.get());
        }
        for (auto& ref : objects) {
            // An earlier object's hooks may already have freed this one, which then reads null.
            if (GameObject* o = ref.get()) DestroyNow(*o);
        }
        for (auto& ref : components) {
            Component* c = ref.get();
            if (!c) continue;
            GameObject& owner = c->gameObject();
            if (auto* b = c->AsBehaviour()) {
                if (b->enabledCalled_) {
                    b->enabledCalled_ = false;
                    b->OnDisable();
                }
                scheduler_.StopHost(b);
                if (b->awoken_) b->OnDestroy();
                Forget(*b);
            }
            c->OnDetach();
            // Frees the component, so its hooks, Forget and OnDetach all have to come before.
            std::erase_if(owner.components_, [c](const auto& p) { return p.get() == c; });
        }
    }
    if (forgotten_ == 0) return;
    forgotten_ = 0;
    // Closes the gaps, keeping the order.
    size_t kept = 0;
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (!b) continue;
        // Each behaviour moves together with its mark and learns its new slot. From A, empty, C,
        // the last goes from slot 2 to 1 and kept ends at 2.
        b->sceneSlot_ = kept;
        behaviours_[kept] = b;
        mayRun_[kept] = mayRun_[i];
        ++kept;
    }
    behaviours_.resize(kept);
    mayRun_.resize(kept);
}

// Destroys every root not flagged to stay, and all templates. The flush at the end means they are
// freed before this returns, not at the frame's end.
void Scene::Unload() {
    std::vector<Ref<GameObject>> doomed;
    for (auto& r : roots_) {
        if (!r->dontDestroyOnLoad_) doomed.emplace_back(r.get());
    }
    for (auto& ref : doomed) {
        if (GameObject* o = ref.get()) Destroy(*o);
    }
    for (size_t i = 0; i < templates_->children_.size(); ++i) Destroy(*templates_->children_[i]);
    FlushDestroyed();
}

}  // namespace engine
