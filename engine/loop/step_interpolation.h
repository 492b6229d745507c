// Smooth drawing of objects that move in physics steps. Steps are 0.02 s and frames are not,
// so a frame may fall between steps with nothing new to show; an object that opts in with a
// StepInterpolation is drawn between its last two step positions, by how far the frame's time
// is past the last step. Its real position, and everything physics reads, stays as it is.
#pragma once

#include <vector>

#include "engine/base/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace engine {

class DrawnPositions;

class StepInterpolation : public Component, private MoveListener {
  public:
    StepInterpolation() = default;
    // A copy takes no history: it starts where its object is when attached.
    StepInterpolation(const StepInterpolation& o) : Component(o) {}
    ~StepInterpolation() override;

    // A teleport made inside a physics step: the object is drawn where the step leaves it,
    // not slid there. Moves outside steps (frame hooks, routines) need no call: they are
    // always drawn at once where they land.
    void Snap();

  protected:
    void OnAttach() override;
    void OnDetach() override;

  private:
    friend class DrawnPositions;
    void Reset();
    void LocalPositionSet() override;
    // Still where the last two steps left it and drawn there: the passes have nothing to do
    // for it until it moves.
    bool Settled() const;

    DrawnPositions* registry_ = nullptr;
    Vector3 previous_{0, 0, 0};  // local positions after the last two steps
    Vector3 current_{0, 0, 0};
    bool snapAfterStep_ = false;
    bool moving_ = false;  // on the registry's list of those it passes over
};

// The engine's list of interpolated objects, told about every step and every frame drawn.
// Its passes go over the objects that moved lately, whether active or not; one that keeps
// still leaves the list once it is drawn where it is, and comes back when it is moved.
class DrawnPositions {
  public:
    void Register(StepInterpolation* object);
    void Unregister(StepInterpolation* object);
    // Back on the list: the object is moved, or asked to snap.
    void Wake(StepInterpolation* object);

    void BeforeStep();
    void AfterStep();
    // Sets the drawn position of every interpolated object for the frame about to be drawn.
    void PrepareFrame(float blend);

  private:
    std::vector<StepInterpolation*> moving_;
};

}  // namespace engine
