/*
 * Builds a mesh of two textured quads and paints the same layout into an image on the CPU. Start
 * runs CreatMesh, which fills the mesh filter and the renderer's materials, then SaveMesh, which
 * reads both back. For each material SaveMesh works out where its quad lies within the mesh
 * bounds, packs that into "_V4" and lets DrawTiled blend the texture into the image. SaveTexture
 * then writes the result as a PNG and remembers its path.
 */
#include "tools/creat_save_mesh.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/assets/assets.h"
#include "engine/platform/platform.h"

namespace glimmer {
namespace {

// -0 (from -ox / w with ox = 0) reads as 0.
std::string Number(float v) {
    if (v == 0) v = 0;
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

std::string Describe(const engine::Material::Float4& v) {
    return "(" + Number(v[0]) + ", " + Number(v[1]) + ", " + Number(v[2]) + ", " + Number(v[3]) +
           ")";
}

// Straight alpha, source over destination.
void Over(const uint8_t* from, uint8_t* to) {
    const float as = from[3] / 255.0f;
    const float ad = to[3] / 255.0f;
    // Colours are stored without their alpha multiplied in, so the weighted sum is divided by the
    // resulting alpha; where both pixels are fully transparent the colour becomes 0 instead. White
    // with alpha 128 over opaque black gives as 0.502, out 1 and a grey of 128.
    const float out = as + ad * (1 - as);
    for (int c = 0; c < 3; ++c) {
        const float mixed = out > 0 ? (from[c] * as + to[c] * ad * (1 - as)) / out : 0;
        to[c] = static_cast<uint8_t>(std::lround(mixed));
    }
    to[3] = static_cast<uint8_t>(std::lround(out * 255));
}

}  // namespace

void CreatSaveMesh::Start() {
    mf = gameObject().GetComponent<engine::MeshFilter>();
    mr = gameObject().GetComponent<engine::MeshRenderer>();
    CreatMesh();
    SaveMesh();
}

void CreatSaveMesh::CreatMesh() {
    // Four corners a quad, in the order top left, top right, bottom right, bottom left; SaveMesh
    // picks corners by this order. The first quad is centred on the origin, the second spans -1 to
    // 0 on both axes, so the bounds run from -1 to 0.5.
    static const engine::Vector3 kVertices[] = {{-0.5f, 0.5f},  {0.5f, 0.5f}, {0.5f, -0.5f},
                                                {-0.5f, -0.5f}, {-1, 0},      {0, 0},
                                                {0, -1},        {-1, -1}};
    static const engine::Vector2 kUv[] = {{0, 1}, {1, 1}, {1, 0}, {0, 0},
                                          {0, 1}, {1, 1}, {1, 0}, {0, 0}};
    static const int kFirstQuad[] = {0, 1, 3, 2, 3, 1};
    static const int kSecondQuad[] = {4, 5, 7, 6, 7, 5};
    auto mesh = std::make_shared<engine::Mesh>("CreatSaveMesh");
    mesh->SetVertices(kVertices);
    mesh->SetUVs(kUv);
    // One submesh for each quad, matching the two materials by index.
    mesh->set_subMeshCount(2);
    mesh->SetTriangles(kFirstQuad, 0);
    mesh->SetTriangles(kSecondQuad, 1);
    // SaveMesh takes the picture's size and origin from these bounds.
    mesh->RecalculateBounds();

    auto first = std::make_shared<engine::Material>(sp1.name);
    first->mainTexture = sp1.image;
    auto second = std::make_shared<engine::Material>(sp2.name);
    second->mainTexture = sp2.image;
    mr->set_sharedMaterials({first, second});
    mf->mesh = std::move(mesh);
}

void CreatSaveMesh::SaveMesh() {
    const engine::Mesh& mesh = *mf->mesh;
    const engine::Vector3 min = mesh.bounds().min;
    const engine::Vector3 size = mesh.bounds().size();
    // Rounded up so that a part of a pixel at the edge still gets room; here 1.5 units at 100
    // pixels a unit give 150 by 150.
    engine::Image rt(static_cast<int>(std::ceil(size.x * kPixelsPerUnit)),
                     static_cast<int>(std::ceil(size.y * kPixelsPerUnit)));
    const auto& v = mesh.vertices();
    const auto& materials = mr->sharedMaterials();
    for (size_t i = 0; i < materials.size(); ++i) {
        // Index of the quad's first corner, 0 and then 4. The mesh must hold four vertices for
        // each material.
        const size_t k = 4 * i;
        const float w = v[k + 2].x - v[k].x;
        const float h = v[k + 1].y - v[k + 2].y;
        // Distance from the left edge of the bounds to the quad's left edge: 0 + 1 - 0.5 = 0.5 for
        // the first quad, -0.5 + 1 - 0.5 = 0 for the second. oy does the same from the bottom.
        const float ox = (v[k + 2].x + v[k].x) / 2 - min.x - w / 2;
        const float oy = (v[k + 1].y + v[k + 2].y) / 2 - min.y - h / 2;
        // A copy, so setting the texture and "_V4" leaves rendermat as it was.
        engine::Material mat = rendermat ? *rendermat : engine::Material();
        mat.mainTexture = materials[i]->mainTexture;
        // Maps picture coordinates to quad coordinates. The first quad gets a scale of 1.5 and an
        // offset of -0.5, so t = 1/3 lands on 0 and t = 1 on 1.
        mat.SetVector("_V4", {size.x / w, size.y / h, -ox / w, -oy / h});
        // Quads are drawn in material order, so the second lies over the first where they overlap.
        DrawTiled(mat, rt);
        engine::Log::Info("w " + Number(w) + " h " + Number(h));
        engine::Log::Info("ox " + Number(ox) + " oy " + Number(oy));
        engine::Log::Info(materials[i]->name() + " _V4 " + Describe(mat.GetVector("_V4")));
    }
    SaveTexture(rt);
}

void CreatSaveMesh::DrawTiled(const engine::Material& material, engine::Image& target) {
    const engine::Image* source = material.mainTexture.get();
    if (!source || source->empty() || target.empty()) return;
    const engine::Material::Float4 v4 = material.GetVector("_V4");
    for (int py = 0; py < target.height; ++py) {
        // Rows run from the top; t.y runs up.
        const float ty = 1 - (static_cast<float>(py) + 0.5f) / static_cast<float>(target.height);
        const float sy = ty * v4[1] + v4[3];
        // Written as a negated test so that a NaN, for which both comparisons are false, is
        // skipped too.
        if (!(sy >= 0 && sy < 1)) continue;
        // Turns the upward coordinate into a row counted from the top. At sy = 0 the product
        // equals the height, one past the last row, hence the min.
        const int row = std::min(source->height - 1,
                                 static_cast<int>((1 - sy) * static_cast<float>(source->height)));
        for (int px = 0; px < target.width; ++px) {
            const float tx = (static_cast<float>(px) + 0.5f) / static_cast<float>(target.width);
            const float sx = tx * v4[0] + v4[2];
            if (!(sx >= 0 && sx < 1)) continue;
            const int col = std::min(source->width - 1,
                                     static_cast<int>(sx * static_cast<float>(source->width)));
            Over(source->PixelAt(col, row), target.PixelAt(px, py));
        }
    }
    target.MarkChanged();
}

bool CreatSaveMesh::SaveTexture(const engine::Image& rt) {
    const std::string folder = engine::DataDirectory::Path();
    if (folder.empty()) {
        engine::Log::Error("CreatSaveMesh: there is no data folder to write the picture in");
        return false;
    }
    const std::string path = folder + kFileName;
    engine::Log::Info(path);
    std::string error;
    if (!engine::SavePng(path, rt, error)) {
        engine::Log::Error("CreatSaveMesh: " + error);
        return false;
    }
    // Set after a successful write, so a failed one leaves the earlier path in place.
    savedPath_ = path;
    return true;
}

}  // namespace glimmer
