#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/engine.h"
#include "engine/scene/game_object.h"

namespace engine {

Collider::~Collider() {
    if (world_) world_->Unregister(this);
}

void Collider::OnAttach() {
    world_ = &Engine::Current().physics();
    id_ = world_->Register(this);
}

void Collider::OnDetach() {
    if (world_) world_->Unregister(this);
    world_ = nullptr;
}

uint64_t Collider::ActivityStamp() const {
    uint64_t stamp = 0;
    for (const GameObject* o = &gameObject(); o; o = o->parent()) stamp += o->activeChanges();
    return stamp;
}

bool Collider::Live() const {
    return enabled && !destroyRequested() && gameObject().activeInHierarchy();
}

OrientedBox BoxCollider::WorldBox() const {
    const Transform& t = transform();
    Vector3 scale = t.lossyScale();
    Vector3 center = t.TransformPoint({offset.x, offset.y, 0});
    return {{center.x, center.y},
            {std::fabs(size.x * scale.x) * 0.5f, std::fabs(size.y * scale.y) * 0.5f},
            t.eulerAngles().z};
}

void TileGridCollider::Resize(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    solid_.assign(static_cast<size_t>(width_) * height_, 0);
}

void TileGridCollider::SetSolid(int x, int y, bool solid) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    solid_[static_cast<size_t>(y) * width_ + x] = solid ? 1 : 0;
}

bool TileGridCollider::IsSolid(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
    return solid_[static_cast<size_t>(y) * width_ + x] != 0;
}

Vector2 TileGridCollider::Origin() const {
    Vector3 p = transform().position();
    return {p.x + offset.x, p.y + offset.y};
}

Aabb TileGridCollider::WorldBounds() const {
    Vector2 o = Origin();
    return {o, o + Vector2(static_cast<float>(width_), static_cast<float>(height_))};
}

bool TileGridCollider::CellRange(const Aabb& box, int& x0, int& y0, int& x1, int& y1) const {
    Vector2 o = Origin();
    x0 = std::max(0, static_cast<int>(std::floor(box.min.x - o.x)));
    y0 = std::max(0, static_cast<int>(std::floor(box.min.y - o.y)));
    x1 = std::min(width_ - 1, static_cast<int>(std::floor(box.max.x - o.x)));
    y1 = std::min(height_ - 1, static_cast<int>(std::floor(box.max.y - o.y)));
    return x0 <= x1 && y0 <= y1;
}

bool TileGridCollider::ContainsPoint(Vector2 p) const {
    Vector2 o = Origin();
    int x = static_cast<int>(std::floor(p.x - o.x));
    int y = static_cast<int>(std::floor(p.y - o.y));
    return IsSolid(x, y);
}

bool TileGridCollider::Overlaps(const OrientedBox& box) const {
    int x0, y0, x1, y1;
    if (!CellRange(box.Bounds(), x0, y0, x1, y1)) return false;
    Vector2 o = Origin();
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            if (!IsSolid(x, y)) continue;
            OrientedBox cell{{o.x + x + 0.5f, o.y + y + 0.5f}, {0.5f, 0.5f}, 0};
            if (Overlap(box, cell)) return true;
        }
    }
    return false;
}

bool TileGridCollider::Sweep(const OrientedBox& box, Vector2 direction, float maxDistance,
                             float& distance, Vector2& normal) const {
    // Only the cells the swept box can touch.
    Aabb start = box.Bounds();
    Vector2 travel = direction * maxDistance;
    Aabb swept{{std::min(start.min.x, start.min.x + travel.x),
                std::min(start.min.y, start.min.y + travel.y)},
               {std::max(start.max.x, start.max.x + travel.x),
                std::max(start.max.y, start.max.y + travel.y)}};
    int x0, y0, x1, y1;
    if (!CellRange(swept, x0, y0, x1, y1)) return false;
    Vector2 o = Origin();
    bool hit = false;
    float best = maxDistance;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            if (!IsSolid(x, y)) continue;
            OrientedBox cell{{o.x + x + 0.5f, o.y + y + 0.5f}, {0.5f, 0.5f}, 0};
            float d;
            Vector2 n;
            if (SweepBox(box, direction, best, cell, d, n) && (!hit || d < best)) {
                hit = true;
                best = d;
                normal = n;
            }
        }
    }
    if (hit) distance = best;
    return hit;
}

}  // namespace engine
