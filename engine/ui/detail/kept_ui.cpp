/*
 * Turns a UI stream into a kept picture and blends that picture over frames. Composable has to
 * accept a stream before Compose gets it, because Compose draws glyph and picture batches four
 * vertices at a time without testing them again. Compose stores the stream, the frame's size and
 * the picture's place together. Shows compares against the first two, and LayOver uses the place
 * and the runs. Drop makes both of them refuse until the next Compose.
 */
#include "engine/ui/detail/kept_ui.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

namespace engine::ui {
namespace {

std::span<const Vertex> VerticesOf(const std::vector<Vertex>& all, const UiBatch& b) {
    return {all.data() + b.firstVertex, b.vertexCount};
}

// A white texel: a plain rectangle is drawn as a picture of it tinted by its colour, on the
// whole pixels a picture's rectangle takes, as the software renderer fills one.
const Image& White() {
    static const Image* white = new Image(1, 1, Color::White());
    return *white;
}

// The corners reading the white texel's corners by where they lie.
void AsWhiteRectangle(std::span<const Vertex> corners, Vertex (&out)[4]) {
    float x0 = corners[0].position.x, y0 = corners[0].position.y;
    for (const Vertex& v : corners) {
        x0 = std::min(x0, v.position.x);
        y0 = std::min(y0, v.position.y);
    }
    for (size_t k = 0; k < 4; ++k) {
        // The comparison can be exact because x0 and y0 were copied from these same corners. With
        // x of 10 and 30, the corners at 10 get u 0 and those at 30 get u 1.
        out[k] = corners[k];
        out[k].uv = {corners[k].position.x == x0 ? 0.0f : 1.0f,
                     corners[k].position.y == y0 ? 0.0f : 1.0f};
    }
}

}  // namespace

bool KeptUi::AllRectangles(const UiStream& stream, const UiBatch& b) {
    const bool plain = !b.glyphs && !b.pictureAddress;
    if (b.vertexCount % 4 != 0 || b.indexCount != b.vertexCount / 4 * 6) return false;
    for (size_t q = 0; q < b.vertexCount / 4; ++q) {
        int corners[6];
        for (size_t k = 0; k < 6; ++k) {
            // Indices count from the batch's first vertex, so the second rectangle's 4 to 7 become
            // 0 to 3. Anything else means a triangle reaches into another rectangle.
            corners[k] = stream.indices[b.firstIndex + 6 * q + k] - static_cast<int>(4 * q);
            if (corners[k] < 0 || corners[k] > 3) return false;
        }
        Vertex white[4];
        const Vertex* at = stream.vertices.data() + b.firstVertex + 4 * q;
        // Plain shapes are tested with the same texture coordinates that Compose will give them.
        if (plain) {
            AsWhiteRectangle({at, 4}, white);
            at = white;
        }
        if (!SoftwareQuads::Drawable(std::span<const Vertex>(at, 4), corners)) return false;
    }
    return true;
}

bool KeptUi::Composable(const UiStream& stream) {
    for (const UiBatch& b : stream.batches) {
        if ((b.glyphs || b.pictureAddress) && !AllRectangles(stream, b)) return false;
        // The address stays set after the image is gone, so only the weak reference can tell.
        if (b.pictureAddress && b.picture.expired()) return false;
    }
    return true;
}

bool KeptUi::Shows(const UiStream& stream, const FrameBuffer& frame) const {
    // The stream comes last since comparing it may walk every vertex.
    return valid_ && frame.width == frameWidth_ && frame.height == frameHeight_ && stream == shown_;
}

void KeptUi::Compose(UiStream& stream, const FrameBuffer& frame, const Image& atlas) {
    // From here on the caller's stream holds the old contents, so everything below reads shown_.
    std::swap(shown_, stream);
    valid_ = true;
    frameWidth_ = frame.width;
    frameHeight_ = frame.height;
    runs_.Clear();
    // The whole pixels the stream can touch, inside the frame.
    float x0 = static_cast<float>(frame.width), y0 = static_cast<float>(frame.height);
    // The box starts inside out. With no finite vertex in a frame 800 wide, left_ becomes 799 and
    // right 1, and the return below is taken with the runs already cleared.
    float x1 = 0, y1 = 0;
    for (const Vertex& v : shown_.vertices) {
        // Converting an infinite or NaN coordinate to int would be undefined.
        if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y)) continue;
        x0 = std::min(x0, v.position.x);
        y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x);
        y1 = std::max(y1, v.position.y);
    }
    // One spare pixel on each side: x from 10.2 to 20.5 gives left_ 9 and right 22.
    left_ = std::max(0, static_cast<int>(std::floor(x0)) - 1);
    top_ = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    const int right = std::min(frame.width, static_cast<int>(std::ceil(x1)) + 1);
    const int bottom = std::min(frame.height, static_cast<int>(std::ceil(y1)) + 1);
    if (right <= left_ || bottom <= top_) return;
    const int width = right - left_, height = bottom - top_;
    picture_.assign(static_cast<size_t>(width) * height, 0);
    // Moved by whole pixels, each vertex lands on the same pixels' centres as in the frame.
    placed_.assign(shown_.vertices.begin(), shown_.vertices.end());
    const Vector2 shift{static_cast<float>(left_), static_cast<float>(top_)};
    for (Vertex& v : placed_) v.position = v.position - shift;
    const FrameBuffer own{picture_.data(), width, height, width};
    for (const UiBatch& b : shown_.batches) {
        const std::span<const Vertex> vertices = VerticesOf(placed_, b);
        if (b.glyphs || b.pictureAddress) {
            const std::shared_ptr<const Image> picture = b.picture.lock();
            // Holding the lock keeps the image alive while its rectangles are drawn; a picture
            // that has gone is skipped.
            if (!b.glyphs && !picture) continue;
            const Image& image = b.glyphs ? atlas : *picture;
            for (size_t q = 0; q < b.vertexCount; q += 4) {
                quads_.Draw(own, image, vertices.subspan(q, 4), BlendMode::Blend);
            }
        } else if (AllRectangles(shown_, b)) {
            for (size_t q = 0; q < b.vertexCount; q += 4) {
                Vertex white[4];
                AsWhiteRectangle(vertices.subspan(q, 4), white);
                quads_.Draw(own, White(), white, BlendMode::Blend);
            }
        } else {
            triangles_.Fill(own, vertices, {shown_.indices.data() + b.firstIndex, b.indexCount},
                            BlendMode::Blend);
        }
    }
    runs_.ReserveFor(picture_.size(), height);
    runs_.Build(picture_, width, true);
}

void KeptUi::LayOver(const FrameBuffer& frame) const {
    // The runs count from the box's corner, so they are shifted back by the amount Compose took
    // off.
    if (valid_) runs_.BlendOnto(frame, left_, top_);
}

void KeptUi::Drop() {
    valid_ = false;
    shown_.Clear();
}

}  // namespace engine::ui
