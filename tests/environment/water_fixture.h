// A small scene for the water: a manager with plain templates, rooms given as sets of stone
// cells, and splash pools that count what they make.
#pragma once

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "core/game_config.h"
#include "engine/loop/loop.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "environment/water_hor.h"
#include "environment/water_mgr.h"
#include "environment/water_ver.h"
#include "level/tile_block.h"
#include "support/engine_fixture.h"

namespace testing_support {

struct CellBox {
    int c0, c1, r0, r1;  // columns c0..c1, rows r0..r1, inclusive
};

// A room's "level" block with stone on the given boxes of cells.
inline glimmer::TileBlock RoomOf(const engine::Tile& stone, std::initializer_list<CellBox> boxes) {
    constexpr int kWidth = glimmer::GameConfig::mapWidth;
    glimmer::TileBlock block(static_cast<size_t>(kWidth * glimmer::GameConfig::mapHeight), nullptr);
    for (const CellBox& box : boxes) {
        for (int r = box.r0; r <= box.r1; ++r) {
            for (int c = box.c0; c <= box.c1; ++c)
                block[static_cast<size_t>(c + kWidth * r)] = &stone;
        }
    }
    return block;
}

class WaterTest : public EngineTest {
  protected:
    // The template of a body as the game's: mesh, collider, tag and a Water_hor.
    engine::GameObject& BodyTemplate() {
        engine::GameObject& tpl = scene().CreateTemplate("Body");
        tpl.set_tag("Water_hov");
        tpl.AddComponent<engine::MeshFilter>();
        tpl.AddComponent<engine::MeshRenderer>();
        tpl.AddComponent<engine::BoxCollider>().isTrigger = true;
        tpl.AddComponent<glimmer::Water_hor>();
        return tpl;
    }

    glimmer::WaterMgr& MakeManager(const char* name = "WaterMgr") {
        auto& manager = scene().CreateObject(name).AddComponent<glimmer::WaterMgr>();
        manager.bodyTemplate = &BodyTemplate();
        engine::GameObject& fall = scene().CreateTemplate("Fall");
        fall.AddComponent<engine::MeshFilter>();
        fall.AddComponent<engine::MeshRenderer>();
        fall.AddComponent<glimmer::Water_ver>();
        manager.fallTemplate = &fall;
        engine::GameObject& splash = scene().CreateTemplate("Splash");
        splash.AddComponent<engine::ParticleSystem>();
        manager.splashTemplate = &splash;
        return manager;
    }

    // A body standing alone at world x, from its own template.
    glimmer::Water_hor& MakeBody(float left, float right, int lrRadian,
                                 std::shared_ptr<glimmer::SplashPool> pool = nullptr,
                                 engine::Vector3 at = {0, 0, 0}) {
        engine::GameObject& go = scene().Instantiate(BodyTemplate());
        go.transform().set_position(at);
        auto& body = *go.GetComponent<glimmer::Water_hor>();
        body.Init(left, right, lrRadian, std::move(pool));
        return body;
    }

    // A pool whose maker makes a particle system on an object of its own and counts it.
    std::shared_ptr<glimmer::SplashPool> CountingPool() {
        return std::make_shared<glimmer::SplashPool>(
            [this] {
                ++splashesMade;
                return &scene().CreateObject("splash").AddComponent<engine::ParticleSystem>();
            },
            nullptr, nullptr, 128);
    }

    static std::vector<float> Heights(const glimmer::Water_hor& body) {
        std::vector<float> heights;
        for (int i = 0; i < body.length; ++i) heights.push_back(body.HeightAt(i));
        return heights;
    }

    engine::Tile stone{"stone", {}, engine::Color::White()};
    int splashesMade = 0;
};

}  // namespace testing_support
