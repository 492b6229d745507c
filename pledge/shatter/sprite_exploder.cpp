#include "pledge/shatter/sprite_exploder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>

#include "engine/geometry/geometry.h"
#include "engine/render/render.h"
#include "engine/scene/scene.h"

namespace glimmer {
namespace {

using engine::Vector2;
using engine::Vector3;

// A sprite's own region of its sheet in texture coordinates, v down as UvAt gives them.
struct UvRegion {
    float left = 0, right = 1, top = 0, bottom = 1;
};

UvRegion RegionOf(const engine::Sprite& sprite) {
    if (!sprite.valid()) return {};
    const auto w = static_cast<float>(sprite.texture->width);
    const auto h = static_cast<float>(sprite.texture->height);
    const engine::SpriteRect& r = sprite.rect;
    return {std::clamp(static_cast<float>(r.x) / w, 0.0f, 1.0f),
            std::clamp((static_cast<float>(r.x) + static_cast<float>(r.width)) / w, 0.0f, 1.0f),
            std::clamp(static_cast<float>(r.y) / h, 0.0f, 1.0f),
            std::clamp((static_cast<float>(r.y) + static_cast<float>(r.height)) / h, 0.0f, 1.0f)};
}

// One triangle's object: made at the source's placement with the vertices as offsets from
// it, then given the source's own scale and rotation and its origin moved to the centroid.
engine::GameObject& BuildPiece(engine::GameObject& source, const std::array<Vector2, 3>& points,
                               Vector3 rememberedScale, Vector3 rememberedEuler,
                               const std::shared_ptr<engine::Material>& mat) {
    engine::Scene& scene = source.scene();
    engine::GameObject& piece = scene.CreateObject(source.name() + " piece");
    engine::Transform& t = piece.transform();
    t.set_position(source.transform().position());
    t.set_eulerAngles(source.transform().eulerAngles());
    t.set_localScale(source.transform().localScale());

    const auto* sprr = source.GetComponent<engine::SpriteRenderer>();
    std::array<Vector3, 3> vertices;
    std::array<Vector2, 3> uv;
    for (size_t i = 0; i < 3; ++i) {
        vertices[i] = Vector3(points[i].x, points[i].y, 0);
        // UvAt reads v from the top; meshes take it from the bottom. Past the sprite the
        // mapping stops at the edge of its own region: run on, it would show the sheet's
        // neighbouring picture (and past the sheet, the renderer refuses the whole batch).
        Vector2 at = sprr ? sprr->sprite.UvAt(points[i]) : Vector2{};
        const UvRegion region = sprr ? RegionOf(sprr->sprite) : UvRegion{};
        uv[i] = {std::clamp(at.x, region.left, region.right),
                 1 - std::clamp(at.y, region.top, region.bottom)};
    }
    t.set_localScale(rememberedScale);
    t.set_localEulerAngles(rememberedEuler);

    const Vector3 centroid = (vertices[0] + vertices[1] + vertices[2]) / 3.0f;
    for (Vector3& v : vertices) v = v - centroid;
    // Moved by where the centroid lies in the world, so the triangle stays put under any
    // scale and rotation.
    t.set_position(t.TransformPoint(centroid));

    auto mesh = std::make_shared<engine::Mesh>(piece.name());
    mesh->SetVertices(vertices);
    mesh->SetUVs(uv);
    const std::array<int, 3> triangle = {2, 1, 0};
    mesh->SetTriangles(triangle);
    mesh->RecalculateBounds();
    piece.AddComponent<engine::MeshFilter>().mesh = std::move(mesh);
    auto& renderer = piece.AddComponent<engine::MeshRenderer>();
    renderer.set_sharedMaterial(mat);
    if (sprr) renderer.sortingOrder = sprr->sortingOrder;
    return piece;
}

}  // namespace

std::vector<Vector2> SpriteExploder::Sites(float w, float h, float expectSize) {
    std::vector<Vector2> sites = {
        {-w / 2, -h / 2}, {-w / 2, h / 2}, {w / 2, h / 2}, {w / 2, -h / 2}};
    const int nx = expectSize > 0 ? static_cast<int>(std::floor(w / expectSize)) : 0;
    const int ny = expectSize > 0 ? static_cast<int>(std::floor(h / expectSize)) : 0;
    if (nx < 1 || ny < 1) return sites;
    const float dx = w / static_cast<float>(nx);
    const float dy = h / static_cast<float>(ny);
    const float jitter = 0.2f * expectSize;
    for (int i = 1; i < nx; ++i) {
        for (int j = 1; j < ny; ++j) {
            const float r1 = engine::Random::Range(-1.0f, 1.0f);
            const float r2 = engine::Random::Range(-1.0f, 1.0f);
            sites.push_back({dx * static_cast<float>(i) - w / 2 + jitter * r1,
                             dy * static_cast<float>(j) - h / 2 + jitter * r2});
        }
    }
    for (int j = 1; j < ny; ++j) {
        const float y = dy * static_cast<float>(j) - h / 2;
        sites.push_back({-w / 2, y});
        sites.push_back({w / 2, y});
    }
    for (int i = 1; i < nx; ++i) {
        const float x = dx * static_cast<float>(i) - w / 2;
        sites.push_back({x, -h / 2});
        sites.push_back({x, h / 2});
    }
    return sites;
}

std::vector<engine::GameObject*> SpriteExploder::GenerateTriangularPieces(
    engine::GameObject& source, const WorldRect& rect, float expectSize,
    const std::shared_ptr<engine::Material>& mat) {
    std::vector<engine::GameObject*> pieces;
    engine::Transform& st = source.transform();
    const Vector3 rememberedScale = st.localScale();
    const Vector3 rememberedEuler = st.localEulerAngles();
    st.set_localScale({1, 1, 1});
    st.set_localEulerAngles({0, 0, 0});

    const float w = rect.width, h = rect.height;
    const std::array<Vector2, 4> border = {Vector2{-w / 2, -h / 2}, Vector2{-w / 2, h / 2},
                                           Vector2{w / 2, h / 2}, Vector2{w / 2, -h / 2}};
    const std::vector<Vector2> sites = Sites(w, h, expectSize);
    const Vector2 o = rect.center() - st.position().xy();

    for (const engine::TriangleIndices& tri : engine::DelaunayTriangles(sites)) {
        const std::array<Vector2, 3> corners = {sites[static_cast<size_t>(tri[0])],
                                                sites[static_cast<size_t>(tri[1])],
                                                sites[static_cast<size_t>(tri[2])]};
        for (const engine::Polygon2& polygon : engine::IntersectPolygons(corners, border)) {
            if (polygon.size() < 3) continue;
            const std::array<Vector2, 3> points = {polygon[0] + o, polygon[1] + o, polygon[2] + o};
            pieces.push_back(&BuildPiece(source, points, rememberedScale, rememberedEuler, mat));
        }
    }

    st.set_localScale(rememberedScale);
    st.set_localEulerAngles(rememberedEuler);
    // Meshes and materials are shared by reference count: the last piece to go frees them,
    // so there is nothing left over to unload.
    return pieces;
}

engine::GameObject& SpriteExploder::GenerateTriangularPieces(engine::SpriteRenderer& sprr,
                                                             const WorldRect& rect,
                                                             engine::Color matColor) {
    engine::GameObject& source = sprr.gameObject();
    engine::GameObject& group = source.scene().CreateObject(source.name() + " pieces");
    // Also a negative or NaN size, which a lost strip could be given.
    if (!(rect.width > 0 && rect.height > 0)) return group;

    const auto& shared = sprr.sharedMaterial();
    auto mat =
        shared ? std::make_shared<engine::Material>(*shared) : std::make_shared<engine::Material>();
    mat->color = matColor;
    mat->mainTexture = sprr.sprite.texture;
    for (engine::GameObject* piece : GenerateTriangularPieces(source, rect, kGroupPieceSize, mat)) {
        piece->SetParent(&group, true);
    }
    return group;
}

}  // namespace glimmer
