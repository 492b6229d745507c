// CastView: a development view of the box casts. The C key shows or hides, drawn over the
// room, every cast of the last physics step (the hero's three each step): the box where it
// starts, the box where it stops, red where it met something, with the surface's normal.
#pragma once

#include <memory>
#include <vector>

#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/scene/scene.h"

namespace glimmer {

class CastView : public engine::Behaviour {
  public:
    static constexpr engine::Key kToggleKey = engine::Key::C;
    static constexpr float kLineWidth = 0.04f;
    static constexpr int kSortingOrder = 1000;  // over everything in the room

    bool showing = false;
    // The casts of the last physics step while showing.
    const std::vector<engine::CastRecord>& shown() const { return shown_; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void Update() override;

  private:
    void Redraw();
    void AddBox(engine::Vector2 centre, engine::Vector2 size, float angle, engine::Color color);
    void AddLine(engine::Vector2 from, engine::Vector2 to, engine::Color color);

    std::vector<engine::CastRecord> pending_;
    std::vector<engine::CastRecord> shown_;
    std::shared_ptr<engine::Mesh> mesh_;
    std::vector<engine::Vector3> vertices_;
    std::vector<engine::Color> colors_;
    std::vector<int> triangles_;
};

}  // namespace glimmer
