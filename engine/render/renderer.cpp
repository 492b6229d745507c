/*
 * Keeps a renderer's material list and decides when a material is copied. The setters store shared
 * pointers and clear ownsFirst_; material() replaces the first entry with a private copy and sets
 * the flag, so later calls return that same copy. From then on sharedMaterial() returns the
 * private copy too.
 */
#include "engine/render/renderer.h"

#include <utility>

namespace engine {
namespace {
// sharedMaterial() returns a reference, so the null pointer it gives for an empty list needs
// storage that outlives the call.
const std::shared_ptr<Material> kNoMaterial;
}

const std::shared_ptr<Material>& Renderer::sharedMaterial() const {
    return materials_.empty() ? kNoMaterial : materials_.front();
}

void Renderer::set_sharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
    } else {
        materials_.front() = std::move(material);
    }
    // The new first material may be in use elsewhere, so the next material() call must copy it
    // before handing it out for changes.
    ownsFirst_ = false;
}

void Renderer::set_sharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    ownsFirst_ = false;
}

Material& Renderer::material() {
    if (!ownsFirst_ || materials_.empty() || !materials_.front()) {
        auto own = materials_.empty() || !materials_.front()
                       ? std::make_shared<Material>()
                       : std::make_shared<Material>(*materials_.front());
        if (materials_.empty()) {
            materials_.push_back(std::move(own));
        } else {
            materials_.front() = std::move(own);
        }
        ownsFirst_ = true;
    }
    return *materials_.front();
}

const Material& Renderer::MaterialFor(size_t index) const {
    static const Material kDefault;
    if (materials_.empty()) return kDefault;
    // With two materials, sub-mesh 5 gets the one at index 1. A null entry falls back to the
    // default.
    const auto& m = materials_[index < materials_.size() ? index : materials_.size() - 1];
    return m ? *m : kDefault;
}

}  // namespace engine
