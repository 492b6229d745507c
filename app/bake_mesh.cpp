/*
 * Loads two textures, builds a scene with a single object that carries the mesh components and the
 * baker, and runs one frame of it without a window. The exit code then follows from whether the
 * baker holds a saved path.
 */
#include "app/bake_mesh.h"

#include <filesystem>
#include <memory>

#include "engine/base/base.h"
#include "engine/loop/loop.h"
#include "engine/platform/platform.h"
#include "engine/render/render.h"
#include "engine/scene/scene.h"
#include "tools/creat_save_mesh.h"

namespace glimmer {
namespace {

bool LoadTexture(const std::string& file, BakeTexture& out) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        engine::Log::Error("glimmer: --bake-mesh: there is no texture file '" + file + "'");
        return false;
    }
    auto image = std::make_shared<engine::Image>();
    // A picture can decode without an error and still hold no pixels, hence the second test and
    // the substitute text "it is empty".
    if (std::string error; !engine::LoadPng(file, *image, error) || image->empty()) {
        engine::Log::Error("glimmer: --bake-mesh: cannot read the texture '" + file +
                           "' as a PNG picture: " + (error.empty() ? "it is empty" : error));
        return false;
    }
    // The name is the bare file stem: "art/leaf.png" gives "leaf".
    out = {std::filesystem::path(file).stem().string(), std::move(image)};
    return true;
}

}  // namespace

int RunBakeMesh(const std::vector<std::string>& textures) {
    BakeTexture first, second;
    // The count is tested first, so the indexes are valid.
    if (textures.size() != 2 || !LoadTexture(textures[0], first) ||
        !LoadTexture(textures[1], second)) {
        return 2;
    }
    engine::HeadlessDriver driver;
    engine::Ref<CreatSaveMesh> baker;
    driver.engine().LoadSceneNow([&](engine::Scene& scene) {
        engine::GameObject& go = scene.CreateObject("CreatSaveMesh");
        go.AddComponent<engine::MeshFilter>();
        go.AddComponent<engine::MeshRenderer>();
        auto& tool = go.AddComponent<CreatSaveMesh>();
        // The inputs are set while the scene is built, before StepFrame lets the tool use them.
        tool.sp1 = first;
        tool.sp2 = second;
        tool.rendermat = std::make_shared<engine::Material>("rendermat");
        baker = &tool;
    });
    driver.StepFrame();  // the tool's first frame does the work
    return baker && !baker->savedPath().empty() ? 0 : 1;
}

}  // namespace glimmer
