// How a renderer's geometry is drawn: colour, main texture, blend, named float properties,
// and, since there are no shaders, an optional vertex program that animates the geometry
// from those properties.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/image.h"
#include "engine/render/render_backend.h"

namespace engine {

class Material {
  public:
    // Runs on a renderer's vertices each drawn frame, before they are projected: positions in
    // world units, colours already tinted, uv in 0..1 of the texture (v down).
    using VertexProgram = std::function<void(const Material&, std::span<Vertex>)>;

    Material() = default;
    explicit Material(std::string name) : name_(std::move(name)) {}
    // A copy is a new material with the same settings, free to change on its own.
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }

    Color color = Color::White();
    std::shared_ptr<Image> mainTexture;
    BlendMode blend = BlendMode::Blend;
    // Drawn after the light map, at full colour whatever the lights: things that glow.
    bool unlit = false;
    VertexProgram vertexProgram;

    void SetFloat(std::string_view property, float value);
    // 0 for a property never set, as an unset shader property reads.
    float GetFloat(std::string_view property) const;
    bool HasProperty(std::string_view property) const;
    // Four-float properties, kept apart from the floats: zeros for one never set.
    using Float4 = std::array<float, 4>;
    void SetVector(std::string_view property, Float4 value);
    Float4 GetVector(std::string_view property) const;

    void Apply(std::span<Vertex> vertices) const {
        if (vertexProgram) vertexProgram(*this, vertices);
    }

  private:
    std::string name_;
    std::vector<std::pair<std::string, float>> floats_;
    std::vector<std::pair<std::string, Float4>> vectors_;
};

}  // namespace engine
