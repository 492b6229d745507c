/*
 * Stores named properties in two short lists, one of floats and one of four-float vectors,
 * searched from the front. Setting overwrites a match or appends, so a name occurs at most once in
 * each list.
 */
#include "engine/render/material.h"

namespace engine {

void Material::SetFloat(std::string_view property, float value) {
    for (auto& [name, v] : floats_) {
        if (name == property) {
            v = value;
            return;
        }
    }
    // A string is built only for a new name; later sets of the same property just compare.
    floats_.emplace_back(std::string(property), value);
}

float Material::GetFloat(std::string_view property) const {
    for (const auto& [name, v] : floats_) {
        if (name == property) return v;
    }
    return 0;
}

void Material::SetVector(std::string_view property, Float4 value) {
    for (auto& [name, v] : vectors_) {
        if (name == property) {
            v = value;
            return;
        }
    }
    vectors_.emplace_back(std::string(property), value);
}

Material::Float4 Material::GetVector(std::string_view property) const {
    for (const auto& [name, v] : vectors_) {
        if (name == property) return v;
    }
    return {0, 0, 0, 0};
}

// Tells a property set to zero from one never set, which the getters cannot.
bool Material::HasProperty(std::string_view property) const {
    for (const auto& entry : floats_) {
        if (entry.first == property) return true;
    }
    for (const auto& entry : vectors_) {
        if (entry.first == property) return true;
    }
    return false;
}

}  // namespace engine
