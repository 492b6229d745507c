// Particle bursts: Play emits a burst at the object's position; each particle flies with its
// own speed and direction, falls with gravity and fades out over its lifetime. Particles live
// in world space, so moving the object later does not drag them along.
#pragma once

#include <span>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

struct Particle {
    Vector2 position;
    Vector2 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 0.1f;
};

class ParticleSystem : public Renderer {
  public:
    int burstCount = 12;
    float lifetimeMin = 0.4f, lifetimeMax = 0.6f;
    float speedMin = 1, speedMax = 2;
    // Emission direction in degrees (90 is up) and the full width of the cone around it.
    float direction = 90;
    float spread = 120;
    // World units per second squared, pulling down.
    float gravity = 9.8f;
    float sizeMin = 0.05f, sizeMax = 0.1f;
    Color startColor = Color::White();
    // Alpha falls from the start colour's to 0 over each particle's life.
    bool fadeOut = true;
    // Shown on each particle; without one a particle is a plain square of its colour.
    Sprite sprite;
    bool playOnAwake = false;

    // Clears what is alive and emits a new burst.
    void Play();
    // Clears every particle at once.
    void Clear() { particles_.clear(); }
    bool isPlaying() const { return !particles_.empty(); }
    std::span<const Particle> particles() const { return particles_; }
    // The colour a particle is drawn with now.
    Color ColorOf(const Particle& particle) const;

    void Collect(DrawList& list) override;

  protected:
    void Awake() override;
    void Update() override;

  private:
    std::vector<Particle> particles_;
};

}  // namespace engine
