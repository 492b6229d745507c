// The base of everything the world renderer draws: a sorting order and materials.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace engine {

class DrawList;

class Renderer : public Behaviour {
  public:
    Renderer() = default;
    // A copy shares the materials but owns none of them: its first material() makes its own.
    Renderer(const Renderer& o)
        : Behaviour(o), sortingOrder(o.sortingOrder), materials_(o.materials_) {}
    ~Renderer() override = default;

    // Higher orders are drawn on top; equal orders keep the scene's order.
    int sortingOrder = 0;

    // The first material, shared with whoever else was given it; null when none is set.
    const std::shared_ptr<Material>& sharedMaterial() const;
    void set_sharedMaterial(std::shared_ptr<Material> material);
    // One material per sub-mesh for mesh renderers; the last one serves any further sub-mesh.
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void set_sharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // This renderer's own first material: the shared one (or a default) is copied the first
    // time, so changing it changes nothing else.
    Material& material();

    // Appends this renderer's geometry for one frame, in world units.
    virtual void Collect(DrawList& list) = 0;

  protected:
    // The material of sub-mesh i, or a plain default.
    const Material& MaterialFor(size_t index) const;

  private:
    std::vector<std::shared_ptr<Material>> materials_;
    bool ownsFirst_ = false;
};

}  // namespace engine
