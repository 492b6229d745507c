// A size in whole pixels: an output's, a texture's, a screen's.
#pragma once

namespace engine {

struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

}  // namespace engine
