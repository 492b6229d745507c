// Painting with coverage from signed distances, over-compositing in premultiplied alpha.
#include "canvas.h"

#include <algorithm>
#include <cmath>

namespace art {

// Implements the canvas: colour helpers, shape painting, compositing, blur and conversion to and
// from images. Pixels are kept with colour already multiplied by alpha, which lets blending and
// blurring work as plain sums; At and Set convert to and from straight colour at the border. Paint
// and Map go through the placement, while Draw, At and Set use raw pixels.
float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// The edges must differ, since their distance is the divisor. Halfway gives 0.5, a quarter of the
// way about 0.16.
float SmoothStep(float edge0, float edge1, float x) {
    float t = Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

// t is not clamped, so values outside 0 to 1 go past the end colours.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Color WithAlpha(Color c, float a) {
    return {c.r, c.g, c.b, a};
}

Color Scaled(Color c, float brightness) {
    return {c.r * brightness, c.g * brightness, c.b * brightness, c.a};
}

// Pixels start fully transparent. The cast comes before the product so that it is computed in
// size_t, not int.
Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height) {}

// Affects later painting only; what is already drawn stays where it is.
void Canvas::SetPlacement(Vec origin, float scale) {
    origin_ = origin;
    scale_ = scale;
}

// Does no bounds check: Paint stays within the canvas and Draw clips before calling. White at half
// alpha over opaque black gives 0.5 grey with alpha 1.
void Canvas::BlendOver(int x, int y, Color c, float coverage) {
    float a = Clamp01(c.a * coverage);
    if (a <= 0) return;
    Premultiplied& p = pixels_[static_cast<size_t>(y) * width_ + x];
    p.r = Clamp01(c.r) * a + p.r * (1 - a);
    p.g = Clamp01(c.g) * a + p.g * (1 - a);
    p.b = Clamp01(c.b) * a + p.b * (1 - a);
    p.a = a + p.a * (1 - a);
}

void Canvas::Paint(const Shape& shape, const Shader& shader, float softness) {
    // Edge width in local units: one pixel, or the asked softness if wider.
    float edge = std::max(1.0f / scale_, softness);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            // Samples the pixel's centre and undoes the placement, so scale must not be zero.
            Vec local = (Vec(x + 0.5f, y + 0.5f) - origin_) / scale_;
            float d = shape(local);
            // Coverage is zero from here outwards, so the shader is not called.
            if (d >= edge * 0.5f) continue;
            // On the outline itself both forms give 0.5. Half an edge width inside, coverage
            // reaches 1.
            float coverage = softness > 0 ? 1 - SmoothStep(-edge * 0.5f, edge * 0.5f, d)
                                          : Clamp01(0.5f - d / edge);
            BlendOver(x, y, shader(local), coverage);
        }
    }
}

void Canvas::Fill(const Shape& shape, Color color, float softness) {
    Paint(
        shape, [color](Vec) { return color; }, softness);
}

// Replaces pixels instead of blending, and visits empty ones too, which arrive as all zeros.
void Canvas::Map(const std::function<Color(Vec, Color)>& fn) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            Vec local = (Vec(x + 0.5f, y + 0.5f) - origin_) / scale_;
            Set(x, y, fn(local, At(x, y)));
        }
    }
}

void Canvas::Draw(const Canvas& other, int x0, int y0, float opacity) {
    for (int y = 0; y < other.height_; ++y) {
        for (int x = 0; x < other.width_; ++x) {
            int tx = x0 + x, ty = y0 + y;
            // Parts outside this canvas are dropped, so offsets may be negative.
            if (tx < 0 || ty < 0 || tx >= width_ || ty >= height_) continue;
            BlendOver(tx, ty, other.At(x, y), opacity);
        }
    }
}

Color Canvas::At(int x, int y) const {
    const Premultiplied& p = pixels_[static_cast<size_t>(y) * width_ + x];
    // Avoids dividing by zero; an empty pixel has no colour left to recover.
    if (p.a <= 0) return {0, 0, 0, 0};
    return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

void Canvas::Set(int x, int y, Color c) {
    float a = Clamp01(c.a);
    pixels_[static_cast<size_t>(y) * width_ + x] = {Clamp01(c.r) * a, Clamp01(c.g) * a,
                                                    Clamp01(c.b) * a, a};
}

Canvas Canvas::Blurred(float radius) const {
    // Three box passes of this half width approximate a gaussian of the given radius.
    int half = std::max(1, static_cast<int>(std::lround(radius * 0.58f)));
    Canvas out = *this;
    std::vector<Premultiplied> line;
    for (int pass = 0; pass < 3; ++pass) {
        for (int horizontal = 0; horizontal < 2; ++horizontal) {
            int count = horizontal ? width_ : height_;
            int lines = horizontal ? height_ : width_;
            line.resize(count);
            for (int l = 0; l < lines; ++l) {
                auto at = [&](int i) -> Premultiplied& {
                    return horizontal ? out.pixels_[static_cast<size_t>(l) * width_ + i]
                                      : out.pixels_[static_cast<size_t>(i) * width_ + l];
                };
                // The line is copied first because results are written in place; otherwise later
                // pixels would average already blurred ones.
                for (int i = 0; i < count; ++i) line[i] = at(i);
                for (int i = 0; i < count; ++i) {
                    Premultiplied sum;
                    for (int k = -half; k <= half; ++k) {
                        int j = i + k;
                        if (j < 0 || j >= count) continue;  // transparent beyond the edge
                        sum.r += line[j].r;
                        sum.g += line[j].g;
                        sum.b += line[j].b;
                        sum.a += line[j].a;
                    }
                    // The divisor stays the full window even at the border, so the picture fades
                    // out there.
                    float n = 2.0f * half + 1;
                    at(i) = {sum.r / n, sum.g / n, sum.b / n, sum.a / n};
                }
            }
        }
    }
    return out;
}

// Rows are flipped because the image counts from the top and the canvas from the bottom.
engine::Image Canvas::ToImage() const {
    engine::Image image(width_, height_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            Color c = At(x, y);
            // Fully transparent pixels are stored as zero so that equal pictures give equal bytes.
            image.SetPixel(x, height_ - 1 - y, Color::ToByte(c.a) == 0 ? Color::Clear() : c);
        }
    }
    return image;
}

// Undoes the flip of ToImage, so a round trip keeps the picture upright.
Canvas Canvas::FromImage(const engine::Image& image) {
    Canvas canvas(image.width, image.height);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x)
            canvas.Set(x, image.height - 1 - y, image.GetPixel(x, y));
    }
    return canvas;
}

}  // namespace art
