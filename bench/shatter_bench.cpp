// One emotion's contact with the pledge, as far as the shattering goes: the emotion broken
// into shards and the lost strip of the bar, each a group with one new material, at the
// sizes of the game's art. The shards are destroyed between iterations, untimed.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/geometry/geometry.h"
#include "engine/loop/headless_driver.h"
#include "engine/render/render.h"
#include "engine/scene/scene.h"
#include "pledge/shatter/sprite_exploder.h"

namespace {

using glimmer::SpriteExploder;
using glimmer::WorldRect;

struct ContactScene {
    ContactScene() {
        engine::Scene& scene = driver.scene();
        auto sheet = std::make_shared<engine::Image>(640, 160, engine::Color::White());
        engine::GameObject& emo = scene.CreateObject("Emotion");
        emo.transform().set_position({3, 2, 0});
        emo.transform().set_localEulerAngles({0, 0, 20});
        emotion = &emo.AddComponent<engine::SpriteRenderer>();
        emotion->sprite = engine::Sprite::Create(sheet, {160, 0, 160, 160});
        emotion->set_sharedMaterial(std::make_shared<engine::Material>());

        auto barImage = std::make_shared<engine::Image>(540, 48, engine::Color::White());
        engine::GameObject& body = scene.CreateObject("Body");
        body.transform().set_position({1.2f, 2, 0});
        bar = &body.AddComponent<engine::SpriteRenderer>();
        bar->sprite = engine::Sprite::Create(barImage);
        bar->set_sharedMaterial(std::make_shared<engine::Material>());
    }
    // A loss of 5 at progress 60 (a 0.235-unit strip), with the emotion's 1.6-unit square.
    void Shatter(std::vector<engine::GameObject*>& groups) {
        groups.push_back(&SpriteExploder::GenerateTriangularPieces(
            *emotion, {2.2f, 1.2f, 1.6f, 1.6f}, emotion->color));
        groups.push_back(&SpriteExploder::GenerateTriangularPieces(
            *bar, {1.2f + 1.6f - 0.235f, 1.2f, 0.235f, 1.6f}, engine::Color::White()));
    }
    void Clear(std::vector<engine::GameObject*>& groups) {
        for (engine::GameObject* g : groups) driver.scene().Destroy(*g);
        groups.clear();
        driver.StepFrame();
    }

    engine::HeadlessDriver driver;
    engine::SpriteRenderer* emotion = nullptr;
    engine::SpriteRenderer* bar = nullptr;
};

void BM_ShatterContact(benchmark::State& state) {
    ContactScene scene;
    std::vector<engine::GameObject*> groups;
    size_t pieces = 0;
    for (auto _ : state) {
        scene.Shatter(groups);
        state.PauseTiming();
        pieces = groups[0]->childCount() + groups[1]->childCount();
        scene.Clear(groups);
        state.ResumeTiming();
    }
    state.counters["pieces"] = static_cast<double>(pieces);
}
BENCHMARK(BM_ShatterContact)->Unit(benchmark::kMicrosecond);

// The two library calls alone, for the emotion's 16 sites and 18 triangles.
void BM_TriangulateAndClip(benchmark::State& state) {
    engine::HeadlessDriver driver;  // the exploder's random numbers
    const std::vector<engine::Vector2> sites = SpriteExploder::Sites(1.6f, 1.6f, 0.5f);
    const std::vector<engine::Vector2> border = {
        {-0.8f, -0.8f}, {-0.8f, 0.8f}, {0.8f, 0.8f}, {0.8f, -0.8f}};
    for (auto _ : state) {
        size_t polygons = 0;
        for (const auto& t : engine::DelaunayTriangles(sites)) {
            const std::vector<engine::Vector2> tri = {sites[t[0]], sites[t[1]], sites[t[2]]};
            polygons += engine::IntersectPolygons(tri, border).size();
        }
        benchmark::DoNotOptimize(polygons);
    }
}
BENCHMARK(BM_TriangulateAndClip)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
