/*
 * Decides whether two batches read the same texture state and whether two streams are equal,
 * trying the cheap comparisons of sizes and batches before the vertex data.
 */
#include "engine/ui/detail/ui_stream.h"

#include <algorithm>
#include <cstring>

namespace engine::ui {

// Owners that do not order before each other are the same one. This still works once both pictures
// have expired, when locking would give null for each.
bool UiBatch::SameSource(const UiBatch& o) const {
    // A new picture at a freed one's address has another owner.
    return glyphs == o.glyphs && atlasVersion == o.atlasVersion &&
           pictureAddress == o.pictureAddress && pictureVersion == o.pictureVersion &&
           !picture.owner_before(o.picture) && !o.picture.owner_before(picture);
}

void UiStream::Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
}

bool UiStream::operator==(const UiStream& o) const {
    // Padding would hold arbitrary bytes and make equal vertices differ.
    static_assert(sizeof(Vertex) == 8 * sizeof(float), "vertices compared byte by byte");
    if (vertices.size() != o.vertices.size() || indices.size() != o.indices.size() ||
        batches.size() != o.batches.size()) {
        return false;
    }
    for (size_t i = 0; i < batches.size(); ++i) {
        const UiBatch &a = batches[i], &b = o.batches[i];
        if (!a.SameSource(b) || a.firstVertex != b.firstVertex || a.vertexCount != b.vertexCount ||
            a.firstIndex != b.firstIndex || a.indexCount != b.indexCount) {
            return false;
        }
    }
    // Comparing bytes treats 0.0 and -0.0 as different, which costs at most a needless
    // recomposition.
    return std::memcmp(vertices.data(), o.vertices.data(), vertices.size() * sizeof(Vertex)) == 0 &&
           std::equal(indices.begin(), indices.end(), o.indices.begin());
}

}  // namespace engine::ui
