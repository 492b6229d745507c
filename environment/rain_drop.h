// RainDrop: one drop of a Rain. It falls straight down in physics steps from the top of the
// room; on touching anything it pushes the water it hit, slows, fades out within half a second
// and goes back to its rain's pool. A drop that falls for five seconds is hidden for good.
#pragma once

#include <cstddef>
#include <new>

#include "core/generic_pool.h"
#include "engine/base/base.h"
#include "engine/scene/scene.h"

namespace engine {
class Collider;
class SpriteRenderer;
}  // namespace engine

namespace glimmer {

class RainDrop;
using RainPool = GenericPool<RainDrop*>;

class RainDrop : public engine::Behaviour {
  public:
    // Each starts a cache line: the scene's walk reads the first, and a drop's steps and
    // frames the next (the behaviour's end and the fields up to belongPool), so a step over a
    // rain the drawing has pushed out of the cache fetches two lines a drop.
    static void* operator new(size_t bytes) {
        return ::operator new (bytes, std::align_val_t{kLine});
    }
    static void operator delete(void* at) { ::operator delete (at, std::align_val_t{kLine}); }

    static constexpr float lifeTime = 5.0f;
    static constexpr float fadeTime = 0.5f;
    float startTime = 0;
    engine::Vector3 dropStep{0, 0, 0};
    bool fading = false;
    float dropSpeed = 5;
    RainPool* belongPool = nullptr;
    engine::Ref<engine::SpriteRenderer> self_sp;
    engine::Color originColor = engine::Color::White();
    engine::Vector3 originScale{1, 1, 1};

    void CreatInit();
    void Init(float speed, engine::Vector2 initPos);
    void Fade();
    // Forgets a fade under way: the drop has gone back to its pool another way (the end of
    // the rain), so the fade's end must not return it a second time.
    void StopFade();

  protected:
    void FixedUpdate() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    static constexpr size_t kLine = 64;
    void FadeProgress(float f);
    void FadeEnd();

    double fadeStart_ = 0;
    engine::Ref<engine::Collider> box_;
};

}  // namespace glimmer
