// Water_hor: one horizontal water body, a strip whose top edge is a row of points 0.05 apart
// moved every physics step by a damped spring wave. Pushes move single points; deep inside
// the strip they also play a splash from the manager's shared pool.
#pragma once

#include <memory>
#include <vector>

#include "engine/base/base.h"
#include "engine/scene/scene.h"
#include "environment/splash_pool.h"

namespace engine {
class Mesh;
}  // namespace engine

namespace glimmer {

class Water_hor : public engine::Behaviour {
  public:
    std::shared_ptr<engine::Mesh> mesh;
    float leftLimit = 0;
    float rightLimit = 0;
    float height = 0.3f;
    engine::Color upColor = engine::Color::White();
    engine::Color downColor = engine::Color::White();
    std::vector<engine::Vector3> curVertices;
    static constexpr float inter = 0.05f;
    static constexpr int sidePoint = 3;
    int length = 0;
    int lrRadian = 0;
    std::shared_ptr<SplashPool> particlePool;
    float spreadSp = 1;
    float damping = 1;
    float mkx = 0;
    float mky = 0;
    float mkz = 0;
    std::vector<float> preHeights;
    std::vector<float> nextHeights;
    // How long a splash stays out of the pool.
    static constexpr float wait1sce = 1.0f;

    void Init(float left, float right, int lrRadian, std::shared_ptr<SplashPool> particlePool);
    // Room for this many splashes out at once, so that a peak grows no list while it plays.
    void ReserveSplashes(size_t most);
    // Pushes the surface at world x = pos.x by f (negative is down); pos.y is not used.
    void AddForce(engine::Vector2 pos, float f);

    // The height of surface point i above the rest line.
    float HeightAt(int i) const { return curVertices[static_cast<size_t>(2 * i)].y; }
    size_t splashesOut() const { return splashesOut_.size(); }
    // Level and still since the last step: the steps skip it until the next push.
    bool atRest() const { return atRest_; }

  protected:
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void CreatMesh();
    void InitMk();
    void UpdateHeight();
    void AddForce(int x, float f);
    void PlaySplash(float x);
    void ReturnSplash(engine::ParticleSystem* splash);

    struct Splash {
        engine::Ref<engine::ParticleSystem> particles;
        double since;
    };
    // Splashes out of the pool, oldest first; kept between splashes so that a steady rain
    // allocates nothing (the one reused wait of every splash of this body).
    std::vector<Splash> splashesOut_;
    // The simulated points' heights (those of curVertices) side by side for the steps: entry i
    // for point i from 2 to L-3, and 0 at the entries of the side points, which are no
    // neighbours of the simulated ones. preHeights and nextHeights are laid out the same way.
    std::vector<float> heights_;
    bool atRest_ = false;
};

}  // namespace glimmer
