/*
 * Turns a picture region, a colour and a fill setting into the mesh of a UI image. The setters
 * store a value and mark the vertices dirty; PopulateMesh later reads them all, puts the rect,
 * colour and texture region into one Mapping, and lets the fill method choose between a box and a
 * fan of triangles. Both shapes are worked out in 0..1 of the rect and go through that Mapping, so
 * a partial fill crops the picture instead of squeezing it.
 */
#include "engine/ui/ui_image.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {
namespace {

// Points are in 0..1 of the rect, (0, 0) its top-left; texture coordinates follow them.
struct Mapping {
    UiRect rect;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    Rgba8 color;

    UIVertex At(Vector2 p) const {
        UIVertex v;
        v.position = {rect.x + p.x * rect.width, rect.y + p.y * rect.height, 0};
        v.color = color;
        v.uv0 = {u0 + (u1 - u0) * p.x, v0 + (v1 - v0) * p.y, 0, 0};
        return v;
    }
};

void AddBox(MeshBuilder& mesh, const Mapping& map, Vector2 from, Vector2 to) {
    // Corners run clockwise on screen from the top-left, as y points down.
    UIVertex quad[4] = {map.At(from), map.At({to.x, from.y}), map.At(to), map.At({from.x, to.y})};
    mesh.AddUIVertexQuad(quad);
}

// Where a ray from the centre at this clockwise angle from straight up leaves the square.
Vector2 EdgePoint(float angle) {
    Vector2 d{std::sin(angle), -std::cos(angle)};
    // Stretches the ray until its longer component is 0.5, which is a side of the square. At an
    // eighth of a turn d is about (0.707, -0.707), reach is 0.707 and the point is the corner (1,
    // 0). The longer component of a unit vector is at least 0.707, so this never divides by zero.
    float reach = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
    return Vector2{0.5f, 0.5f} + d * reach;
}

// Builds a fan round the centre. For amount 0.5 the outline is (0.5, 0), (1, 0), (1, 1), (0.5, 1),
// which gives three triangles.
void AddRadial(MeshBuilder& mesh, const Mapping& map, float amount) {
    constexpr float kTurn = 2 * std::numbers::pi_v<float>;
    const float end = amount * kTurn;
    // The square's outline clockwise from twelve o'clock: its corners sit at the eighths.
    std::vector<Vector2> outline{{0.5f, 0}};
    const Vector2 corners[4] = {{1, 0}, {1, 1}, {0, 1}, {0, 0}};
    for (int i = 0; i < 4; ++i) {
        // Strictly less: a corner exactly at the end angle is left to EdgePoint and not added
        // twice.
        if (kTurn * (1 + 2 * i) / 8 < end) outline.push_back(corners[i]);
    }
    // A full turn closes on the exact starting point, free of the rounding in sine and cosine.
    outline.push_back(amount >= 1 ? Vector2{0.5f, 0} : EdgePoint(end));
    int centre = mesh.currentVertCount();
    mesh.AddVert(map.At({0.5f, 0.5f}));
    for (const Vector2& p : outline) mesh.AddVert(map.At(p));
    for (int i = 1; i < static_cast<int>(outline.size()); ++i) {
        mesh.AddTriangle(centre, centre + i, centre + i + 1);
    }
}

}  // namespace

void Image::set_sprite(UiSprite sprite) {
    sprite_ = std::move(sprite);
    SetVerticesDirty();
}

void Image::set_fillMethod(FillMethod method) {
    if (method == fillMethod_) return;
    fillMethod_ = method;
    SetVerticesDirty();
}

void Image::set_fillAmount(float amount) {
    // NaN would pass through clamp and, being unequal even to itself, would defeat the comparison
    // below and dirty the mesh on every call.
    amount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
    if (amount == fillAmount_) return;
    fillAmount_ = amount;
    SetVerticesDirty();
}

void Image::PopulateMesh(MeshBuilder& mesh) {
    Mapping map;
    map.rect = UiFrame::Of(gameObject()).rect;
    map.color = Rgba8::From(color());
    if (const auto& picture = sprite_.texture; picture && !picture->empty()) {
        bool whole = sprite_.width <= 0 || sprite_.height <= 0;
        float w = static_cast<float>(picture->width);
        float h = static_cast<float>(picture->height);
        // Pixels become fractions of the picture: x 32 and width 64 in a picture 128 wide give u
        // from 0.25 to 0.75.
        map.u0 = whole ? 0 : static_cast<float>(sprite_.x) / w;
        map.v0 = whole ? 0 : static_cast<float>(sprite_.y) / h;
        map.u1 = whole ? 1 : static_cast<float>(sprite_.x + sprite_.width) / w;
        map.v1 = whole ? 1 : static_cast<float>(sprite_.y + sprite_.height) / h;
    }
    // Without a fill method the stored amount is ignored, so an amount of 0 does not hide a whole
    // image.
    const float amount = fillMethod_ == FillMethod::None ? 1.0f : fillAmount_;
    if (amount <= 0) return;
    switch (fillMethod_) {
        case FillMethod::None:
            AddBox(mesh, map, {0, 0}, {1, 1});
            break;
        case FillMethod::Horizontal:
            AddBox(mesh, map, {0, 0}, {amount, 1});
            break;
        case FillMethod::Vertical:
            // The filled part hangs from the bottom edge: amount 0.25 covers 0.75 to 1 downwards.
            AddBox(mesh, map, {0, 1 - amount}, {1, 1});
            break;
        case FillMethod::Radial360:
            AddRadial(mesh, map, amount);
            break;
    }
}

}  // namespace engine::ui
