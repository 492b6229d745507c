#include "render_scene.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/base/random.h"
#include "engine/render/render.h"
#include "engine/scene/scene.h"

namespace render_scene {
namespace {

using engine::Color;
using engine::Image;
using engine::Vector2;
using engine::Vector3;

// A small hash so the stone's grain is the same on every run.
float Noise(int x, int y, int salt) {
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u +
                 static_cast<unsigned>(salt) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

// Four stone variants side by side, 20 px each: one texture for the whole grid.
std::shared_ptr<Image> StoneAtlas() {
    auto image = std::make_shared<Image>(80, 20, Color::Clear());
    for (int v = 0; v < 4; ++v) {
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 20; ++x) {
                float grain = Noise(x, y, v) * 0.12f;
                bool seam = x == 0 || y == 19 || (y == 9 && x > 3 + v * 3 && x < 14 + v);
                float k = seam ? 0.35f : 0.62f + grain - (y < 2 ? 0.0f : 0.05f);
                // A wet sheen along the top edge.
                if (y < 2) k += 0.18f;
                image->SetPixel(v * 20 + x, y, {k * 0.82f, k * 0.86f, k, 1});
            }
        }
    }
    image->smooth = false;
    return image;
}

std::shared_ptr<Image> DropImage() {
    auto image = std::make_shared<Image>(2, 10, Color::Clear());
    for (int y = 0; y < 10; ++y) {
        float a = 0.15f + 0.08f * static_cast<float>(y);
        for (int x = 0; x < 2; ++x) image->SetPixel(x, y, {0.75f, 0.85f, 1.0f, a});
    }
    return image;
}

// A small figure: head and body, 12 x 16 px.
std::shared_ptr<Image> FigureImage(Color body, Color head) {
    auto image = std::make_shared<Image>(12, 16, Color::Clear());
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 12; ++x) {
            float hx = static_cast<float>(x) - 5.5f, hy = static_cast<float>(y) - 3.5f;
            if (hx * hx + hy * hy < 9.5f) image->SetPixel(x, y, head);
            if (y >= 7 && y <= 14 && x >= 3 && x <= 8) image->SetPixel(x, y, body);
            if (y == 15 && (x == 4 || x == 7)) image->SetPixel(x, y, body);
        }
    }
    image->smooth = false;
    return image;
}

// Stands in for a line of text: a pale bar of glyph-like marks.
std::shared_ptr<Image> CaptionImage() {
    auto image = std::make_shared<Image>(240, 24, Color::Clear());
    for (int g = 0; g < 10; ++g) {
        for (int y = 3; y < 21; ++y) {
            for (int x = 3; x < 21; ++x) {
                bool stroke = (y == 6 || y == 12 || y == 18 || x == 12 || (x + y + g) % 9 == 0);
                if (stroke) image->SetPixel(g * 24 + x, y, {0.95f, 0.9f, 0.8f, 0.9f});
            }
        }
    }
    return image;
}

std::shared_ptr<engine::Mesh> WaterStrip(float width, float depth, float phase) {
    auto mesh = std::make_shared<engine::Mesh>("water");
    int points = static_cast<int>(width / 0.05f) + 5;
    std::vector<Vector3> vertices;
    std::vector<Color> colors;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    const Color up{0.45f, 0.65f, 0.8f, 0.85f}, down{0.12f, 0.2f, 0.32f, 0.7f};
    for (int i = 0; i < points; ++i) {
        float x = static_cast<float>(i - 2) * 0.05f - width / 2;
        float h = 0.03f * std::sin(x * 3.1f + phase);
        vertices.push_back({x, h, 0});
        vertices.push_back({x, -depth, 0});
        colors.push_back(up);
        colors.push_back(down);
        uv.push_back({static_cast<float>(i) / points, 1});
        uv.push_back({static_cast<float>(i) / points, 0});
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

void AddLight(engine::Scene& scene, Vector2 at, Color color, float intensity, float inner,
              float outer) {
    auto& light = scene.CreateObject("light").AddComponent<engine::PointLight>();
    light.transform().set_localPosition(at);
    light.color = color;
    light.intensity = intensity;
    light.innerRadius = inner;
    light.outerRadius = outer;
}

}  // namespace

Counts BuildBusyScene(engine::Scene& scene) {
    Counts counts;
    engine::Random::Seed(7);

    // Stone: a floor two rows deep, side walls, ledges, until there are 200 tiles.
    auto atlas = StoneAtlas();
    std::vector<std::shared_ptr<const engine::Tile>> stones;
    for (int v = 0; v < 4; ++v) {
        auto tile = std::make_shared<engine::Tile>();
        tile->name = "stone";
        tile->sprite = engine::Sprite::Create(atlas, {v * 20, 0, 20, 20}, {0.5f, 0.5f}, 20);
        stones.push_back(tile);
    }
    auto& grid = scene.CreateObject("level").AddComponent<engine::Tilemap>();
    grid.sortingOrder = 0;
    auto place = [&](int x, int y) {
        if (counts.tiles >= 200 || grid.HasTile(x, y)) return;
        grid.SetTile(x, y, stones[static_cast<size_t>((x * 7 + y * 3) & 3)]);
        ++counts.tiles;
    };
    for (int y = -9; y <= -8; ++y) for (int x = -16; x < 16; ++x) place(x, y);
    struct Ledge { int x0, x1, y; };
    const Ledge ledges[] = {{-12, -5, -5}, {-3, 4, -2}, {6, 13, 1}, {-14, -8, 2}, {-2, 3, 5}};
    for (const Ledge& l : ledges) {
        for (int y = l.y - 1; y <= l.y; ++y) for (int x = l.x0; x <= l.x1; ++x) place(x, y);
    }
    for (int y = -7; y < 9; ++y) {
        place(-16, y);
        place(15, y);
    }
    for (int x = -16; counts.tiles < 200; ++x) place(x, 8);

    // Water on three ledge tops: 0.2 above the floor line, as the game lays it.
    const Ledge waterOn[] = {{-12, -5, -5}, {-3, 4, -2}, {6, 13, 1}};
    for (const Ledge& l : waterOn) {
        auto& water = scene.CreateObject("water");
        float width = static_cast<float>(l.x1 - l.x0 + 1);
        water.transform().set_localPosition({static_cast<float>(l.x0 + l.x1 + 1) / 2,
                                             static_cast<float>(l.y) + 1 + 0.2f, 0});
        water.AddComponent<engine::MeshFilter>().mesh =
            WaterStrip(width, 0.3f, static_cast<float>(counts.waterMeshes));
        water.AddComponent<engine::MeshRenderer>().sortingOrder = 2;
        ++counts.waterMeshes;
    }

    // Rain: 130 drops across the room.
    engine::Sprite drop = engine::Sprite::Create(DropImage(), {}, {0.5f, 0.5f}, 40);
    for (int i = 0; i < 130; ++i) {
        auto& object = scene.CreateObject("drop");
        float speed = engine::Random::Range(6.0f, 11.0f);
        object.transform().set_localPosition(
            {engine::Random::Range(-16.0f, 16.0f), engine::Random::Range(-8.0f, 9.0f), 0});
        float scale = speed / 10 + 0.6f;
        object.transform().set_localScale({scale, scale, 1});
        auto& sprite = object.AddComponent<engine::SpriteRenderer>();
        sprite.sprite = drop;
        sprite.sortingOrder = 5;
        ++counts.drops;
    }

    // The hero with his warm light, and the beloved on the high ledge.
    auto& hero = scene.CreateObject("hero");
    hero.transform().set_localPosition({-9.5f, -3.5f, 0});
    auto& heroSprite = hero.AddComponent<engine::SpriteRenderer>();
    heroSprite.sprite = engine::Sprite::Create(
        FigureImage({0.95f, 0.9f, 0.85f, 1}, {1, 0.95f, 0.9f, 1}), {}, {0.5f, 0.5f}, 16);
    heroSprite.sortingOrder = 10;
    auto& beloved = scene.CreateObject("beloved");
    beloved.transform().set_localPosition({0.5f, 6.5f, 0});
    auto& belovedSprite = beloved.AddComponent<engine::SpriteRenderer>();
    belovedSprite.sprite = engine::Sprite::Create(
        FigureImage({1, 0.8f, 0.88f, 1}, {1, 0.92f, 0.95f, 1}), {}, {0.5f, 0.5f}, 16);
    belovedSprite.sortingOrder = 10;
    belovedSprite.flipX = true;

    AddLight(scene, {-9.5f, -3.3f}, {1.0f, 0.72f, 0.42f}, 1.2f, 0.6f, 4.5f);
    AddLight(scene, {0.5f, 6.7f}, {1.0f, 0.82f, 0.9f}, 1.0f, 0.4f, 3.2f);
    counts.lights = 2;
    // The past lives: pale lights strung along the way the hero went before.
    for (int i = 0; i < 17; ++i) {
        float t = static_cast<float>(i) / 16;
        Vector2 at{-12 + 22 * t, -3.5f + 6 * std::sin(t * 3.0f) + 2 * t};
        AddLight(scene, at, {0.7f, 0.8f, 1.0f}, 0.55f, 0.1f, 1.5f);
        ++counts.lights;
    }
    AddLight(scene, {12.5f, -7.5f}, {0.55f, 0.7f, 1.0f}, 0.8f, 0.5f, 3.0f);
    ++counts.lights;

    // A splash on the middle water.
    auto& splash = scene.CreateObject("splash");
    splash.transform().set_localPosition({1.0f, -0.8f, 0});
    auto& particles = splash.AddComponent<engine::ParticleSystem>();
    particles.sprite = drop;
    particles.burstCount = 10;
    particles.startColor = {0.8f, 0.9f, 1, 0.9f};
    particles.sortingOrder = 6;
    particles.Play();

    // In place of a line of text until the UI draws one: a caption quad.
    auto& caption = scene.CreateObject("caption");
    caption.transform().set_localPosition({0, 7.6f, 0});
    auto& captionSprite = caption.AddComponent<engine::SpriteRenderer>();
    captionSprite.sprite = engine::Sprite::Create(CaptionImage(), {}, {0.5f, 0.5f}, 40);
    captionSprite.sortingOrder = 20;
    return counts;
}

}  // namespace render_scene
