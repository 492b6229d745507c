// Shelf packing of frames into sheets, with gutters so that filtering never bleeds.
#include "art_book.h"

#include <algorithm>

namespace art {

// Collects animations by numbered frame names, finds frames, and packs sheets into images with a
// manifest. Packing makes two passes over a sheet, since the image size is known only after every
// frame has a place. The book is only read, and frame pointers held meanwhile point into it.
void ArtBook::AddAnimation(std::string name, float fps, bool loop, const std::string& framePrefix,
                           int count) {
    engine::SpriteAnimation anim{std::move(name), fps, loop, {}};
    for (int i = 0; i < count; ++i) anim.frames.push_back(framePrefix + std::to_string(i));
    animations.push_back(std::move(anim));
}

// The first match in sheet order wins. The pointer refers into the book's vectors, so adding
// frames or sheets can invalidate it.
const ArtFrame* ArtBook::FindFrame(const std::string& name) const {
    for (const auto& sheet : sheets) {
        for (const auto& frame : sheet.frames) {
            if (frame.name == name) return &frame;
        }
    }
    return nullptr;
}

namespace {

struct Placed {
    const ArtFrame* frame;
    int x, y;  // top-left of the frame's own pixels in the sheet
};

void CopyFrame(const ArtFrame& frame, int left, int top, int gutter, bool extrude,
               engine::Image& sheet) {
    engine::Image picture = frame.picture.ToImage();
    // Without extrusion nothing is written to the gutter.
    int reach = extrude ? gutter : 0;
    for (int y = -reach; y < picture.height + reach; ++y) {
        for (int x = -reach; x < picture.width + reach; ++x) {
            // Clamping repeats the nearest edge pixel: x = -2 reads column 0.
            int sx = std::clamp(x, 0, picture.width - 1), sy = std::clamp(y, 0, picture.height - 1);
            const uint8_t* from = picture.PixelAt(sx, sy);
            std::copy(from, from + 4, sheet.PixelAt(left + x, top + y));
        }
    }
}

}  // namespace

std::vector<PackedSheet> Pack(const ArtBook& book, engine::SpriteManifest& manifest) {
    std::vector<PackedSheet> packed;
    for (const ArtSheet& sheet : book.sheets) {
        std::vector<Placed> placed;
        int cursorX = 0, cursorY = 0, rowHeight = 0, sheetWidth = 0;
        for (size_t i = 0; i < sheet.frames.size(); ++i) {
            const ArtFrame& f = sheet.frames[i];
            // With 8 columns, frame 8 opens the second row. columns must not be zero.
            if (i > 0 && i % sheet.columns == 0) {
                cursorX = 0;
                cursorY += rowHeight;
                rowHeight = 0;
            }
            // With gutter 2 and frames 100 wide, the first lands at x = 2 and the next at 106,
            // leaving 4 pixels between them.
            placed.push_back({&f, cursorX + sheet.gutter, cursorY + sheet.gutter});
            cursorX += f.picture.width() + 2 * sheet.gutter;
            rowHeight = std::max(rowHeight, f.picture.height() + 2 * sheet.gutter);
            sheetWidth = std::max(sheetWidth, cursorX);
        }
        engine::Image image(sheetWidth, cursorY + rowHeight);
        for (const Placed& p : placed) {
            CopyFrame(*p.frame, p.x, p.y, sheet.gutter, sheet.extrudeEdges, image);
            manifest.frames.push_back({p.frame->name, sheet.file, p.x, p.y,
                                       p.frame->picture.width(), p.frame->picture.height(),
                                       p.frame->pivotX, p.frame->pivotY, 100});
        }
        packed.push_back({sheet.file, std::move(image)});
    }
    // Animations are replaced, whereas frames are appended to what the manifest already holds.
    manifest.animations = book.animations;
    return packed;
}

}  // namespace art
