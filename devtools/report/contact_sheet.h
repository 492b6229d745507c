// Small pictures of the rooms as the game draws them, and the sheet that lays them out with
// their numbers.
#pragma once

#include <span>
#include <string>

#include "engine/base/base.h"

namespace glimmer::report {

// Level n a moment after the hero wakes, headless at the given size, without the interface on
// top and under a night 2.5 times as bright as the game's; a dark room under its chapter's
// night like the others, or its stone would not show. An empty image (with the reason in
// error) when no renderer opens. The game's assets must be set up (devtools::ToolSetup).
engine::Image RenderRoom(int level, int width, int height, std::string& error);

struct Thumbnail {
    int level = 0;
    engine::Image picture;  // every picture of a sheet has the same size
    bool dark = false;      // the room has no light of its own in the game
};

// Rows of `columns` pictures, each with its level's number in the strip above it, and a dark
// room's a hollow square after the number.
engine::Image LayOutSheet(std::span<const Thumbnail> rooms, int columns);

// Where the picture of the i-th room starts on a sheet of pictures of that size.
struct SheetPlace {
    int x, y;
};
SheetPlace PlaceOnSheet(int i, int columns, int pictureWidth, int pictureHeight);

}  // namespace glimmer::report
