// The UI composed once over an output in memory and kept: its batches drawn by our own loops
// into a clear picture of the box they cover, kept as runs of pixels, and laid over every
// frame whose stream is the same. Blending into a clear picture leaves its colours scaled by
// its alpha, and laying that over the frame is the same picture as blending each element
// there in turn (to a level of rounding). Nothing in a steady UI changes, so a steady frame
// costs one pass over the UI's visible pixels, not six blends of every glyph.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/pixel_runs.h"
#include "engine/render/software_quads.h"
#include "engine/render/software_triangles.h"
#include "engine/ui/detail/ui_stream.h"

namespace engine::ui {

class KeptUi {
  public:
    // Whether our loops can draw every batch of the stream (glyphs and pictures as upright
    // rectangles of one colour, plain shapes as triangles).
    static bool Composable(const UiStream& stream);
    // Whether each four vertices of the batch are an upright rectangle of one colour with its
    // two triangles among them: what our loops draw from a texture.
    static bool AllRectangles(const UiStream& stream, const UiBatch& batch);
    // True when the stream is what the kept picture shows over a frame of this size.
    bool Shows(const UiStream& stream, const FrameBuffer& frame) const;
    // Composes the stream (Composable) and keeps it with its picture; the stream is taken,
    // the caller's left with the one kept before.
    void Compose(UiStream& stream, const FrameBuffer& frame, const Image& atlas);
    void LayOver(const FrameBuffer& frame) const;
    // Forgets the picture: the next stream is composed afresh.
    void Drop();

  private:
    UiStream shown_;
    bool valid_ = false;
    int frameWidth_ = 0, frameHeight_ = 0;
    int left_ = 0, top_ = 0;
    PixelRuns runs_;
    std::vector<uint32_t> picture_;
    std::vector<Vertex> placed_;  // the stream's vertices moved into the picture's box
    SoftwareQuads quads_;
    SoftwareTriangles triangles_;
};

}  // namespace engine::ui
