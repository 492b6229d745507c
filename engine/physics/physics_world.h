// The 2D physics world: layers and their collision matrix, box casts, and trigger contacts
// reported once when a pair begins to overlap. Nothing here moves bodies: the game's
// controllers move themselves and ask the world with casts.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/vector.h"
#include "engine/physics/shapes.h"

namespace engine {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    float distance = 0;
    Vector2 point;   // the cast box's centre at the contact
    Vector2 normal;  // of the surface that was met
    explicit operator bool() const { return collider != nullptr; }
};

// One box cast as it was asked and what it met: what a development view draws.
struct CastRecord {
    Vector2 origin;
    Vector2 size;
    float angle = 0;
    Vector2 direction;
    float distance = 0;
    int layerMask = 0;
    RaycastHit hit;
};

class PhysicsWorld {
  public:
    static constexpr int kLayerCount = 32;
    static constexpr int kAllLayers = -1;

    PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Off: casts pass over colliders that contain their start point.
    bool queriesStartInColliders = true;

    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool LayersCollide(int layerA, int layerB) const;

    // The first solid (non-trigger) collider on layerMask that a box meets moving from origin
    // along direction, within distance. Angle in degrees.
    RaycastHit BoxCast(Vector2 origin, Vector2 size, float angle, Vector2 direction, float distance,
                       int layerMask) const;
    // Told of every box cast with its result; empty unless a development view listens.
    std::function<void(const CastRecord&)> castObserver;
    // Any live collider on layerMask, solid or trigger, overlapping the box.
    Collider* OverlapBox(Vector2 center, Vector2 size, float angle, int layerMask) const;

    // One physics step's contacts: trigger hooks for every pair that began to overlap.
    void Step();

    // How many casts ran since the world began (benchmarks and tests of cast budgets).
    uint64_t castCount() const { return castCount_; }

  private:
    friend class Collider;
    RaycastHit NearestBoxHit(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                             float distance, int layerMask) const;
    uint32_t Register(Collider* collider);
    void Unregister(Collider* collider);
    // Its object is active now: onto awake_, if not there yet.
    void Wake(Collider* collider);

    // What the sweep asks of each live collider, read once per step: no hook runs during it.
    // A box's place is worked out here, beside the other entries, rather than read from the
    // collider: the step then reads little of each collider but its flags.
    struct Entry {
        Collider* collider;
        Aabb bounds;
        PlacedBox placed;  // a box collider's box; unused for a grid
        Vector2 origin;    // a grid's lower-left corner
        uint32_t id = 0;
        uint32_t meets = 0;  // the layers its layer collides with
        uint32_t layerBit = 0;
        bool trigger = false;
        bool grid = false;
    };
    static Entry EntryOf(Collider* collider);
    // Brings an entry up to date with its collider; false when it can meet nothing (a box at
    // no place, a grid with no solid cell).
    bool Refill(Entry& entry) const;
    // Last step's entries still live, brought up to date, and the newly live ones after them;
    // then all in order along x again.
    void GatherLive();
    // live_ in order along x, its first kept entries last step's (in order then).
    void OrderAlongX(size_t kept);
    // The registered collider with this id, if it still is; colliders_ is in id order.
    Collider* Find(uint32_t id) const;

    std::vector<Collider*> colliders_;
    // The colliders whose object was active when last looked at, in id order: all that the
    // step and the casts need to ask. One switched off leaves at the next step.
    std::vector<Collider*> awake_;
    std::array<uint32_t, kLayerCount> matrix_{};
    uint32_t nextId_ = 1;
    mutable uint64_t castCount_ = 0;
    // Kept between steps so a steady step allocates nothing; live_ also keeps its order along
    // x, which a step changes little.
    std::vector<Entry> live_;
    std::vector<Entry> incoming_;  // the newly live, sorted before they are merged in
    std::vector<uint64_t> pairs_;
    std::vector<uint64_t> previousPairs_;
    std::vector<uint64_t> began_;
    // Colliders switched off and on again since the last step: their old contacts are over.
    std::vector<uint32_t> restarted_;
};

}  // namespace engine
