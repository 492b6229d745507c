#include "render_scene.h"

#include <cmath>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "app/scene/environment_objects.h"
#include "app/scene/scene_art.h"
#include "engine/base/random.h"
#include "engine/render/render.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui.h"
#include "environment/rain.h"
#include "environment/water_hor.h"
#include "environment/water_mgr.h"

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

SceneView::SceneView(engine::RenderBackend& backend, engine::Scene& scene)
    : renderer(backend), ui(renderer.output(), renderer.textures()) {
    renderer.camera().Frame(kFramedSize);
    renderer.SetOverlay([this, &scene](engine::RenderBackend&, const engine::PixelRect& viewport) {
        ui.Draw(scene, viewport);
    });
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

    // The game's own water and rain over these tiles: a sheet on every top, falls from the
    // open ends, and drops already spread through the room as a steady rain leaves them.
    glimmer::SceneArt sceneArt{art, nullptr};
    engine::GameObject& level = scene.CreateObject("Level");
    glimmer::EnvironmentObjects environment =
        glimmer::BuildEnvironmentObjects(scene, sceneArt, level);
    glimmer::TileBlock block(static_cast<size_t>(32 * 18), nullptr);
    for (auto [x, y] : ground) {
        // The top row's filler runs past the room's right edge; the water sees the room only.
        if (x >= -16 && x < 16 && y >= -9 && y < 9) {
            block[static_cast<size_t>(x + 16 + 32 * (y + 9))] = tiles[0].get();
        }
    }
    environment.water.CreatWater(block);
    counts.waterMeshes = static_cast<int>(environment.water.horWaterList.size());
    environment.rain.BeginRain();
    for (int i = 0; i < 130; ++i) {
        glimmer::RainDrop* drop = environment.rain.rainPool->GetT();
        if (!drop) break;
        drop->Init(
            engine::Random::Range(environment.rain.dropSpeedMin, environment.rain.dropSpeedMax),
            {engine::Random::Range(-16.0f, 16.0f), engine::Random::Range(-8.5f, 9.0f)});
        ++counts.drops;
    }
    // Ripples where drops and the hero have struck, one of them splashing.
    for (const auto& body : environment.water.horWaterList) {
        engine::Vector3 at = body->transform().position();
        for (float dx : {-2.3f, -0.7f, 1.1f, 2.6f}) body->AddForce({at.x + dx, at.y}, -0.04f);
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
