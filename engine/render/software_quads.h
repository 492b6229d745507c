// Textured rectangles (sprites, drops, orbs) drawn by our own loops straight into an output
// in memory: the software renderer blits each through temporary surfaces, made and freed per
// quad, which for a hundred small quads costs many times their pixels. Internal to the
// renderer.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "engine/base/image.h"
#include "engine/render/render_backend.h"

namespace engine {

class SoftwareQuads {
  public:
    // Copied rectangles of at least this many output pixels are kept once sampled.
    static constexpr int kKeepFrom = 1 << 16;
    explicit SoftwareQuads(int keepFrom = kKeepFrom) : keepFrom_(keepFrom) {
        sampled_.reserve(kMostSampled);
        kept_.reserve(16);
        spareSamples_.resize(kSpareSamples);
        for (auto& memory : spareSamples_) memory.reserve(kSpareSampleBytes);
        sampleScratch_.reserve(kSpareSampleBytes / 4);
        identity_.reserve(256);
        // A picture's columns and rows, up to a 4K screen's.
        columns_.reserve(4096);
        rows_.reserve(4096);
    }

    // True when the four vertices (corners in turn, split along the 1-3 diagonal) make an
    // upright rectangle in one colour whose texture coordinates follow its sides (mirrored or
    // not): what Draw takes.
    static bool Drawable(std::span<const Vertex> corners);
    // The same, for corners in any order split by two triangles (six indices counted from the
    // first corner): true only when the triangles cover the rectangle once, along a diagonal.
    static bool Drawable(std::span<const Vertex> corners, std::span<const int, 6> triangles);
    // The rectangle's pixels, sampled from the image (nearest, or between the four nearest
    // texels when smooth) and tinted by the vertex colour, blended into the frame as the
    // software renderer blends. Rectangles cover the whole pixels their corners truncate to,
    // as the software renderer's do.
    void Draw(const FrameBuffer& frame, const Image& image, std::span<const Vertex> corners,
              BlendMode blend);
    // The same picture. A large copied rectangle (a backdrop filling the view) is sampled once
    // and its pixels kept, then copied row by row while the image, its place and the frame's
    // size stay as they were: it never changes while a level is played, and sampling a
    // stretched smooth picture costs four texels a pixel. A smaller rectangle that falls
    // between texels (a drop drawn at a tenth of its texels) is sampled once at its size on
    // screen, untinted, and drawn from that copy a texel a pixel wherever it lands, while its
    // image, its part of the image and its size stay the same.
    void DrawKept(const FrameBuffer& frame, const std::shared_ptr<const Image>& image,
                  std::span<const Vertex> corners, BlendMode blend);
    // Whether the rectangle (Drawable) covers every pixel of a frame of this size, as Draw
    // places it.
    static bool Covers(std::span<const Vertex> corners, int width, int height);
    // Frees the kept pictures not drawn since the last sweep.
    void Sweep();
    // How many pictures were sampled to be kept since the last call.
    int TakeMade() { return std::exchange(made_, 0); }
    size_t keptCount() const { return kept_.size(); }
    // The samples in use, not counting the dropped ones' slots.
    size_t sampledCount() const;
    // At most this many small samples are kept; more are drawn afresh.
    static constexpr size_t kMostSampled = 256;
    // Sweeps a small sample waits undrawn before it is dropped.
    static constexpr int kIdleSweeps = 60;
    // A dropped sample keeps its memory for the next one up to this many bytes (a drop's or a
    // splash's few hundred), so that steady rain takes nothing from the heap.
    static constexpr size_t kKeptSampleBytes = 16384;
    // Memory made ahead for this many new samples (a room's drops, splashes and the memory
    // lights' 40 x 40 glow), so
    // that one first seen in play takes nothing from the heap.
    static constexpr size_t kSpareSamples = 64, kSpareSampleBytes = 8192;

    // Where one output column (or row) reads the texture: a texel, the next one and the
    // next one's weight in 256ths (smooth), inside the region the quad shows.
    struct Sample {
        int at;
        int next;
        uint32_t weight;
    };

  private:
    // Where a rectangle lands in the frame and what each of its columns and rows reads.
    struct Placement {
        int x0, y0, width, height;
        const Sample* columns;
        const Sample* rows;
        uint32_t tint[4];
        bool smooth;  // some column or row falls between two texels
        // The whole rectangle, before the frame cut it: its first pixel and size, and the
        // part of the image it shows (mirrored where u or v falls across it).
        int left, top, fullWidth, fullHeight;
        float u0, v0, u1, v1;
    };
    // Without samples, `smooth` tells whether some column or row falls between texels, and
    // AddSamples works them out.
    bool PlaceOn(const FrameBuffer& frame, const Image& image, std::span<const Vertex> corners,
                 Placement& out, bool withSamples = true);
    void AddSamples(const Image& image, Placement& at);
    void DrawPlaced(const FrameBuffer& frame, const Image& image, const Placement& at,
                    BlendMode blend);

    struct Kept {
        std::weak_ptr<const Image> image;
        uint64_t version = 0;
        bool smooth = false;
        Vertex corners[4];
        int frameWidth = 0, frameHeight = 0;
        int x0 = 0, y0 = 0, width = 0, height = 0;
        std::vector<uint32_t> pixels;  // the rectangle's part inside the frame, row after row
        bool used = false;
    };

    // A small rectangle's pixels sampled at its size, as texels (r, g, b, a from the lowest
    // byte up) that a pixel each takes whole.
    struct Sampled {
        std::weak_ptr<const Image> image;
        uint64_t version = 0;
        bool smooth = false;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        Image pixels;
        bool used = false;
        int idle = 0;  // sweeps since it was last drawn
    };
    // Whether the whole rectangle, cut or not, is small enough to be sampled at its size.
    bool Small(const Placement& at) const;
    void DrawSampled(const FrameBuffer& frame, const std::shared_ptr<const Image>& image,
                     const Placement& at, BlendMode blend);

    int keepFrom_;
    int made_ = 0;
    std::vector<Sampled> sampled_;
    std::vector<Sample> identity_;         // column or row i reads texel i
    std::vector<uint32_t> sampleScratch_;  // a sample as output words, before reordering
    std::vector<Sample> columns_, rows_;
    std::vector<Kept> kept_;
    // The memory of the largest picture freed, for the next one: a big picture shown again
    // (or moved) then takes nothing from the heap.
    std::vector<uint32_t> spareKept_;
    std::vector<std::vector<uint8_t>> spareSamples_;
};

}  // namespace engine
