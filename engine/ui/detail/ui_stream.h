// One frame of the UI as it goes out: every element's vertices in output pixels, their
// triangles, and the runs of them that share a texture. Two frames with equal streams draw the
// same picture, so the UI's renderer keeps what it composed until the stream changes.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/image.h"
#include "engine/render/render_backend.h"

namespace engine::ui {

struct UiBatch {
    bool glyphs = false;        // drawn from the glyph atlas
    uint64_t atlasVersion = 0;  // the atlas's pixels the glyphs were laid out on
    // A picture's image (none: vertex colours only), told apart by its owner and version.
    std::weak_ptr<const Image> picture;
    const Image* pictureAddress = nullptr;
    uint64_t pictureVersion = 0;
    size_t firstVertex = 0, vertexCount = 0;
    size_t firstIndex = 0, indexCount = 0;

    // The same texture in the same state: what lets two neighbours share a call and two
    // frames share a picture.
    bool SameSource(const UiBatch& o) const;
};

struct UiStream {
    std::vector<Vertex> vertices;
    std::vector<int> indices;  // each batch's counted from its first vertex
    std::vector<UiBatch> batches;

    void Clear();
    bool empty() const { return batches.empty(); }
    // Every vertex, index and batch alike, byte for byte where they are numbers.
    bool operator==(const UiStream& o) const;
};

}  // namespace engine::ui
