#include "render_scene.h"

#include <cmath>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/base/random.h"
#include "engine/render/render.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui.h"

namespace render_scene {
namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

struct Ledge {
    int x0, x1, y;  // cells x0..x1 on row y, with one more row of stone below
};
// Cells run x -16..15 and y -9..8; (0, 0) is the cell right of and above the world origin.
constexpr Ledge kLedges[] = {{-13, -6, -5}, {-3, 4, -2}, {7, 13, 1}, {-12, -7, 3}, {-2, 3, 5}};

std::shared_ptr<engine::Mesh> WaterStrip(float width, float depth, float phase) {
    auto mesh = std::make_shared<engine::Mesh>("water");
    // Surface points every 0.05 units and two more beyond each end, as the water lays them.
    int points = static_cast<int>(std::lround(width / 0.05f)) + 5;
    std::vector<Vector3> vertices;
    std::vector<Color> colors;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    const Color up{0.55f, 0.75f, 0.95f, 0.8f}, down{0.15f, 0.25f, 0.4f, 0.55f};
    for (int i = 0; i < points; ++i) {
        float x = static_cast<float>(i - 2) * 0.05f - width / 2;
        float h = 0.025f * std::sin(x * 4.3f + phase) + 0.012f * std::sin(x * 11.0f);
        vertices.push_back({x, h, 0});
        vertices.push_back({x, -depth, 0});
        colors.push_back(up);
        colors.push_back(down);
        uv.push_back({static_cast<float>(i) / static_cast<float>(points), 1});
        uv.push_back({static_cast<float>(i) / static_cast<float>(points), 0});
    }
    for (int i = 0; i + 1 < points; ++i) {
        int a = 2 * i;
        for (int k : {a, a + 1, a + 2, a + 2, a + 1, a + 3}) triangles.push_back(k);
    }
    mesh->SetVertices(vertices);
    mesh->SetColors(colors);
    mesh->SetUVs(uv);
    mesh->SetTriangles(triangles);
    return mesh;
}

engine::SpriteRenderer& AddSprite(engine::Scene& scene, const char* name,
                                  const engine::Sprite& sprite, Vector2 at, int order) {
    auto& object = scene.CreateObject(name);
    object.transform().set_localPosition(at);
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.sortingOrder = order;
    return renderer;
}

void AddLight(engine::Scene& scene, Vector2 at, Color color, float intensity, float inner,
              float outer) {
    auto& light = scene.CreateObject("light").AddComponent<engine::PointLight>();
    light.transform().set_localPosition(at);
    light.color = color;
    light.intensity = intensity;
    light.innerRadius = inner;
    light.outerRadius = outer;
}

const engine::Sprite& Frame(const engine::SpriteLibrary& art, const std::string& name) {
    static const engine::Sprite kNone;
    const engine::Sprite* sprite = art.Find(name);
    return sprite ? *sprite : kNone;
}

}  // namespace

std::string AssetsDir() {
    return GLIMMER_ASSETS_DIR;
}

Counts BuildBusyScene(engine::Scene& scene, const engine::SpriteLibrary& art) {
    Counts counts;
    engine::Random::Seed(7);

    // Stone: a floor two rows deep, the ledges, side walls, until there are 200 tiles; each
    // cell shows the edge variant of its neighbours (1 above, 2 right, 4 below, 8 left).
    std::set<std::pair<int, int>> ground;
    auto place = [&](int x, int y) {
        if (static_cast<int>(ground.size()) < 200) ground.insert({x, y});
    };
    for (int y = -9; y <= -8; ++y)
        for (int x = -16; x < 16; ++x) place(x, y);
    for (const Ledge& l : kLedges) {
        for (int y = l.y - 1; y <= l.y; ++y)
            for (int x = l.x0; x <= l.x1; ++x) place(x, y);
    }
    for (int y = -7; y < 9; ++y) {
        place(-16, y);
        place(15, y);
    }
    for (int x = -15; ground.size() < 200; ++x) place(x, 8);
    std::vector<std::shared_ptr<const engine::Tile>> tiles;
    for (int mask = 0; mask < 16; ++mask) {
        auto tile = std::make_shared<engine::Tile>();
        tile->name = "tile." + std::to_string(mask);
        tile->sprite = Frame(art, tile->name);
        tiles.push_back(std::move(tile));
    }
    auto& grid = scene.CreateObject("level").AddComponent<engine::Tilemap>();
    for (auto [x, y] : ground) {
        int mask = (ground.count({x, y + 1}) ? 1 : 0) | (ground.count({x + 1, y}) ? 2 : 0) |
                   (ground.count({x, y - 1}) ? 4 : 0) | (ground.count({x - 1, y}) ? 8 : 0);
        grid.SetTile(x, y, tiles[static_cast<size_t>(mask)]);
        ++counts.tiles;
    }

    // Water on three ledge tops, 0.2 above the floor line as the game lays it.
    for (const Ledge& l : {kLedges[0], kLedges[1], kLedges[2]}) {
        auto& water = scene.CreateObject("water");
        float width = static_cast<float>(l.x1 - l.x0 + 1);
        water.transform().set_localPosition(
            {static_cast<float>(l.x0 + l.x1 + 1) / 2, static_cast<float>(l.y) + 1 + 0.2f, 0});
        water.AddComponent<engine::MeshFilter>().mesh =
            WaterStrip(width, 0.3f, static_cast<float>(counts.waterMeshes) * 1.7f);
        water.AddComponent<engine::MeshRenderer>().sortingOrder = 2;
        ++counts.waterMeshes;
    }

    // Rain: faster drops are drawn larger.
    const engine::Sprite& drop = Frame(art, "rain.drop");
    for (int i = 0; i < 130; ++i) {
        float speed = engine::Random::Range(4.0f, 9.0f);
        auto& sprite = AddSprite(
            scene, "drop", drop,
            {engine::Random::Range(-16.0f, 16.0f), engine::Random::Range(-8.5f, 9.0f)}, 5);
        float scale = (speed / 10 + 0.6f) * 0.6f;
        sprite.transform().set_localScale({scale, scale, 1});
        sprite.color = {0.8f, 0.88f, 1, 0.7f};
        ++counts.drops;
    }

    // The hero on the low left ledge with his warm light; the beloved on the high ledge.
    auto& hero = AddSprite(scene, "hero", Frame(art, "hero.idle.0"), {-9.5f, -3.5f}, 10);
    engine::AnimationState idle;
    if (art.Animation("hero.idle", idle)) {
        idle.name = "idle";
        hero.gameObject().AddComponent<engine::SpriteAnimator>().AddState(std::move(idle));
    }
    AddSprite(scene, "beloved", Frame(art, "beloved.idle.0"), {0.5f, 6.5f}, 10).flipX = true;
    for (float x : {-1.5f, -0.5f, 0.5f})
        AddSprite(scene, "trap", Frame(art, "trap.spikes"), {x, -7.5f}, 1);
    AddLight(scene, {-9.5f, -3.3f}, {1.0f, 0.66f, 0.34f}, 1.0f, 1.6f, 5.0f);
    AddLight(scene, {0.5f, 6.6f}, {1.0f, 0.84f, 0.92f}, 1.0f, 0.9f, 3.6f);
    counts.lights = 2;

    // Past lives: one pale light each, wherever that life has got to in its replay.
    const engine::Sprite& orb = Frame(art, "light.memory");
    const Vector2 lives[] = {{-7.2f, -2.1f}, {-5.0f, -0.6f}, {-3.1f, 0.4f},  {-1.0f, -0.9f},
                             {1.8f, -0.9f},  {3.6f, 0.8f},   {5.4f, 1.9f},   {8.3f, 2.9f},
                             {11.2f, 2.9f},  {-8.9f, 1.2f},  {-10.4f, 4.9f}, {-7.6f, 4.9f},
                             {-4.3f, 6.2f},  {-1.0f, -7.3f}, {0.6f, -7.3f},  {4.8f, -6.6f},
                             {-13.0f, -3.0f}};
    for (Vector2 at : lives) {
        AddSprite(scene, "memory", orb, at, 12).color = {0.85f, 0.9f, 1, 0.85f};
        AddLight(scene, at, {0.6f, 0.7f, 1.0f}, 0.75f, 0.15f, 1.6f);
        ++counts.lights;
    }
    AddLight(scene, {12.0f, -7.4f}, {0.5f, 0.62f, 0.95f}, 0.7f, 0.4f, 3.4f);
    ++counts.lights;

    // A splash where a drop met the middle water.
    auto& splash = scene.CreateObject("splash");
    splash.transform().set_localPosition({1.0f, -0.8f, 0});
    auto& particles = splash.AddComponent<engine::ParticleSystem>();
    particles.sprite = Frame(art, "rain.splash");
    particles.burstCount = 10;
    particles.speedMin = 1.5f;
    particles.speedMax = 3;
    particles.sizeMin = 0.08f;
    particles.sizeMax = 0.16f;
    particles.startColor = {0.8f, 0.9f, 1, 0.9f};
    particles.sortingOrder = 6;
    particles.Play();

    // A line of the narration on the UI canvas, drawn unlit over the world.
    auto& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::ui::Canvas>();
    auto& line = scene.CreateObject("caption", &canvas);
    line.AddComponent<engine::ui::RectTransform>().Place({0, 0}, {0, 40}, {1920, 120});
    auto& text = line.AddComponent<engine::ui::Text>();
    text.set_fontSize(56);
    text.set_alignment(engine::ui::TextAnchor::MiddleCenter);
    text.set_color({0.95f, 0.9f, 0.82f, 0.9f});
    text.set_text("雨下了一整夜，<color=#FFC8D8>这一次，我一定找到你。</color>");
    ++counts.texts;
    return counts;
}

}  // namespace render_scene
