/*
 * Builds the waterfall's strip mesh and animates its vertices by height and time. FallMesh sets
 * the shape and the clear sides; AnimateFall then multiplies alpha and shifts x in place. Because
 * those changes add up, each call needs vertices fresh from the mesh, not the previous call's
 * result.
 */
#include "environment/fall_look.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace glimmer {
namespace {

constexpr float kTau = 6.2831853f;
// Three columns: the thread is brightest down its middle and clear at both sides, in two
// triangles a row each side, which keeps a fall cheap to draw.
constexpr float kColumnsX[] = {-0.5f, 0, 0.5f};
constexpr float kColumnAlpha[] = {0, 1, 0};
constexpr int kColumns = 3;

// Eases from 0 at edge0 to 1 at edge1, level at both ends; a quarter of the way gives about 0.16.
float SmoothStep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

}  // namespace

std::shared_ptr<engine::Mesh> FallMesh(const FallLook& look) {
    auto mesh = std::make_shared<engine::Mesh>("waterfall");
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Color> colors;
    std::vector<engine::Vector2> uv;
    std::vector<int> triangles;
    // At least one row, so the division below never meets zero. Four rows make 15 vertices and 16
    // triangles.
    const int rows = std::max(1, look.rows);
    for (int row = 0; row <= rows; ++row) {
        const float v = static_cast<float>(row) / rows;
        for (int c = 0; c < kColumns; ++c) {
            vertices.push_back({kColumnsX[c] * look.width, v - 0.5f, 0});
            engine::Color color = look.color;
            color.a *= kColumnAlpha[c];
            colors.push_back(color);
            uv.push_back({kColumnsX[c] + 0.5f, v});
        }
    }
    for (int row = 0; row < rows; ++row) {
        for (int c = 0; c + 1 < kColumns; ++c) {
            const int a = row * kColumns + c;
            const int b = a + kColumns;
            // Both triangles wind the same way: the first cell gives 0, 3, 1 and 1, 3, 4.
            for (int k : {a, b, a + 1, a + 1, b, b + 1}) triangles.push_back(k);
        }
    }
    mesh->SetVertices(vertices);
    mesh->SetColors(colors);
    mesh->SetUVs(uv);
    mesh->SetTriangles(triangles);
    mesh->RecalculateBounds();
    return mesh;
}

void AnimateFall(const FallLook& look, float seed, float time, std::span<engine::Vertex> vertices) {
    if (vertices.empty()) return;
    // The lip is the highest vertex given, so the span must hold a single fall.
    float lip = vertices.front().position.y;
    for (const engine::Vertex& v : vertices) lip = std::max(lip, v.position.y);
    // Everything depends on the height alone, and a row's vertices share it: worked out once
    // a row.
    float rowY = 0, alpha = 1, sway = 0;
    bool known = false;
    for (engine::Vertex& v : vertices) {
        if (!known || v.position.y != rowY) {
            rowY = v.position.y;
            known = true;
            const float fromLip = lip - rowY;
            // Adding time moves the pattern down: at speed 2, after half a second, height 3 shows
            // what height 4 showed at the start.
            const float along = (rowY + time * look.bandSpeed) * look.bandsPerUnit;
            const float wave = 0.5f + 0.5f * std::sin(kTau * along + seed);
            const float fine = 0.5f + 0.5f * std::sin(kTau * along * 2.7f + seed * 1.7f);
            // With a gap of 0.5, a wave below 0.3 is clear and one above 0.7 is full.
            float streak = SmoothStep(look.gap - 0.2f, look.gap + 0.2f, wave);
            streak =
                std::max(streak, 1 - SmoothStep(look.lipLength * 0.5f, look.lipLength, fromLip));
            // With footAlpha 0.2, halfway down fadeLength leaves 0.6.
            const float fade = 1 - (1 - look.footAlpha) * SmoothStep(0, look.fadeLength, fromLip);
            alpha = streak * fade * (0.75f + 0.25f * fine);
            sway = look.swayAmplitude * std::sin(rowY * 5.0f + time * 7.0f + seed);
        }
        v.color.a *= alpha;
        v.position.x += sway;
    }
}

}  // namespace glimmer
