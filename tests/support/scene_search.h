// Finds an object by name anywhere in a scene, inactive ones too (Scene::Find skips those).
#pragma once

#include <string_view>

#include "engine/scene/scene.h"

namespace testing_support {

inline engine::GameObject* FindIn(engine::GameObject& at, std::string_view name) {
    if (at.name() == name) return &at;
    for (size_t i = 0; i < at.childCount(); ++i) {
        if (engine::GameObject* found = FindIn(*at.GetChild(i), name)) return found;
    }
    return nullptr;
}

inline engine::GameObject* FindAnywhere(engine::Scene& scene, std::string_view name) {
    for (size_t i = 0; i < scene.rootCount(); ++i) {
        if (engine::GameObject* found = FindIn(scene.GetRoot(i), name)) return found;
    }
    return nullptr;
}

}  // namespace testing_support
