/*
 * Steers and fills the pledge from player input, and takes fill away when an emotion strikes.
 * OnEnable derives the speeds from the saved level, FixedUpdate moves and fills, and a full bar
 * raises level_swear_end, whose enterLevel stage hides the pledge through OutPledge. A strike runs
 * through CollEmo, which applies the loss and the penalty, breaks off the lost strip and then
 * releases the emotion. MaskSize must follow each change of fill or glow, since the width shown is
 * stored in the mask's scale.
 */
#include "pledge/level_swear_pledge.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/generic_tools.h"
#include "core/input_singleton.h"
#include "core/save_data.h"
#include "engine/render/render.h"
#include "pledge/emotion_kinds.h"
#include "pledge/level_swear_emotion.h"
#include "pledge/shatter/sprite_exploder.h"

namespace glimmer {
namespace {

using engine::Vector2;
using engine::Vector3;

Vector2 Turned(Vector2 v, float degrees) {
    const float r = degrees * std::numbers::pi_v<float> / 180;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// A vector too short to have a direction gives zero, which avoids a division by zero for a shard
// lying right on the centre.
Vector2 Normalised(Vector2 v) {
    const float length = v.Length();
    return length > 0.00001f ? v / length : Vector2{};
}

// The group's one shared material, faded as the shards close in.
void FadeGroup(engine::GameObject& group, float alpha) {
    // A rectangle without area yields a group with no children, so there may be no first child to
    // ask.
    if (group.childCount() == 0) return;
    auto* renderer = group.GetChild(0)->GetComponent<engine::MeshRenderer>();
    if (!renderer || !renderer->sharedMaterial()) return;
    renderer->sharedMaterial()->color.a = alpha;
}

}  // namespace

void Level_Swear_Pledge::Awake() {
    connections_.Listen(signals::level_swear_end, signals::SwearEndStage::enterLevel, this,
                        &Level_Swear_Pledge::OutPledge);
}

void Level_Swear_Pledge::Start() {
    gameObject().SetActive(false);
}

// Starts the interlude afresh each time the object is activated. At level 10 with pledgeSpeed 1,
// baseNum is 2, moveSpeed about 9.33 and progressSpeed 12, so an undisturbed hold fills the bar in
// about 8.3 seconds. The origin speeds keep the full values that the penalties work from.
void Level_Swear_Pledge::OnEnable() {
    const SaveDataPart& data = SaveData::Data();
    const float L = static_cast<float>(data.levelIndex);
    const float s = data.pledgeSpeed;
    transform().set_localPosition({-0.35f, 0, 0});
    baseNum = L / 10 + 1;
    moveSpeed = originMoveSpeed = (baseSpeed - L / 15) * s;
    progressSpeed = originProgressSpeed = (100 / L + 2) * s;
    set_Progress(0);
    MaskSize();
    selfLightSize = 0;
    StartRoutine(GenericTools::DelayFun_Cor(
        0.5f, [this](float f) { SelfLight(f); }, nullptr));
}

// There is no lower limit here: a strike at fill 3 first stores and signals -2, and CollEmo then
// sets 0. Listeners must accept a negative value in between.
void Level_Swear_Pledge::set_Progress(float value) {
    // 100 / 0 at level 0 fills without end in one step; NaN never gets in.
    progress = std::isnan(value) ? 0 : std::min(value, 100.0f);
    signals::pledgeProgress.Trigger(progress);
}

void Level_Swear_Pledge::FixedUpdate() {
    const float dt = engine::Time::fixedDeltaTime();
    InputSingleton& input = InputSingleton::Instance();
    Vector2 direction{input.LR(), input.UD()};
    const float length = direction.Length();
    // Unit length keeps diagonal movement as fast as straight movement.
    direction = length > 0.00001f ? direction / length : Vector2{};

    Vector3 p = transform().localPosition() + Vector3(direction * (moveSpeed * dt));
    // The limits are applied every step, so a knock that pushes the pledge past an edge is undone
    // here.
    p.x = std::clamp(p.x, -rectW, rectW);
    p.y = std::clamp(p.y, -rectH, rectH);
    transform().set_localPosition(p);

    if (input.Hold()) {
        set_Progress(progress + progressSpeed * dt);
        MaskSize();
    }
    if (progress >= 100) signals::level_swear_end.Trigger();
}

// Each point of fill adds 0.047 to the glow's width. With full glow, fill 50 gives m = 3.05 and
// puts the body at x = 1.175; fill 100 gives 5.4 and 0. The body shifts by half the missing width,
// so a bar maskMaxSize wide keeps its left end on the mask's left edge.
void Level_Swear_Pledge::MaskSize() {
    const float m = selfLightSize + progress * (maskMaxSize - kFullGlow) / 100;
    if (maskTrs) maskTrs->transform().set_localScale({m, 1, 1});
    if (body) body->transform().set_localPosition({maskMaxSize / 2 - m / 2, 0, 0});
}

void Level_Swear_Pledge::SelfLight(float f) {
    selfLightSize = kFullGlow * f;
    MaskSize();
}

void Level_Swear_Pledge::OutPledge() {
    gameObject().SetActive(false);
}

// The order matters. The penalty may take more fill, so the clamp and the loss come after it: with
// fill 8 and baseNum 2, a deep loss goes 8, 3, 1 and the strip stands for 7 points.
// SplitEmoAndSelf reads the mask's old width, so MaskSize has to wait for it. The emotion goes
// back last because the steps before it still read its place and sprite.
void Level_Swear_Pledge::CollEmo(Level_Swear_Emotion& emo) {
    engine::Log::Info("coll emo :" + std::to_string(emo.selfIndex));
    const float p0 = progress;
    set_Progress(p0 - 5);

    if (const EmotionKind* kind = EmotionKindAt(emo.selfIndex)) Penalise(kind->penalty, emo);
    if (progress < 0) set_Progress(0);
    SplitEmoAndSelf(emo, p0 - progress);
    MaskSize();
    if (onHurt) onHurt(emo);
    emo.BackPool();
}

void Level_Swear_Pledge::Penalise(EmotionPenalty penalty, const Level_Swear_Emotion& emo) {
    // The penalties run on the shared host: they go on while the pledge is hidden, and look
    // through a Ref so that a pledge destroyed meanwhile is left alone.
    engine::Ref<Level_Swear_Pledge> self(this);
    switch (penalty) {
        case EmotionPenalty::knock: {
            if (cor1) GenericTools::StopRoutine(cor1);
            // Taken once, because the emotion returns to its pool right after the strike. Adding d
            // times the frame time for a second moves the pledge by about d in all: struck from 2
            // units to the left, it slides about 2 units to the right.
            const Vector3 d = transform().position() - emo.transform().position();
            cor1 = GenericTools::DelayFun(
                1.0f,
                [self, d](float) {
                    if (!self) return;
                    engine::Transform& t = self->transform();
                    t.set_position(t.position() + d * engine::Time::deltaTime());
                },
                [self] {
                    // Clears the handle so that the next strike does not try to stop a routine
                    // that has already finished.
                    if (self) self->cor1 = {};
                });
            break;
        }
        case EmotionPenalty::slowMovement:
            if (cor2) GenericTools::StopRoutine(cor2);
            // Halved from the origin speed, not the current one, so repeated strikes restart the
            // slowdown without stacking. The routine then climbs back evenly: 0.75 of full speed
            // at t = 0.5, all of it at t = 1.
            moveSpeed = originMoveSpeed * 0.5f;
            cor2 = GenericTools::DelayFun(
                1.0f,
                [self](float t) {
                    if (self) self->moveSpeed = (t + 1) * self->originMoveSpeed * 0.5f;
                },
                [self] {
                    if (self) self->cor2 = {};
                });
            break;
        case EmotionPenalty::slowFilling:
            if (cor3) GenericTools::StopRoutine(cor3);
            progressSpeed = originProgressSpeed * 0.5f;
            cor3 = GenericTools::DelayFun(
                1.0f,
                [self](float t) {
                    if (self) self->progressSpeed = (t + 1) * self->originProgressSpeed * 0.5f;
                },
                [self] {
                    if (self) self->cor3 = {};
                });
            break;
        case EmotionPenalty::deepLoss:
            // Grows with the level: at level 10 baseNum is 2 and this takes 2 more points, at
            // level 40 it is 5 and takes 3.5. The result may be negative; CollEmo raises it to 0.
            set_Progress(progress - (baseNum * 0.5f + 1));
            break;
    }
}

void Level_Swear_Pledge::SplitEmoAndSelf(Level_Swear_Emotion& emo, float subSize) {
    engine::GameObject* parent = gameObject().parent();
    const Vector2 c = emo.transform().position().xy();
    // The emotion's sprite size in pixels: its region of the sheet, at 100 pixels a unit.
    float tw = 0, th = 0;
    engine::GameObject* emoGroup = nullptr;
    if (emo.sprr) {
        tw = static_cast<float>(emo.sprr->sprite.rect.width);
        th = static_cast<float>(emo.sprr->sprite.rect.height);
        const WorldRect rect{c.x - tw / 200, c.y - th / 200, tw / 100, th / 100};
        emoGroup = &SpriteExploder::GenerateTriangularPieces(*emo.sprr, rect, emo.sprr->color);
        emoGroup->SetParent(parent, true);
    }

    engine::GameObject* barGroup = nullptr;
    std::vector<float> distances;
    auto* bodyRenderer = body ? body->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (bodyRenderer) {
        // Uses the same 0.047 per point as MaskSize, so a loss of 5 gives a strip 0.235 wide. It
        // ends at the right edge of the bar as still shown, M / 2 from the pledge's middle. Its
        // height is the emotion's, so without an emotion renderer the group stays empty.
        const float u = subSize * (maskMaxSize - kFullGlow) / 100;
        const float M = maskTrs ? maskTrs->transform().localScale().x : 0;
        const Vector3 p = transform().position();
        const WorldRect rect{p.x + M / 2 - u, p.y - th / 200, u, th / 100};
        barGroup =
            &SpriteExploder::GenerateTriangularPieces(*bodyRenderer, rect, engine::Color::White());
        barGroup->SetParent(parent, true);
        for (size_t i = 0; i < barGroup->childCount(); ++i) {
            // The starting distances are kept because the animation scales them by 1 - t; scaling
            // the current distance each frame would compound the shrinking.
            distances.push_back((barGroup->GetChild(i)->transform().position().xy() - c).Length());
        }
    }

    // The animation outlives this call, so it holds Refs to the groups and a copy of the alpha,
    // and never touches the emotion, which may be flying again by then.
    engine::Ref<engine::GameObject> emoShards(emoGroup), barShards(barGroup);
    const float emoAlpha = emo.sprr ? emo.sprr->color.a : 1;
    GenericTools::DelayFun(
        1.0f,
        [emoShards, barShards, distances, c, emoAlpha](float t) {
            const float s = std::sin(t * std::numbers::pi_v<float>);
            const float dt = engine::Time::deltaTime();
            const float fade = 1 - t * t;
            if (emoShards) {
                for (size_t i = 0; i < emoShards->childCount(); ++i) {
                    engine::Transform& shard = emoShards->GetChild(i)->transform();
                    const Vector2 v = Turned(shard.position().xy() - c, dt * 90);
                    // For a steady s the radius settles at s, as 0.9 s + 0.1 s = s. Since s rises
                    // from 0 to 1 and falls back, the shards are drawn towards a ring that opens
                    // and closes round the point of contact.
                    shard.set_position(c + v * 0.9f + Normalised(v) * (0.1f * s));
                }
                FadeGroup(*emoShards, emoAlpha * fade);
            }
            if (barShards) {
                const size_t n = std::min(barShards->childCount(), distances.size());
                for (size_t i = 0; i < n; ++i) {
                    engine::Transform& shard = barShards->GetChild(i)->transform();
                    // Each shard turns 30 degrees a second faster than the one before, which fans
                    // the strip out: shard 0 makes one turn, shard 6 one and a half. All of them
                    // reach the centre at t = 1.
                    const float degrees = dt * (360 + 30 * static_cast<float>(i));
                    const Vector2 v = Turned(shard.position().xy() - c, degrees);
                    shard.set_position(c + Normalised(v) * ((1 - t) * distances[i]));
                }
                FadeGroup(*barShards, fade);
            }
        },
        [emoShards, barShards] {
            if (emoShards) emoShards->scene().Destroy(*emoShards);
            if (barShards) barShards->scene().Destroy(*barShards);
        });
}

}  // namespace glimmer
