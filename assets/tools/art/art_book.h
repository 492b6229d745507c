// Everything the art tool draws, grouped into sheets, before it is packed and written.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"
#include "engine/assets/sprite_manifest.h"

namespace art {

struct ArtFrame {
    std::string name;
    Canvas picture;
    float pivotX = 0.5f, pivotY = 0.5f;
};

struct ArtSheet {
    std::string file;  // relative to the assets folder
    std::vector<ArtFrame> frames;
    int columns = 8;
    int gutter = 2;             // transparent pixels around every frame
    bool extrudeEdges = false;  // fill the gutter with the frame's edge pixels (tiles)
};

struct ArtBook {
    std::vector<ArtSheet> sheets;
    std::vector<engine::SpriteAnimation> animations;

    void AddAnimation(std::string name, float fps, bool loop, const std::string& framePrefix,
                      int count);
    const ArtFrame* FindFrame(const std::string& name) const;
};

// Packs each sheet into one picture, rows from the top, and lists where each frame landed.
struct PackedSheet {
    std::string file;
    engine::Image image;
};
std::vector<PackedSheet> Pack(const ArtBook& book, engine::SpriteManifest& manifest);

}  // namespace art
