/*
 * Places box and grid colliders in the world and answers point, overlap and sweep queries against
 * them. Attaching registers a collider with the current engine's physics world, which then hears
 * of activity changes until the collider is detached or destroyed. A box keeps its world shape
 * until its transform's version, its offset or its size changes. A grid turns world bounds into a
 * clamped range of cells and tests only the solid ones there.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/engine.h"
#include "engine/scene/game_object.h"

namespace engine {

Collider::~Collider() {
    // OnDetach clears world_, so a collider that was detached first is not unregistered twice.
    if (world_) world_->Unregister(this);
}

void Collider::OnAttach() {
    world_ = &Engine::Current().physics();
    id_ = world_->Register(this);
    // Taking the stamp now makes the changes counted before attaching part of the starting point.
    // An inactive object is registered but not woken; OnActivityChanged wakes it later.
    seenActivity_ = ActivityStamp();
    if (gameObject().activeInHierarchy()) world_->Wake(this);
}

void Collider::OnDetach() {
    if (world_) world_->Unregister(this);
    world_ = nullptr;
}

uint64_t Collider::ActivityStamp() const {
    uint64_t stamp = 0;
    // Summing up the whole parent chain lets one number show a change counted on the object or on
    // any parent.
    for (const GameObject* o = &gameObject(); o; o = o->parent()) stamp += o->activeChanges();
    return stamp;
}

void Collider::OnActivityChanged() {
    if (!world_) return;
    // Set for switching off as well as on, while only an object that is now active is woken.
    activityTouched_ = true;
    if (gameObject().activeInHierarchy()) world_->Wake(this);
}

// Works in two tiers: scale, angle and reach are redone only when the shape version or size
// changes, the centre and bounds on any change. The versions and inputs stored at the end are what
// the next call compares against, so a new input to the box needs a place in these checks too.
void PlacedBox::Update(const Transform& t, Vector2 boxOffset, Vector2 boxSize) {
    const uint64_t version = t.worldVersion();
    if (version == worldVersion && boxOffset == offset && boxSize == size) return;
    const uint64_t shape = t.shapeVersion();
    if (shape != shapeVersion || boxSize != size) {
        Vector3 scale = t.lossyScale();
        // A mirrored scale must not give negative extents: size 2 by 1 under scale (-3, 1) gives
        // half extents 3 and 0.5. Reach is taken from the box, so extents and angle have to be set
        // before it.
        box.halfExtents = {std::fabs(boxSize.x * scale.x) * 0.5f,
                           std::fabs(boxSize.y * scale.y) * 0.5f};
        box.angleDegrees = t.eulerAngles().z;
        reach = box.Reach();
        shapeVersion = shape;
        size = boxSize;
    }
    // A box that only moved: its bounds move with its centre.
    Vector3 center = t.TransformPoint({boxOffset.x, boxOffset.y, 0});
    box.center = {center.x, center.y};
    bounds = {box.center - reach, box.center + reach};
    worldVersion = version;
    offset = boxOffset;
}

const PlacedBox& BoxCollider::Refresh() const {
    kept_.Update(transform(), offset, size);
    return kept_;
}

const OrientedBox& BoxCollider::WorldBox() const {
    return Refresh().box;
}

Aabb BoxCollider::WorldBounds() const {
    return Refresh().bounds;
}

void TileGridCollider::Resize(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    // Every cell is cleared, even when the size stays the same. Cells lie row by row: in a grid 10
    // wide, cell (3, 2) is at index 2 * 10 + 3 = 23.
    solid_.assign(static_cast<size_t>(width_) * height_, 0);
    solidSpanStale_ = true;
}

void TileGridCollider::SetSolid(int x, int y, bool solid) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    solid_[static_cast<size_t>(y) * width_ + x] = solid ? 1 : 0;
    // Only marked here, so a run of edits costs one scan at the next SolidSpan.
    solidSpanStale_ = true;
}

bool TileGridCollider::SolidSpan(Vector2 origin, Aabb& span) const {
    if (solidSpanStale_) {
        solidSpanStale_ = false;
        // An inside-out span: the first solid cell replaces all four values through min and max,
        // and with no solid cell x1 stays -1.
        span_ = {width_, height_, -1, -1};
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                if (!solid_[static_cast<size_t>(y) * width_ + x]) continue;
                span_ = {std::min(span_.x0, x), std::min(span_.y0, y), std::max(span_.x1, x),
                         std::max(span_.y1, y)};
            }
        }
    }
    if (span_.x1 < 0) return false;
    // A cell more on every side: whatever the cell tests' rounding, nothing they would take
    // is left out.
    span = {
        {origin.x + static_cast<float>(span_.x0 - 1), origin.y + static_cast<float>(span_.y0 - 1)},
        {origin.x + static_cast<float>(span_.x1 + 2), origin.y + static_cast<float>(span_.y1 + 2)}};
    return true;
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

namespace {

// The floor of a distance into the grid, clamped to [0, size]: the first cell from there.
// Compared before the cast, so no distance (huge or not a number) is cast out of range.
int FirstCell(float distance, int size) {
    if (!(distance >= 0)) return 0;
    return distance < static_cast<float>(size) ? static_cast<int>(distance) : size;
}

// The same for the last cell, clamped to [-1, size - 1].
int LastCell(float distance, int size) {
    if (!(distance >= 0)) return -1;
    return distance < static_cast<float>(size) ? static_cast<int>(distance) : size - 1;
}

}  // namespace

bool TileGridCollider::CellRange(const Aabb& box, Vector2 o, int& x0, int& y0, int& x1,
                                 int& y1) const {
    // A miss comes out as a first cell beyond the last. In a grid 10 wide, distances 12 to 14 give
    // 10 and 9, and -3 to -1 give 0 and -1; -0.5 to 2.3 gives cells 0 to 2. When true, all four
    // are valid indices, so callers may index solid_ directly.
    x0 = FirstCell(box.min.x - o.x, width_);
    y0 = FirstCell(box.min.y - o.y, height_);
    x1 = LastCell(box.max.x - o.x, width_);
    y1 = LastCell(box.max.y - o.y, height_);
    return x0 <= x1 && y0 <= y1;
}

bool TileGridCollider::ContainsPoint(Vector2 p) const {
    Vector2 o = Origin();
    // Floored before the cast, which alone would round -0.3 to 0 and put a point left of the grid
    // into its first column.
    int x = static_cast<int>(std::floor(p.x - o.x));
    int y = static_cast<int>(std::floor(p.y - o.y));
    return IsSolid(x, y);
}

bool TileGridCollider::Overlaps(const OrientedBox& box) const {
    return OverlapsAt(Origin(), box, box.Bounds());
}

bool TileGridCollider::OverlapsAt(Vector2 o, const OrientedBox& box, const Aabb& bounds) const {
    int x0, y0, x1, y1;
    const float lowX = bounds.min.x - o.x, lowY = bounds.min.y - o.y;
    const float highX = bounds.max.x - o.x, highY = bounds.max.y - o.y;
    // A bound that is not a number fails these comparisons and goes to CellRange. With all
    // distances at least 0, the plain casts below are floors.
    if (lowX >= 0 && lowY >= 0 && lowX <= highX && lowY <= highY &&
        highX < static_cast<float>(width_) && highY < static_cast<float>(height_)) {
        // Inside the grid, as small boxes mostly are: CellRange's clamps change nothing.
        x0 = static_cast<int>(lowX);
        y0 = static_cast<int>(lowY);
        x1 = static_cast<int>(highX);
        y1 = static_cast<int>(highY);
    } else if (!CellRange(bounds, o, x0, y0, x1, y1)) {
        return false;
    }
    if (box.angleDegrees != 0) {
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                if (!solid_[static_cast<size_t>(y) * width_ + x]) continue;
                OrientedBox cell{{o.x + x + 0.5f, o.y + y + 0.5f}, {0.5f, 0.5f}, 0};
                if (Overlap(box, cell)) return true;
            }
        }
        return false;
    }
    // An unturned box against unturned cells: Overlap's own sums on the two shared axes,
    // worked out once for the box rather than once per cell.
    const Vector2 h = box.halfExtents;
    // The box's half extent plus the cell's 0.5: a half width of 0.25 reaches 0.75, and a cell
    // centre exactly that far away only touches, which is no overlap. The zero terms matter for an
    // infinite extent, which they turn into a sum that is not a number.
    const float reachX = h.x * 1.0f + h.y * 0.0f + 0.5f;
    const float reachY = h.x * 0.0f + h.y * 1.0f + 0.5f;
    for (int y = y0; y <= y1; ++y) {
        const uint8_t* row = solid_.data() + static_cast<size_t>(y) * width_;
        for (int x = x0; x <= x1; ++x) {
            if (!row[x]) continue;
            const Vector2 d = Vector2{o.x + x + 0.5f, o.y + y + 0.5f} - box.center;
            // Not separated on either axis (a sum that is not a number separates nothing).
            if (!(std::fabs(d.x * 1.0f + d.y * 0.0f) >= reachX) &&
                !(std::fabs(d.x * 0.0f + d.y * 1.0f) >= reachY)) {
                return true;
            }
        }
    }
    return false;
}

bool TileGridCollider::Sweep(const OrientedBox& box, Vector2 direction, float maxDistance,
                             float& distance, Vector2& normal) const {
    // Only the cells the swept box can touch.
    Aabb start = box.Bounds();
    // The bounds at both ends of the path enclose all of it: a box from 0 to 1 moving by 5 along x
    // covers 0 to 6.
    Vector2 travel = direction * maxDistance;
    Aabb swept{{std::min(start.min.x, start.min.x + travel.x),
                std::min(start.min.y, start.min.y + travel.y)},
               {std::max(start.max.x, start.max.x + travel.x),
                std::max(start.max.y, start.max.y + travel.y)}};
    int x0, y0, x1, y1;
    const Vector2 o = Origin();
    if (!CellRange(swept, o, x0, y0, x1, y1)) return false;
    bool hit = false;
    float best = maxDistance;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            if (!IsSolid(x, y)) continue;
            OrientedBox cell{{o.x + x + 0.5f, o.y + y + 0.5f}, {0.5f, 0.5f}, 0};
            float d;
            Vector2 n;
            // Passing best as the limit narrows each later test to the nearest contact so far. The
            // first hit is taken even at exactly maxDistance; after that only a strictly nearer
            // one replaces it, so on a tie the lower row wins, then the cell further left.
            if (SweepBox(box, direction, best, cell, d, n) && (!hit || d < best)) {
                hit = true;
                best = d;
                normal = n;
            }
        }
    }
    // On a miss neither distance nor normal is written, so callers must check the result first.
    if (hit) distance = best;
    return hit;
}

}  // namespace engine
