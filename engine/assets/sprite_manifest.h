// The list of sprites the art tool writes: for each frame its sheet, rectangle, pivot and
// pixels per unit, and the frame sequences of animations. Text, one entry a line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SpriteFrame {
    std::string name;
    std::string file;  // relative to the assets folder, e.g. "sprites/hero.png"
    int x = 0, y = 0;  // top-left corner of the rectangle in the sheet, in pixels
    int width = 0, height = 0;
    float pivotX = 0.5f, pivotY = 0.5f;  // fraction of the frame, from its bottom-left corner
    float pixelsPerUnit = 100;

    // Whether the rectangle is a non-empty part of a sheet of that size. The far edges are
    // summed wide, so a corner near the largest int cannot wrap round into the sheet.
    bool LiesInside(int sheetWidth, int sheetHeight) const;

    bool operator==(const SpriteFrame&) const = default;
};

struct SpriteAnimation {
    std::string name;
    float framesPerSecond = 10;
    bool loop = true;
    std::vector<std::string> frames;  // names of frames, in play order

    bool operator==(const SpriteAnimation&) const = default;
};

struct SpriteManifest {
    std::vector<SpriteFrame> frames;
    std::vector<SpriteAnimation> animations;

    const SpriteFrame* FindFrame(std::string_view name) const;
    const SpriteAnimation* FindAnimation(std::string_view name) const;

    std::string ToText() const;
    // Reads the text form. On a bad line: false, and error names the line and the fault.
    // Animations must name frames listed before them.
    static bool Parse(std::string_view text, SpriteManifest& out, std::string& error);
};

}  // namespace engine
