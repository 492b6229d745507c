/*
 * Gathers a frame's geometry into shared vertex and index arrays, with items that mark out their
 * ranges in them. Begin opens an item at the arrays' current ends, the Add calls extend the last
 * item, and End drops it or applies its material. An Add or End without an open item would touch a
 * missing or finished one.
 */
#include "engine/render/detail/draw_list.h"

#include <utility>

namespace engine {

DrawList::DrawList() {
    vertices_.reserve(kRoomForVertices);
    indices_.reserve(kRoomForIndices);
    items_.reserve(kRoomForItems);
}

void DrawList::Clear() {
    // Clearing keeps the capacity, so later frames reuse the room.
    vertices_.clear();
    indices_.clear();
    items_.clear();
    sequence_ = 0;
}

void DrawList::Begin(int sortingOrder, std::shared_ptr<const Image> texture, BlendMode blend) {
    DrawItem item;
    item.sortingOrder = sortingOrder;
    item.sequence = sequence_++;
    item.texture = std::move(texture);
    item.blend = blend;
    item.firstVertex = static_cast<uint32_t>(vertices_.size());
    item.firstIndex = static_cast<uint32_t>(indices_.size());
    items_.push_back(std::move(item));
}

int DrawList::AddVertex(const Vertex& vertex) {
    vertices_.push_back(vertex);
    return static_cast<int>(items_.back().vertexCount++);
}

void DrawList::AddTriangle(int a, int b, int c) {
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
    items_.back().indexCount += 3;
}

std::span<Vertex> DrawList::AddVertices(size_t count) {
    const size_t first = vertices_.size();
    vertices_.resize(first + count);
    items_.back().vertexCount += static_cast<uint32_t>(count);
    // Valid only until vertices_ grows again, which may move the storage.
    return {vertices_.data() + first, count};
}

void DrawList::AddTriangles(std::span<const int> indices) {
    // Drops an unfinished triangle: 7 indices become 6.
    const size_t whole = indices.size() / 3 * 3;
    indices_.insert(indices_.end(), indices.begin(),
                    indices.begin() + static_cast<ptrdiff_t>(whole));
    items_.back().indexCount += static_cast<uint32_t>(whole);
}

void DrawList::AddQuad(const Vector2 (&corners)[4], Color color, const Vector2 (&uv)[4]) {
    // In an item's second quad first is 4, giving triangles 4, 5, 7 and 5, 6, 7.
    int first = static_cast<int>(items_.back().vertexCount);
    for (int i = 0; i < 4; ++i) AddVertex({corners[i], color, uv[i]});
    AddTriangle(first + kQuadIndices[0], first + kQuadIndices[1], first + kQuadIndices[2]);
    AddTriangle(first + kQuadIndices[3], first + kQuadIndices[4], first + kQuadIndices[5]);
}

void DrawList::End(const Material* material) {
    DrawItem& item = items_.back();
    // With no indices added, only the vertices need taking back; the sequence number stays used,
    // which leaves a gap but keeps the order.
    if (item.indexCount == 0) {
        vertices_.resize(item.firstVertex);
        items_.pop_back();
        return;
    }
    if (material) {
        item.unlit = material->unlit;
        material->Apply(std::span<Vertex>(vertices_.data() + item.firstVertex, item.vertexCount));
    }
}

}  // namespace engine
