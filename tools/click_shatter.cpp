/*
 * Turns each touch that has just begun into a world point, finds the sprite there and puts flying
 * triangular pieces in its place for a while. Update asks SpriteAt for the sprite and hands it to
 * Shatter, which hides it, lists it in shattering_ and starts the routine Fly. Fly moves the
 * pieces frame by frame, then destroys them, enables the sprite and takes it off the list.
 * SpriteAt reads the same list, so a sprite in flight cannot be picked twice.
 */
#include "tools/click_shatter.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/loop/loop.h"
#include "pledge/shatter/sprite_exploder.h"

namespace glimmer {
namespace {

using engine::Vector2;

// Walks depth first, a parent before its children, and SpriteAt's rule for ties rests on this
// order. An inactive object, or one about to be destroyed, cuts off its whole subtree.
void Collect(engine::GameObject& go, std::vector<engine::SpriteRenderer*>& out) {
    if (!go.activeSelf() || go.destroyRequested()) return;
    if (auto* sprr = go.GetComponent<engine::SpriteRenderer>()) out.push_back(sprr);
    for (size_t i = 0; i < go.childCount(); ++i) Collect(*go.GetChild(i), out);
}

}  // namespace

engine::SpriteRenderer* ClickShatter::SpriteAt(Vector2 world) const {
    std::vector<engine::SpriteRenderer*> drawn;
    for (size_t i = 0; i < scene().rootCount(); ++i) Collect(scene().GetRoot(i), drawn);
    engine::SpriteRenderer* top = nullptr;
    for (engine::SpriteRenderer* sprr : drawn) {
        if (!sprr->enabled() || !sprr->sprite.valid()) continue;
        // Keeps a second flight from starting even if something else enables the sprite during the
        // first.
        if (std::find(shattering_.begin(), shattering_.end(), sprr) != shattering_.end()) continue;
        const engine::SpriteBounds b = sprr->worldBounds();
        if (world.x < b.min.x || world.x > b.max.x || world.y < b.min.y || world.y > b.max.y) {
            continue;
        }
        // With >= the later of two equal orders wins: of two sprites at order 5, the second
        // replaces the first.
        if (!top || sprr->sortingOrder >= top->sortingOrder) top = sprr;
    }
    return top;
}

void ClickShatter::Update() {
    const engine::InputSystem& input = engine::Engine::Current().input();
    const int width = input.screenWidth(), height = input.screenHeight();
    const engine::View view = engine::View::Of(camera, {width, height});
    for (const engine::Touch& touch : input.touches()) {
        if (touch.phase != engine::TouchPhase::Began) continue;
        // Touches count y up from the bottom; the view's pixels count down from the top.
        const Vector2 pixel{touch.position.x, static_cast<float>(height) - touch.position.y};
        if (engine::SpriteRenderer* sprr = SpriteAt(view.ToWorld(pixel))) Shatter(*sprr);
    }
}

void ClickShatter::Shatter(engine::SpriteRenderer& sprr) {
    const engine::SpriteBounds b = sprr.worldBounds();
    const Vector2 size = b.size();
    engine::GameObject& group = SpriteExploder::GenerateTriangularPieces(
        sprr, {b.min.x, b.min.y, size.x, size.y}, sprr.color);
    sprr.set_enabled(false);
    shattering_.emplace_back(&sprr);
    StartRoutine(Fly(&group, &sprr, (b.min + b.max) * 0.5f));
}

engine::Routine ClickShatter::Fly(engine::Ref<engine::GameObject> group,
                                  engine::Ref<engine::SpriteRenderer> sprr, Vector2 centre) {
    std::vector<Vector2> speeds;
    std::vector<float> spins;
    for (size_t i = 0; i < group->childCount(); ++i) {
        const Vector2 away = group->GetChild(i)->transform().position().xy() - centre;
        const float length = away.Length();
        // A piece lying on the centre has no direction, and dividing by its length would give no
        // usable number, so it goes straight up.
        const Vector2 out = length > 0.00001f ? away / length : Vector2{0, 1};
        // The outward speed is 2 to 4 units a second, with 2 more upwards: a piece due right of
        // the centre with a factor of 1.5 starts at (3, 2).
        speeds.push_back(out * (kBurstSpeed * engine::Random::Range(1.0f, 2.0f)) +
                         Vector2{0, kBurstSpeed});
        spins.push_back(engine::Random::Range(-360.0f, 360.0f));
    }
    auto* first = group->childCount() > 0 ? group->GetChild(0)->GetComponent<engine::MeshRenderer>()
                                          : nullptr;
    // The fade is scaled from this alpha, so a sprite that was half transparent starts at half. It
    // is applied to the first piece's shared material, and so shows on the pieces that use that
    // same material.
    const float alpha = first && first->sharedMaterial() ? first->sharedMaterial()->color.a : 1;
    const double start = engine::Time::timeAsDouble();
    while (group && !engine::Time::HasPassed(start, kFlightSeconds)) {
        co_await engine::NextFrame{};
        // The group may have been destroyed during the wait, so it is tested again before its
        // children are touched.
        if (!group) break;
        const float dt = engine::Time::deltaTime();
        const float t = std::min(1.0f, engine::Time::SecondsSince(start) / kFlightSeconds);
        for (size_t i = 0; i < group->childCount() && i < speeds.size(); ++i) {
            engine::Transform& shard = group->GetChild(i)->transform();
            // Speed changes before position; at 6 units per second squared, an upward speed of 2
            // is used up in a third of a second.
            speeds[i].y -= kGravity * dt;
            shard.set_position(shard.position() + engine::Vector3(speeds[i] * dt));
            engine::Vector3 euler = shard.eulerAngles();
            euler.z += spins[i] * dt;
            shard.set_eulerAngles(euler);
        }
        if (first && first->sharedMaterial()) first->sharedMaterial()->color.a = alpha * (1 - t);
    }
    // The pieces and the sprite can each disappear independently of the other, so each is tested
    // by itself.
    if (group) group->scene().Destroy(*group);
    if (sprr) sprr->set_enabled(true);
    std::erase(shattering_, sprr);
}

}  // namespace glimmer
