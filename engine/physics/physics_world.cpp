#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

// The smaller id takes the high half, so a pair has one key whichever side the sweep meets first:
// 7 and 3 give the same key as 3 and 7.
uint64_t PairKey(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(a) << 32) | b;
}

// After a frame has been drawn the colliders and their objects are rarely in the cache, and
// read one after another each waits for the memory in turn. So the gathering asks ahead for
// the colliders eight places on, and for the objects of those four places on (whose
// colliders have come by then).
constexpr size_t kColliderAhead = 8;
constexpr size_t kObjectAhead = 4;

void Prefetch(const void* at, size_t bytes) {
    const auto* from = static_cast<const char*>(at);
    for (size_t line = 0; line < bytes; line += 64) __builtin_prefetch(from + line);
}

template <class List, class ColliderOf>
void PrefetchAhead(const List& list, size_t i, ColliderOf colliderOf) {
    if (i + kColliderAhead < list.size())
        Prefetch(colliderOf(list[i + kColliderAhead]), sizeof(BoxCollider));
    if (i + kObjectAhead < list.size())
        Prefetch(&colliderOf(list[i + kObjectAhead])->gameObject(), sizeof(GameObject));
}

void DeliverEnter(Collider& self, Collider& other) {
    GameObject& go = self.gameObject();
    // Hooks may add or remove components: walk by index and re-check.
    for (size_t i = 0; i < go.componentCount(); ++i) {
        if (auto* b = go.GetComponentAt(i).AsBehaviour()) b->DeliverTriggerEnter(other);
    }
}

}  // namespace

PhysicsWorld::PhysicsWorld() {
    // Every bit set: all layers meet until SetLayerCollision clears a pair.
    matrix_.fill(0xFFFFFFFFu);
}

// Both rows are written, so the matrix stays symmetric and Step may test one side only. Switching
// off 3 and 5 clears bit 5 of row 3 and bit 3 of row 5.
void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount) return;
    auto set = [&](int row, int col) {
        if (collide) {
            matrix_[row] |= 1u << col;
        } else {
            matrix_[row] &= ~(1u << col);
        }
    };
    set(a, b);
    set(b, a);
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount) return false;
    return (matrix_[a] >> b) & 1u;
}

uint32_t PhysicsWorld::Register(Collider* collider) {
    // Ids rise with each push, which keeps colliders_ sorted for the binary search in Find.
    colliders_.push_back(collider);
    return nextId_++;
}

void PhysicsWorld::Unregister(Collider* collider) {
    std::erase(colliders_, collider);
    if (collider->awake_) {
        std::erase(awake_, collider);
        collider->awake_ = false;
    }
    if (collider->swept_) {
        std::erase_if(live_, [collider](const Entry& e) { return e.collider == collider; });
        collider->swept_ = false;
    }
}

void PhysicsWorld::Wake(Collider* collider) {
    if (collider->awake_) return;
    collider->awake_ = true;
    // Needs the collider's id to be set already. Keeping id order here is what lets queries settle
    // ties by registration.
    auto at = std::lower_bound(awake_.begin(), awake_.end(), collider->id(),
                               [](const Collider* c, uint32_t wanted) { return c->id() < wanted; });
    awake_.insert(at, collider);
}

Collider* PhysicsWorld::Find(uint32_t id) const {
    auto it = std::lower_bound(colliders_.begin(), colliders_.end(), id,
                               [](const Collider* c, uint32_t wanted) { return c->id() < wanted; });
    // The search stops at the first id not below the wanted one, which is a later collider when
    // the wanted one has gone.
    return it != colliders_.end() && (*it)->id() == id ? *it : nullptr;
}

RaycastHit PhysicsWorld::BoxCast(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                 float distance, int layerMask) const {
    ++castCount_;
    RaycastHit hit = NearestBoxHit(origin, size, angle, direction, distance, layerMask);
    if (castObserver) castObserver({origin, size, angle, direction, distance, layerMask, hit});
    return hit;
}

RaycastHit PhysicsWorld::NearestBoxHit(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                       float distance, int layerMask) const {
    RaycastHit best;
    float length = direction.Length();
    // The negated comparison also turns away a NaN distance; a distance of 0 is still cast.
    if (length <= 0 || !(distance >= 0)) return best;
    // Unit length keeps distances in world units: direction (0, -2) with distance 5 looks 5 units
    // along, not 10.
    Vector2 dir = direction / length;
    OrientedBox box{origin, {std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f}, angle};
    float bestDistance = distance;
    for (Collider* c : awake_) {
        // An awake collider may have been disabled or switched off since the last step, so Live is
        // asked each time.
        if (c->isTrigger || !c->Live()) continue;
        if (!((static_cast<uint32_t>(layerMask) >> c->gameObject().layer()) & 1u)) continue;
        // Only the box's centre counts: a collider that just the box's edge overlaps at the start
        // can still be hit.
        if (!queriesStartInColliders && c->ContainsPoint(origin)) continue;
        float d = 0;
        Vector2 n;
        // The best distance so far is the limit for the next sweep: after a hit at 3, a box at 5
        // is not met at all.
        if (!c->Sweep(box, dir, bestDistance, d, n)) continue;
        // Equal distances keep the collider met first in registration order.
        if (!best || d < bestDistance) {
            best.collider = c;
            best.distance = d;
            best.normal = n;
            bestDistance = d;
        }
    }
    if (best) best.point = origin + dir * best.distance;
    return best;
}

// Returns the overlapping collider with the lowest id, not the nearest one.
Collider* PhysicsWorld::OverlapBox(Vector2 center, Vector2 size, float angle, int layerMask) const {
    OrientedBox box{center, {std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f}, angle};
    for (Collider* c : awake_) {
        if (!c->Live()) continue;
        if (!((static_cast<uint32_t>(layerMask) >> c->gameObject().layer()) & 1u)) continue;
        if (c->Overlaps(box)) return c;
    }
    return nullptr;
}

PhysicsWorld::Entry PhysicsWorld::EntryOf(Collider* collider) {
    Entry e{collider};
    e.id = collider->id();
    e.grid = collider->isGrid();
    return e;
}

bool PhysicsWorld::Refill(Entry& e) const {
    Collider* c = e.collider;
    const int layer = c->gameObject().layer();
    const bool known = layer >= 0 && layer < kLayerCount;
    e.meets = known ? matrix_[layer] : 0;
    e.layerBit = known ? 1u << layer : 0;
    e.trigger = c->isTrigger;
    if (e.grid) {
        const auto* cells = static_cast<const TileGridCollider*>(c);
        e.origin = cells->Origin();
        // Swept by its solid cells alone.
        if (!cells->SolidSpan(e.origin, e.bounds)) return false;
    } else {
        const auto* box = static_cast<const BoxCollider*>(c);
        e.placed.Update(box->transform(), box->offset, box->size);
        e.bounds = e.placed.bounds;
    }
    // What is nowhere has no place in the order along x.
    return !std::isnan(e.bounds.min.x);
}

void PhysicsWorld::GatherLive() {
    size_t kept = 0;
    for (size_t i = 0; i < live_.size(); ++i) {
        PrefetchAhead(live_, i, [](const Entry& e) { return e.collider; });
        Entry& e = live_[i];
        if (e.collider->Live() && Refill(e)) {
            if (kept != i) live_[kept] = e;
            ++kept;
        } else {
            e.collider->swept_ = false;
        }
    }
    live_.erase(live_.begin() + static_cast<std::ptrdiff_t>(kept), live_.end());
    size_t awake = 0;
    for (size_t i = 0; i < awake_.size(); ++i) {
        PrefetchAhead(awake_, i, [](const Collider* c) { return c; });
        Collider* c = awake_[i];
        if (!c->gameObject().activeInHierarchy()) {
            c->awake_ = false;
            continue;
        }
        awake_[awake++] = c;
        if (!c->Live()) continue;
        if (!c->swept_) {
            if (Entry e = EntryOf(c); Refill(e)) {
                live_.push_back(e);
                c->swept_ = true;
            }
        }
        // Switched off and on between two steps (a pooled object taken out again at once):
        // what it touched before is not a contact that goes on. Only a collider told of a
        // change up its chain can have a new stamp.
        if (!c->activityTouched_) continue;
        c->activityTouched_ = false;
        if (const uint64_t stamp = c->ActivityStamp(); stamp != c->seenActivity_) {
            c->seenActivity_ = stamp;
            restarted_.push_back(c->id());
        }
    }
    awake_.erase(awake_.begin() + static_cast<std::ptrdiff_t>(awake), awake_.end());
    OrderAlongX(kept);
}

void PhysicsWorld::OrderAlongX(size_t kept) {
    auto before = [](const Entry& a, const Entry& b) { return a.bounds.min.x < b.bounds.min.x; };
    // Last step's entries are almost in order: an insertion sort moves only the few that
    // changed places.
    for (size_t i = 1; i < kept; ++i) {
        if (!before(live_[i], live_[i - 1])) continue;
        const Entry e = live_[i];
        size_t j = i;
        for (; j > 0 && before(e, live_[j - 1]); --j) live_[j] = live_[j - 1];
        live_[j] = e;
    }
    // The new ones (a whole rain's worth on a level's first step) are sorted on their own and
    // merged in from the back, so each costs its place in the batch and not a walk down the
    // whole list.
    if (kept == live_.size()) return;
    incoming_.assign(live_.begin() + static_cast<std::ptrdiff_t>(kept), live_.end());
    std::sort(incoming_.begin(), incoming_.end(), before);
    size_t to = live_.size(), from = kept, left = incoming_.size();
    while (left > 0) {
        if (from > 0 && before(incoming_[left - 1], live_[from - 1])) {
            live_[--to] = live_[--from];
        } else {
            live_[--to] = incoming_[--left];
        }
    }
}

void PhysicsWorld::Step() {
    // Room for every collider and two contacts each, made when colliders come rather than
    // at a new peak of contacts while the world runs.
    if (const size_t room = 2 * colliders_.size(); live_.capacity() < colliders_.size()) {
        for (auto* list : {&pairs_, &previousPairs_, &began_}) list->reserve(room);
        live_.reserve(room);
        incoming_.reserve(room);
        restarted_.reserve(room);
    }
    restarted_.clear();
    GatherLive();
    if (!restarted_.empty()) {
        std::erase_if(previousPairs_, [this](uint64_t key) {
            const auto a = static_cast<uint32_t>(key >> 32), b = static_cast<uint32_t>(key);
            return std::find(restarted_.begin(), restarted_.end(), a) != restarted_.end() ||
                   std::find(restarted_.begin(), restarted_.end(), b) != restarted_.end();
        });
    }
    // Sweep and prune along x.
    pairs_.clear();
    for (size_t i = 0; i < live_.size(); ++i) {
        const Entry& a = live_[i];
        for (size_t j = i + 1; j < live_.size() && live_[j].bounds.min.x < a.bounds.max.x; ++j) {
            const Entry& b = live_[j];
            if (!a.trigger && !b.trigger) continue;
            if (a.grid && b.grid) continue;
            if (!(a.meets & b.layerBit)) continue;
            if (!a.bounds.Overlaps(b.bounds)) continue;
            bool touching;
            if (a.grid || b.grid) {
                const Entry& grid = a.grid ? a : b;
                const Entry& other = a.grid ? b : a;
                touching = static_cast<const TileGridCollider*>(grid.collider)
                               ->OverlapsAt(grid.origin, other.placed.box, other.bounds);
            } else {
                touching = Overlap(a.placed.box, b.placed.box);
            }
            if (touching) pairs_.push_back(PairKey(a.id, b.id));
        }
    }
    std::sort(pairs_.begin(), pairs_.end());
    began_.clear();
    std::set_difference(pairs_.begin(), pairs_.end(), previousPairs_.begin(), previousPairs_.end(),
                        std::back_inserter(began_));
    std::swap(pairs_, previousPairs_);

    if (began_.empty()) return;
    // Find both sides again: a hook may have destroyed a collider met later in the list.
    for (uint64_t key : began_) {
        auto idA = static_cast<uint32_t>(key >> 32), idB = static_cast<uint32_t>(key);
        Collider* a = Find(idA);
        Collider* b = Find(idB);
        if (!a || !b || !a->Live() || !b->Live()) continue;
        DeliverEnter(*a, *b);
        if (b->Live() && a->Live()) DeliverEnter(*b, *a);
    }
}

}  // namespace engine
