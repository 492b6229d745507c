#include "engine/render/software_quads.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/render/detail/pixel_blend.h"

namespace engine {
namespace {

bool SameColor(const Color& a, const Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// The rectangle's sides and what the texture reads along them.
struct Box {
    float x0, y0, x1, y1;  // positions, left < right, top < bottom
    float u0, v0, u1, v1;  // texture coordinates at the left and top, and at the right and bottom
};

bool BoxOf(std::span<const Vertex> c, Box& box) {
    if (c.size() != 4) return false;
    box.x0 = box.x1 = c[0].position.x;
    box.y0 = box.y1 = c[0].position.y;
    for (const Vertex& v : c) {
        if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y)) return false;
        box.x0 = std::min(box.x0, v.position.x);
        box.x1 = std::max(box.x1, v.position.x);
        box.y0 = std::min(box.y0, v.position.y);
        box.y1 = std::max(box.y1, v.position.y);
    }
    if (!(box.x1 > box.x0) || !(box.y1 > box.y0)) return false;
    // Every corner on the box's corners, u following x alone and v following y alone.
    bool haveLeft = false, haveRight = false, haveTop = false, haveBottom = false;
    for (const Vertex& v : c) {
        const bool left = v.position.x == box.x0, right = v.position.x == box.x1;
        const bool top = v.position.y == box.y0, bottom = v.position.y == box.y1;
        if (!(left || right) || !(top || bottom)) return false;
        float& u = left ? box.u0 : box.u1;
        bool& haveU = left ? haveLeft : haveRight;
        float& w = top ? box.v0 : box.v1;
        bool& haveV = top ? haveTop : haveBottom;
        if (haveU && u != v.uv.x) return false;
        if (haveV && w != v.uv.y) return false;
        u = v.uv.x;
        w = v.uv.y;
        haveU = haveV = true;
    }
    // A mirrored picture (u or v falling across the box) is drawn mirrored.
    return haveLeft && haveRight && haveTop && haveBottom && box.u0 != box.u1 && box.v0 != box.v1;
}

using pixel::Apply;
using pixel::Scale;

using Sample = SoftwareQuads::Sample;

// The region in whole texels as the software renderer takes it, from the first edge's texel
// (truncated) to the second's; then each column's centre spread evenly over it. Returns
// whether any column falls between two texels (never, nearest or one texel a pixel).
bool Place(Sample* out, int count, float from, float to, int size, bool smooth) {
    const float limit = static_cast<float>(size);
    const int first =
        std::clamp(static_cast<int>(std::clamp(from, 0.0f, 1.0f) * limit), 0, size - 1);
    const int end =
        std::clamp(static_cast<int>(std::clamp(to, 0.0f, 1.0f) * limit), first + 1, size);
    const int last = end - 1;
    const float span = static_cast<float>(end - first);
    bool between = false;
    for (int i = 0; i < count; ++i) {
        float s = static_cast<float>(first) +
                  span * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        if (!smooth) {
            const int at = std::clamp(static_cast<int>(s), first, last);
            out[i] = {at, at, 0};
            continue;
        }
        s -= 0.5f;
        const float whole = std::floor(s);
        int at = static_cast<int>(whole);
        uint32_t weight = static_cast<uint32_t>((s - whole) * 256);
        if (at < first) at = first, weight = 0;
        if (at >= last) at = last, weight = 0;
        out[i] = {at, std::min(at + 1, last), weight};
        between |= weight != 0;
    }
    return between;
}

// How many texels the region between two texture coordinates spans, as Place takes it.
int TexelSpan(float a, float b, int size) {
    const float limit = static_cast<float>(size);
    const float from = std::min(a, b), to = std::max(a, b);
    const int first =
        std::clamp(static_cast<int>(std::clamp(from, 0.0f, 1.0f) * limit), 0, size - 1);
    const int end =
        std::clamp(static_cast<int>(std::clamp(to, 0.0f, 1.0f) * limit), first + 1, size);
    return end - first;
}

// a towards b by t / 256 in both 16-bit halves at once (each half a channel of 0..255).
inline uint32_t LerpLanes(uint32_t a, uint32_t b, uint32_t t) {
    return ((a * (256 - t) + b * t + 0x00800080u) >> 8) & 0x00FF00FFu;
}

// A texel word (r, g, b, a from its lowest byte up, as the image holds them) as two words of
// lanes: red and blue, green and alpha.
inline void Lanes(const uint8_t* texel, uint32_t& rb, uint32_t& ga) {
    uint32_t word;
    std::memcpy(&word, texel, 4);
    rb = word & 0x00FF00FFu;
    ga = (word >> 8) & 0x00FF00FFu;
}

template <BlendMode kBlend>
void Fill(const FrameBuffer& frame, const Image& image, int x0, int y0, int width, int height,
          const Sample* columns, const Sample* rows, const uint32_t (&tint)[4], bool smooth) {
    const uint8_t* texels = image.rgba.data();
    const size_t pitch = static_cast<size_t>(image.width) * 4;
    const bool tinted = tint[0] != 255 || tint[1] != 255 || tint[2] != 255 || tint[3] != 255;
    for (int j = 0; j < height; ++j) {
        const Sample& row = rows[j];
        const uint8_t* upper = texels + static_cast<size_t>(row.at) * pitch;
        const uint8_t* lower = texels + static_cast<size_t>(row.next) * pitch;
        uint32_t* out = frame.pixels + static_cast<ptrdiff_t>(y0 + j) * frame.pitch + x0;
        for (int i = 0; i < width; ++i) {
            const Sample& col = columns[i];
            const uint8_t* texel = upper + static_cast<size_t>(col.at) * 4;
            uint32_t r, g, b, a;
            if (smooth) {
                uint32_t rb, ga, rb1, ga1, rb2, ga2, rb3, ga3;
                Lanes(texel, rb, ga);
                Lanes(upper + static_cast<size_t>(col.next) * 4, rb1, ga1);
                Lanes(lower + static_cast<size_t>(col.at) * 4, rb2, ga2);
                Lanes(lower + static_cast<size_t>(col.next) * 4, rb3, ga3);
                if constexpr (kBlend == BlendMode::Blend || kBlend == BlendMode::Add) {
                    // Between four clear texels (most of a glyph's box) nothing shows.
                    if (((ga | ga1 | ga2 | ga3) & 0x00FF0000u) == 0) continue;
                }
                rb = LerpLanes(LerpLanes(rb, rb1, col.weight), LerpLanes(rb2, rb3, col.weight),
                               row.weight);
                ga = LerpLanes(LerpLanes(ga, ga1, col.weight), LerpLanes(ga2, ga3, col.weight),
                               row.weight);
                r = rb & 0xFFu, g = ga & 0xFFu, b = rb >> 16, a = ga >> 16;
            } else {
                uint32_t word;
                std::memcpy(&word, texel, 4);
                r = word & 0xFFu, g = (word >> 8) & 0xFFu, b = (word >> 16) & 0xFFu, a = word >> 24;
            }
            if (tinted) a = Scale(a, tint[3]);
            if constexpr (kBlend == BlendMode::Blend || kBlend == BlendMode::Add) {
                // Clear texels leave the frame as it is, and (blending) an opaque one replaces it.
                if (a == 0) continue;
            }
            if (tinted) {
                r = Scale(r, tint[0]);
                g = Scale(g, tint[1]);
                b = Scale(b, tint[2]);
            }
            if constexpr (kBlend == BlendMode::Blend) {
                if (a == 255) {
                    out[i] = 0xFF000000u | r << 16 | g << 8 | b;
                    continue;
                }
            }
            out[i] = Apply<kBlend>(out[i], r, g, b, a);
        }
    }
}

}  // namespace

bool SoftwareQuads::Drawable(std::span<const Vertex> corners) {
    Box box;
    if (!BoxOf(corners, box)) return false;
    for (const Vertex& v : corners) {
        if (!SameColor(v.color, corners[0].color)) return false;
    }
    return true;
}

bool SoftwareQuads::Drawable(std::span<const Vertex> corners, std::span<const int, 6> triangles) {
    if (!Drawable(corners)) return false;
    // Each triangle leaves one corner out; the two left out must be opposite, so that the
    // corners both share are the other diagonal.
    int left[2];
    for (int t = 0; t < 2; ++t) {
        bool used[4] = {};
        for (int k = 0; k < 3; ++k) {
            const int at = triangles[static_cast<size_t>(3 * t + k)];
            if (at < 0 || at > 3 || used[at]) return false;
            used[at] = true;
        }
        left[t] = used[0] ? used[1] ? used[2] ? 3 : 2 : 1 : 0;
    }
    const Vector2 a = corners[static_cast<size_t>(left[0])].position;
    const Vector2 b = corners[static_cast<size_t>(left[1])].position;
    return a.x != b.x && a.y != b.y;
}

bool SoftwareQuads::Covers(std::span<const Vertex> corners, int width, int height) {
    Box box;
    if (!BoxOf(corners, box)) return false;
    // As PlaceOn takes the pixels: the corner and the size truncated.
    const float limit = 1 << 20;
    if (std::abs(box.x0) > limit || std::abs(box.y0) > limit || box.x1 - box.x0 > limit ||
        box.y1 - box.y0 > limit) {
        return false;
    }
    const int left = static_cast<int>(box.x0), top = static_cast<int>(box.y0);
    return left <= 0 && top <= 0 && left + static_cast<int>(box.x1 - box.x0) >= width &&
           top + static_cast<int>(box.y1 - box.y0) >= height;
}

bool SoftwareQuads::PlaceOn(const FrameBuffer& frame, const Image& image,
                            std::span<const Vertex> corners, Placement& out, bool withSamples) {
    Box box;
    if (!frame.pixels || image.empty() || !BoxOf(corners, box)) return false;
    // Whole pixels as the software renderer takes them: the corner and the size truncated.
    const float limit = 1 << 20;
    if (std::abs(box.x0) > limit || std::abs(box.y0) > limit || box.x1 - box.x0 > limit ||
        box.y1 - box.y0 > limit) {
        return false;
    }
    const int left = static_cast<int>(box.x0), top = static_cast<int>(box.y0);
    const int width = static_cast<int>(box.x1 - box.x0), height = static_cast<int>(box.y1 - box.y0);
    const int x0 = std::max(0, left), y0 = std::max(0, top);
    const int x1 = std::min(frame.width, left + width), y1 = std::min(frame.height, top + height);
    if (x0 >= x1 || y0 >= y1) return false;
    const Color& c = corners[0].color;
    // Between texels unless every column and row shows one texel whole.
    const bool between = image.smooth && (TexelSpan(box.u0, box.u1, image.width) != width ||
                                          TexelSpan(box.v0, box.v1, image.height) != height);
    out = {x0,
           y0,
           x1 - x0,
           y1 - y0,
           nullptr,
           nullptr,
           {Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a)},
           between,
           left,
           top,
           width,
           height,
           box.u0,
           box.v0,
           box.u1,
           box.v1};
    if (withSamples) AddSamples(image, out);
    return true;
}

void SoftwareQuads::AddSamples(const Image& image, Placement& at) {
    const int width = at.fullWidth, height = at.fullHeight;
    columns_.resize(static_cast<size_t>(width));
    rows_.resize(static_cast<size_t>(height));
    // A mirrored side samples the same texels as the upright one, in the opposite order.
    // A smooth picture shown one texel a pixel takes each texel whole: sampled as the nearest.
    const bool betweenColumns = Place(columns_.data(), width, std::min(at.u0, at.u1),
                                      std::max(at.u0, at.u1), image.width, image.smooth);
    if (at.u0 > at.u1) std::reverse(columns_.begin(), columns_.end());
    const bool betweenRows = Place(rows_.data(), height, std::min(at.v0, at.v1),
                                   std::max(at.v0, at.v1), image.height, image.smooth);
    if (at.v0 > at.v1) std::reverse(rows_.begin(), rows_.end());
    at.columns = columns_.data() + (at.x0 - at.left);
    at.rows = rows_.data() + (at.y0 - at.top);
    at.smooth = betweenColumns || betweenRows;
}

void SoftwareQuads::Draw(const FrameBuffer& frame, const Image& image,
                         std::span<const Vertex> corners, BlendMode blend) {
    Placement at;
    if (PlaceOn(frame, image, corners, at)) DrawPlaced(frame, image, at, blend);
}

void SoftwareQuads::DrawPlaced(const FrameBuffer& frame, const Image& image, const Placement& at,
                               BlendMode blend) {
    const int x0 = at.x0, y0 = at.y0, w = at.width, h = at.height;
    const Sample *columns = at.columns, *rows = at.rows;
    const uint32_t(&tint)[4] = at.tint;
    const bool smooth = at.smooth;
    switch (blend) {
        case BlendMode::None:
            return Fill<BlendMode::None>(frame, image, x0, y0, w, h, columns, rows, tint, smooth);
        case BlendMode::Blend:
            return Fill<BlendMode::Blend>(frame, image, x0, y0, w, h, columns, rows, tint, smooth);
        case BlendMode::Add:
            return Fill<BlendMode::Add>(frame, image, x0, y0, w, h, columns, rows, tint, smooth);
        case BlendMode::Multiply:
            return Fill<BlendMode::Multiply>(frame, image, x0, y0, w, h, columns, rows, tint,
                                             smooth);
    }
}

void SoftwareQuads::DrawKept(const FrameBuffer& frame, const std::shared_ptr<const Image>& image,
                             std::span<const Vertex> corners, BlendMode blend) {
    if (!image) return;
    // Only a copy leaves what lies under it out of the picture: a blend must be drawn afresh,
    // from the sample of a small rectangle between texels.
    if (blend != BlendMode::None || corners.size() != 4) {
        Placement at;
        if (!PlaceOn(frame, *image, corners, at, false)) return;
        if (at.smooth && Small(at)) return DrawSampled(frame, image, at, blend);
        AddSamples(*image, at);
        return DrawPlaced(frame, *image, at, blend);
    }
    static_assert(sizeof(Vertex) == 8 * sizeof(float), "vertices compared byte by byte");
    auto matches = [&](const Kept& k) {
        return !k.image.expired() && !k.image.owner_before(image) && !image.owner_before(k.image) &&
               k.version == image->version && k.smooth == image->smooth &&
               k.frameWidth == frame.width && k.frameHeight == frame.height &&
               std::memcmp(k.corners, corners.data(), sizeof k.corners) == 0;
    };
    Kept* kept = nullptr;
    for (Kept& k : kept_) {
        if (matches(k)) {
            kept = &k;
            break;
        }
    }
    if (!kept) {
        Placement at;
        if (!PlaceOn(frame, *image, corners, at, false)) return;
        if (static_cast<int64_t>(at.width) * at.height < keepFrom_ && at.smooth && Small(at)) {
            return DrawSampled(frame, image, at, blend);
        }
        AddSamples(*image, at);
        if (static_cast<int64_t>(at.width) * at.height < keepFrom_) {
            return DrawPlaced(frame, *image, at, blend);
        }
        // A picture not drawn since the last sweep would be freed: its memory serves this one.
        for (Kept& k : kept_) {
            if (!k.used) {
                kept = &k;
                break;
            }
        }
        if (!kept) {
            kept = &kept_.emplace_back();
            kept->pixels = std::exchange(spareKept_, {});
        }
        kept->image = image;
        kept->version = image->version;
        kept->smooth = image->smooth;
        std::memcpy(kept->corners, corners.data(), sizeof kept->corners);
        kept->frameWidth = frame.width;
        kept->frameHeight = frame.height;
        kept->x0 = at.x0;
        kept->y0 = at.y0;
        kept->width = at.width;
        kept->height = at.height;
        kept->pixels.resize(static_cast<size_t>(at.width) * at.height);
        ++made_;
        const FrameBuffer own{kept->pixels.data(), at.width, at.height, at.width};
        Fill<BlendMode::None>(own, *image, 0, 0, at.width, at.height, at.columns, at.rows, at.tint,
                              at.smooth);
    }
    kept->used = true;
    const size_t row = static_cast<size_t>(kept->width) * sizeof(uint32_t);
    for (int j = 0; j < kept->height; ++j) {
        std::memcpy(frame.pixels + static_cast<ptrdiff_t>(kept->y0 + j) * frame.pitch + kept->x0,
                    kept->pixels.data() + static_cast<size_t>(j) * kept->width, row);
    }
}

bool SoftwareQuads::Small(const Placement& at) const {
    return static_cast<int64_t>(at.fullWidth) * at.fullHeight < keepFrom_;
}

void SoftwareQuads::DrawSampled(const FrameBuffer& frame, const std::shared_ptr<const Image>& image,
                                const Placement& at, BlendMode blend) {
    auto matches = [&](const Sampled& k) {
        return k.pixels.width == at.fullWidth && k.pixels.height == at.fullHeight &&
               k.u0 == at.u0 && k.v0 == at.v0 && k.u1 == at.u1 && k.v1 == at.v1 &&
               k.version == image->version && k.smooth == image->smooth && !k.image.expired() &&
               !k.image.owner_before(image) && !image.owner_before(k.image);
    };
    Sampled* kept = nullptr;
    for (Sampled& k : sampled_) {
        if (matches(k)) {
            kept = &k;
            break;
        }
    }
    if (!kept) {
        // A sample not drawn in the last frame gives this one its memory.
        for (Sampled& k : sampled_) {
            if (!k.used && k.idle > 0) {
                kept = &k;
                break;
            }
        }
        if (!kept && sampled_.size() >= kMostSampled) {
            Placement fresh = at;
            AddSamples(*image, fresh);
            return DrawPlaced(frame, *image, fresh, blend);
        }
        if (!kept) {
            kept = &sampled_.emplace_back();
            if (!spareSamples_.empty()) {
                kept->pixels.rgba = std::move(spareSamples_.back());
                spareSamples_.pop_back();
            }
        }
        ++made_;
        Placement sampled = at;
        AddSamples(*image, sampled);
        kept->image = image;
        kept->version = image->version;
        kept->smooth = image->smooth;
        kept->u0 = at.u0, kept->v0 = at.v0, kept->u1 = at.u1, kept->v1 = at.v1;
        const int w = at.fullWidth, h = at.fullHeight;
        kept->pixels.width = w;
        kept->pixels.height = h;
        kept->pixels.rgba.resize(static_cast<size_t>(w) * h * 4);
        // Every pixel of the whole rectangle, untinted, copied as the output holds it...
        sampleScratch_.resize(static_cast<size_t>(w) * h);
        const FrameBuffer own{sampleScratch_.data(), w, h, w};
        const uint32_t untinted[4] = {255, 255, 255, 255};
        Fill<BlendMode::None>(own, *image, 0, 0, w, h, sampled.columns - (at.x0 - at.left),
                              sampled.rows - (at.y0 - at.top), untinted, true);
        // ...then put back in the image's byte order.
        for (size_t i = 0; i < sampleScratch_.size(); ++i) {
            const uint32_t word = sampleScratch_[i];
            const uint32_t texel =
                (word & 0xFF00FF00u) | (word >> 16 & 0xFFu) | (word & 0xFFu) << 16;
            std::memcpy(kept->pixels.rgba.data() + 4 * i, &texel, 4);
        }
    }
    kept->used = true;
    kept->idle = 0;
    const size_t side = static_cast<size_t>(std::max(at.fullWidth, at.fullHeight));
    if (identity_.size() < side) {
        identity_.resize(side);
        for (size_t i = 0; i < side; ++i) {
            identity_[i] = {static_cast<int>(i), static_cast<int>(i), 0};
        }
    }
    const Placement copy{at.x0,
                         at.y0,
                         at.width,
                         at.height,
                         identity_.data() + (at.x0 - at.left),
                         identity_.data() + (at.y0 - at.top),
                         {at.tint[0], at.tint[1], at.tint[2], at.tint[3]},
                         false,
                         at.left,
                         at.top,
                         at.fullWidth,
                         at.fullHeight,
                         0,
                         0,
                         1,
                         1};
    DrawPlaced(frame, kept->pixels, copy, blend);
}

void SoftwareQuads::Sweep() {
    for (Kept& k : kept_) {
        if (!k.used && k.pixels.capacity() > spareKept_.capacity()) std::swap(spareKept_, k.pixels);
    }
    std::erase_if(kept_, [](const Kept& k) { return !k.used; });
    for (Kept& k : kept_) k.used = false;
    // A small sample not drawn for a second's frames is dropped; till then its memory may
    // serve another.
    for (Sampled& k : sampled_) {
        k.idle = k.used ? 0 : k.idle + 1;
        k.used = false;
        if (k.idle <= kIdleSweeps || k.image.expired()) continue;
        // Dropped: it matches nothing now, and its slot serves the next sample.
        k.image.reset();
        if (k.pixels.rgba.capacity() > kKeptSampleBytes) k.pixels.rgba = std::vector<uint8_t>();
    }
}

size_t SoftwareQuads::sampledCount() const {
    return static_cast<size_t>(std::count_if(sampled_.begin(), sampled_.end(),
                                             [](const Sampled& k) { return !k.image.expired(); }));
}

}  // namespace engine
