/*
 * Launches an emotion, moves it in a straight line and returns it to its pool when it strikes the
 * pledge or drifts out of bounds. Init draws a kind and an angle, LaunchFor turns the angle into a
 * start point and a heading, and FixedUpdate then follows the stored direction without looking at
 * the pledge again. The pledge must be set before a launch, because the aim is its position at
 * that moment.
 */
#include "pledge/level_swear_emotion.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "core/save_data.h"
#include "engine/loop/loop.h"
#include "engine/physics/physics.h"
#include "pledge/emotion_kinds.h"
#include "pledge/level_swear_pledge.h"
#include "pledge/shatter/sprite_exploder.h"

namespace glimmer {

// Draws up to 30 are used as angles to the right; larger ones gain 120 and point left, while the
// tilt stays small. For b = 45 and an aim at the origin the tilt is -15, the angle 165, and the
// line meets x = -17 at y of about 4.55.
Level_Swear_Emotion::Launch Level_Swear_Emotion::LaunchFor(int b, engine::Vector2 a) {
    Launch out;
    out.tilt = static_cast<float>(b > 30 ? b - 60 : b);
    const float c = static_cast<float>(b <= 30 ? b : b + 120) * std::numbers::pi_v<float> / 180;
    const engine::Vector2 v{std::cos(c), std::sin(c)};
    out.heading = v;
    const float sy = v.y > 0 ? 1.0f : -1.0f;
    if (v.x >= -0.01f && v.x <= 0.01f) {
        out.position = {a.x, rectH * sy};
        return out;
    }
    const float X = v.x > 0 ? rectW : -rectW;
    const float Y = a.y + v.y * (X - a.x) / v.x;
    if (-rectH < Y && Y < rectH) {
        out.position = {X, Y};
    } else {
        // The line meets the top or bottom before the side, so x is solved instead. Aim (0, 8)
        // with b = 30 gives Y of about 17.8, so the start is about (3.46, 10).
        out.position = {a.x + v.x * (rectH * sy - a.y) / v.y, rectH * sy};
    }
    return out;
}

float Level_Swear_Emotion::SpeedFor(float speedAcce, int levelIndex, int kind) {
    const float level = static_cast<float>(levelIndex) / 100;
    const EmotionKind* row = EmotionKindAt(kind);
    return 1 + speedAcce * level + (row ? row->extraSpeedPerLevel * level : 0);
}

void Level_Swear_Emotion::Awake() {
    // A copy of the template finds its own renderer.
    sprr = gameObject().GetComponent<engine::SpriteRenderer>();
}

void Level_Swear_Emotion::Init(Level_Swear_Pledge* p, Pool* pool) {
    pledge = p;
    belongPool = pool;
    Init();
}

void Level_Swear_Emotion::OnEnable() {
    // Until Init(p, pool) has run there is no pledge to aim at, and Init() would dereference null.
    if (pledge) Init();
}

void Level_Swear_Emotion::Init() {
    moveSpeed = 1;
    selfIndex = engine::Random::Range(0, static_cast<int>(sprites.size()));
    if (sprr && selfIndex < static_cast<int>(sprites.size())) {
        sprr->sprite = sprites[static_cast<size_t>(selfIndex)];
    }
    const int b = engine::Random::Range(-30, 90);
    const engine::Vector2 aim = pledge->transform().position().xy();
    const Launch launch = LaunchFor(b, aim);
    transform().set_localEulerAngles({0, 0, launch.tilt});
    moveSpeed = SpeedFor(speedAcce, SaveData::Data().levelIndex, selfIndex);
    transform().set_position({launch.position.x, launch.position.y, 0});
    dir = {-launch.heading.x, -launch.heading.y, 0};
}

void Level_Swear_Emotion::FixedUpdate() {
    engine::Transform& t = transform();
    t.set_position(t.position() + dir * (moveSpeed * engine::Time::fixedDeltaTime()));
    const engine::Vector3 p = t.position();
    // These limits lie one unit beyond the launch rectangle, so a fresh emotion is not sent
    // straight back.
    if (p.x > 18 || p.x < -18 || p.y < -11 || p.y > 11) BackPool();
}

void Level_Swear_Emotion::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("pledge")) return;
    if (auto* target = other.gameObject().GetComponent<Level_Swear_Pledge>()) {
        target->CollEmo(*this);
    }
}

void Level_Swear_Emotion::BackPool() {
    if (belongPool) belongPool->EnPool(&gameObject());
}

engine::GameObject& Level_Swear_Emotion::Splite() {
    engine::GameObject& holder = scene().CreateObject(gameObject().name() + " pieces");
    if (!sprr) return holder;
    const engine::SpriteBounds bounds = sprr->worldBounds();
    const engine::Vector2 corner = (bounds.min + bounds.max) * 0.5f;
    const auto& shared = sprr->sharedMaterial();
    auto mat =
        shared ? std::make_shared<engine::Material>(*shared) : std::make_shared<engine::Material>();
    mat->mainTexture = sprr->sprite.texture;
    // A piece size of 3 exceeds both sides, so Sites returns just the four corners and the
    // rectangle splits into two large triangles.
    for (engine::GameObject* piece : SpriteExploder::GenerateTriangularPieces(
             gameObject(), {corner.x, corner.y, 2.4f, 0.8f}, 3, mat)) {
        piece->SetParent(&holder, true);
    }
    return holder;
}

}  // namespace glimmer
