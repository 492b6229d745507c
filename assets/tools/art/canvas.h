// A float RGBA canvas for drawing sprites in code: shapes are signed distance functions,
// painted with one pixel of anti-aliasing; y points up, (0, 0) is the bottom-left corner.
#pragma once

#include <functional>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/image.h"
#include "engine/base/vector.h"

namespace art {

using engine::Color;
using Vec = engine::Vector2;

// Distance to a shape's edge in the shape's own units: negative inside.
using Shape = std::function<float(Vec)>;
using Shader = std::function<Color(Vec)>;

class Canvas {
  public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // Shapes are drawn in local units: pixel = origin + local * scale.
    void SetPlacement(Vec origin, float scale);
    Vec origin() const { return origin_; }
    float scale() const { return scale_; }

    // Paints the shape over what is there with the colour the shader gives at each point.
    // softness widens the anti-aliased edge to that many local units (glows, soft masks).
    void Paint(const Shape& shape, const Shader& shader, float softness = 0);
    void Fill(const Shape& shape, Color color, float softness = 0);
    // Every pixel of the canvas, through a function of its local position and current colour.
    void Map(const std::function<Color(Vec, Color)>& fn);
    // Another canvas over this one, its bottom-left corner at the given pixel.
    void Draw(const Canvas& other, int x, int y, float opacity = 1);

    // Straight-alpha colour of a pixel (x right, y up from the bottom-left).
    Color At(int x, int y) const;
    void Set(int x, int y, Color straight);

    // A copy blurred by a few box passes (close to a gaussian of the given radius in pixels).
    Canvas Blurred(float radius) const;

    engine::Image ToImage() const;
    static Canvas FromImage(const engine::Image& image);

  private:
    struct Premultiplied {
        float r = 0, g = 0, b = 0, a = 0;
    };
    void BlendOver(int x, int y, Color straight, float coverage);

    int width_, height_;
    Vec origin_{0, 0};
    float scale_ = 1;
    std::vector<Premultiplied> pixels_;  // rows from the bottom
};

Color Mix(Color a, Color b, float t);
Color WithAlpha(Color c, float a);
Color Scaled(Color c, float brightness);  // rgb times brightness, alpha kept
float Clamp01(float v);
float SmoothStep(float edge0, float edge1, float x);

}  // namespace art
