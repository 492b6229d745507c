/*
 * Simulates one burst of particles and turns the living ones into quads. Play refills the particle
 * list and switches updating on; Update ages and moves the particles, drops the dead and switches
 * updating off once it finds the list empty; Collect reads the same list without changing it.
 * Positions are already in world space, so Collect applies no object transform.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/random.h"
#include "engine/loop/time.h"
#include "engine/render/detail/draw_list.h"
#include "engine/scene/game_object.h"

namespace engine {

void ParticleSystem::Awake() {
    // Room for a burst from the start: a pooled system plays without allocating.
    particles_.reserve(static_cast<size_t>(std::max(burstCount, 0)));
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    particles_.clear();
    Vector2 origin = transform().position().xy();
    for (int i = 0; i < burstCount; ++i) {
        // The spread is centred on the direction: 90 with a spread of 120 gives angles from 30 to
        // 150 degrees.
        float degrees = direction + Random::Range(-0.5f, 0.5f) * spread;
        float radians = degrees * std::numbers::pi_v<float> / 180.0f;
        float speed = Random::Range(speedMin, speedMax);
        Particle p;
        p.position = origin;
        p.velocity = Vector2{std::cos(radians), std::sin(radians)} * speed;
        // The lower limit keeps the lifetime above zero, since ColorOf divides by it.
        p.lifetime = std::max(Random::Range(lifetimeMin, lifetimeMax), 1e-3f);
        p.size = Random::Range(sizeMin, sizeMax);
        particles_.push_back(p);
    }
    // Update switches itself off when the list is empty, so each burst has to switch it on again.
    set_updating(true);
}

void ParticleSystem::Update() {
    if (particles_.empty()) {
        // Nothing to move until the next burst.
        set_updating(false);
        return;
    }
    const float dt = Time::deltaTime();
    const float fall = gravity * dt;
    // Moves one particle and reports whether it has died. It changes the particle, so it must run
    // exactly once per particle and frame.
    auto step = [dt, fall](Particle& p) {
        p.age += dt;
        p.velocity.y -= fall;
        p.position += p.velocity * dt;
        return p.age >= p.lifetime;
    };
    // Moved in place; after the first that dies the living close up, in order.
    const size_t count = particles_.size();
    // With five particles of which 1 and 3 die, this loop stops at 1; the next one copies 2 to
    // slot 1 and 4 to slot 2, and the list shrinks to 3.
    size_t i = 0;
    while (i < count && !step(particles_[i])) ++i;
    if (i == count) return;
    size_t kept = i;
    for (++i; i < count; ++i) {
        if (!step(particles_[i])) particles_[kept++] = particles_[i];
    }
    particles_.resize(kept);
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    Color c = startColor;
    // At age 0.25 of a 0.5 lifetime the alpha is half the start colour's.
    if (fadeOut) c.a *= std::clamp(1 - p.age / p.lifetime, 0.0f, 1.0f);
    return c;
}

void ParticleSystem::Collect(DrawList& list) {
    if (particles_.empty()) return;
    const Material& mat = MaterialFor(0);
    bool textured = sprite.valid();
    list.Begin(sortingOrder, textured ? sprite.texture : mat.mainTexture, mat.blend);
    SpriteBounds b = textured ? sprite.bounds() : SpriteBounds{{-0.5f, -0.5f}, {0.5f, 0.5f}};
    Vector2 uv[4] = {};
    if (textured) {
        // The uv order matches the corners below: bottom-left, bottom-right, top-right, top-left.
        uv[0] = sprite.UvAt(b.min);
        uv[1] = sprite.UvAt({b.max.x, b.min.y});
        uv[2] = sprite.UvAt(b.max);
        uv[3] = sprite.UvAt({b.min.x, b.max.y});
    } else {
        Vector2 unit[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        std::copy(std::begin(unit), std::end(unit), uv);
    }
    // Each particle is its size wide, whatever the sprite's own size.
    float across = std::max(b.size().x, b.size().y);
    for (const Particle& p : particles_) {
        Color c = ColorOf(p) * mat.color;
        if (c.a <= 0) continue;
        // The longer side of the bounds becomes the particle's size: a 2 by 1 sprite at size 0.1
        // gives k = 0.05 and a quad of 0.1 by 0.05.
        float k = across > 0 ? p.size / across : 0;
        Vector2 corners[4] = {p.position + b.min * k, p.position + Vector2{b.max.x, b.min.y} * k,
                              p.position + b.max * k, p.position + Vector2{b.min.x, b.max.y} * k};
        list.AddQuad(corners, c, uv);
    }
    list.End(&mat);
}

}  // namespace engine
