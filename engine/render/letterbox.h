// Where a fixed-aspect view lands in an output of any size: centred, as large as fits.
#pragma once

#include "engine/render/render_backend.h"

namespace engine {

struct PixelRect {
    float x = 0, y = 0, width = 0, height = 0;
};

inline PixelRect Letterbox(PixelSize output, float aspect) {
    float w = static_cast<float>(output.width);
    float h = static_cast<float>(output.height);
    if (w <= 0 || h <= 0 || aspect <= 0) return {};
    if (w / h > aspect) {
        float fit = h * aspect;
        return {(w - fit) * 0.5f, 0, fit, h};
    }
    float fit = w / aspect;
    return {0, (h - fit) * 0.5f, w, fit};
}

}  // namespace engine
