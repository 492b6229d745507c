// CreatSaveMesh: a development tool. On its first frame it builds a mesh of two overlapping
// textured quads and bakes the two textures into one picture at the places the quads take,
// 100 pixels a unit, written as "savepng.png" in the per-user data folder.
#pragma once

#include <memory>
#include <string>

#include "engine/base/base.h"
#include "engine/render/render.h"
#include "engine/scene/scene.h"

namespace glimmer {

// A texture as the scene gives it: its picture and the name the log calls it by.
struct BakeTexture {
    std::string name;
    std::shared_ptr<engine::Image> image;
};

class CreatSaveMesh : public engine::Behaviour {
  public:
    static constexpr float kPixelsPerUnit = 100;
    static constexpr const char* kFileName = "/savepng.png";

    // Scene data.
    BakeTexture sp1;
    BakeTexture sp2;
    // Drawn through for each texture; its "_V4" is set per quad (see DrawTiled).
    std::shared_ptr<engine::Material> rendermat;

    engine::Ref<engine::MeshFilter> mf;
    engine::Ref<engine::MeshRenderer> mr;

    void CreatMesh();
    void SaveMesh();
    // Writes the picture; false (logged) when it cannot be written.
    bool SaveTexture(const engine::Image& rt);

    // Where the last run wrote its picture; empty until one was written.
    const std::string& savedPath() const { return savedPath_; }

    // The blit of rendermat's shader: every target pixel whose coordinate t (0..1 over the
    // target, y up) maps through t * (x, y) + (z, w) of "_V4" into the unit square takes the
    // main texture there, over what the target holds; the rest is left as it is.
    static void DrawTiled(const engine::Material& material, engine::Image& target);

  protected:
    void Start() override;

  private:
    std::string savedPath_;
};

}  // namespace glimmer
