/*
 * Draws the physics casts of the latest fixed step as coloured outlines, with a key to switch the
 * view on and off. The observer set in OnEnable collects records in pending_, FixedUpdate moves
 * them to shown_, and Update rebuilds the mesh from there. Awake has to create the mesh first,
 * since Redraw uploads nothing without one.
 */
#include "tools/cast_view.h"

#include <cmath>
#include <numbers>

#include "engine/base/base.h"
#include "engine/loop/loop.h"

namespace glimmer {
namespace {

constexpr engine::Color kStart{0.3f, 1, 0.4f, 0.9f};
constexpr engine::Color kMissed{1, 0.9f, 0.3f, 0.9f};
constexpr engine::Color kHit{1, 0.2f, 0.2f, 1};
constexpr float kNormalLength = 0.3f;

// Turns counterclockwise by an angle in degrees: (1, 0) by 90 becomes (0, 1).
engine::Vector2 Turned(engine::Vector2 v, float degrees) {
    const float r = degrees * std::numbers::pi_v<float> / 180;
    return {v.x * std::cos(r) - v.y * std::sin(r), v.x * std::sin(r) + v.y * std::cos(r)};
}

}  // namespace

void CastView::Awake() {
    auto* filter = gameObject().GetComponent<engine::MeshFilter>();
    if (!filter) filter = &gameObject().AddComponent<engine::MeshFilter>();
    auto* renderer = gameObject().GetComponent<engine::MeshRenderer>();
    if (!renderer) renderer = &gameObject().AddComponent<engine::MeshRenderer>();
    mesh_ = std::make_shared<engine::Mesh>("CastView");
    filter->mesh = mesh_;
    renderer->sortingOrder = kSortingOrder;
    auto material = std::make_shared<engine::Material>("CastView");
    material->unlit = true;  // seen in the dark room as well as in a light
    renderer->set_sharedMaterial(material);
}

void CastView::OnEnable() {
    // The observer captures this view, so OnDisable has to remove it before the view goes away.
    // There is a single slot, and setting it replaces whatever observer was there.
    engine::Engine::Current().physics().castObserver = [this](const engine::CastRecord& cast) {
        if (showing) pending_.push_back(cast);
    };
}

void CastView::OnDisable() {
    engine::Engine::Current().physics().castObserver = nullptr;
    pending_.clear();
    shown_.clear();
    // With shown_ empty this wipes the mesh, so no outlines stay behind while the view is
    // disabled.
    Redraw();
}

// Runs after the hero's step (the view is placed after him): what he cast is in pending_.
void CastView::FixedUpdate() {
    // The swap followed by the clear replaces the last step's casts instead of adding to them. A
    // step without casts leaves shown_ empty.
    shown_.swap(pending_);
    pending_.clear();
}

void CastView::Update() {
    if (engine::Engine::Current().input().KeyPressed(kToggleKey)) {
        showing = !showing;
        engine::Log::Info(showing ? "cast view on" : "cast view off");
        if (!showing) shown_.clear();
    }
    Redraw();
}

void CastView::Redraw() {
    // vertices_ still holds what was drawn last, so when the casts run out one more pass goes
    // through to empty the mesh.
    if (shown_.empty() && vertices_.empty()) return;  // nothing drawn, nothing to draw
    vertices_.clear();
    colors_.clear();
    triangles_.clear();
    for (const engine::CastRecord& cast : shown_) {
        AddBox(cast.origin, cast.size, cast.angle, kStart);
        const float length = cast.direction.Length();
        // The direction need not have length 1. With (3, 4) and a distance of 10, dir is (0.6,
        // 0.8) and the end lies (6, 8) from the origin. A zero direction leaves the end at the
        // origin.
        const engine::Vector2 dir = length > 0 ? cast.direction / length : engine::Vector2{};
        const float reached = cast.hit ? cast.hit.distance : cast.distance;
        const engine::Vector2 end = cast.origin + dir * reached;
        AddBox(end, cast.size, cast.angle, cast.hit ? kHit : kMissed);
        if (cast.hit) {
            AddLine(cast.origin, end, kHit);
            AddLine(cast.hit.point, cast.hit.point + cast.hit.normal * kNormalLength, kHit);
        }
    }
    if (!mesh_) return;
    // Cleared first, so that old triangles never point past a shorter new list of vertices.
    mesh_->Clear();
    mesh_->SetVertices(vertices_);
    mesh_->SetColors(colors_);
    mesh_->SetTriangles(triangles_);
}

void CastView::AddBox(engine::Vector2 centre, engine::Vector2 size, float angle,
                      engine::Color color) {
    const engine::Vector2 half = size * 0.5f;
    const engine::Vector2 corners[] = {
        {-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    for (int i = 0; i < 4; ++i) {
        // The modulo joins the last corner back to the first and closes the outline.
        AddLine(centre + Turned(corners[i], angle), centre + Turned(corners[(i + 1) % 4], angle),
                color);
    }
}

void CastView::AddLine(engine::Vector2 from, engine::Vector2 to, engine::Color color) {
    const engine::Vector2 along = to - from;
    const float length = along.Length();
    // A point (a cast of no length) still shows as a dot.
    const engine::Vector2 side =
        length > 0 ? engine::Vector2{-along.y, along.x} / length : engine::Vector2{0, 1};
    // Half the width to either side, so the line is centred on its two end points.
    const engine::Vector2 w = side * (kLineWidth * 0.5f);
    const int first = static_cast<int>(vertices_.size());
    for (engine::Vector2 p : {from - w, from + w, to + w, to - w}) {
        vertices_.emplace_back(p);
        colors_.push_back(color);
    }
    // Two triangles over the four vertices just added. With four vertices already in the list,
    // first is 4 and the indices are 4, 5, 6 and 4, 6, 7.
    for (int i : {0, 1, 2, 0, 2, 3}) triangles_.push_back(first + i);
}

}  // namespace glimmer
