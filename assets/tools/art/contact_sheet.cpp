// Lays out every frame with its name, then a small room built from the tiles, so seams,
// edges and the light-only look of the stone can be judged in one picture.
#include "contact_sheet.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "pieces.h"

namespace art {
namespace {

// Composes one tall picture of the whole art book for viewing, plain or lit. Layout keeps a cursor
// that moves down the page while items fill rows from left to right, and lighting is applied to
// each picture before it is placed. Everything goes onto an oversized canvas first, which is then
// cut to the height actually used.
const Color kNight{0.045f, 0.05f, 0.07f, 1};
const Color kAmbient{0.06f, 0.065f, 0.09f, 1};
const Color kWarm{1.0f, 0.78f, 0.52f, 1};
const Color kPink{1.0f, 0.80f, 0.88f, 1};
const Color kGhost{0.70f, 0.80f, 1.0f, 1};
const Color kLabel{0.62f, 0.66f, 0.74f, 1};

constexpr int kWidth = 1800, kMargin = 24, kLabelSize = 13;

// Centre and radius are in pixels of the picture being lit, with y up.
struct Light {
    Vec centre;
    float radius;
    Color color;
    float intensity;
};

// The game's light map: dark ambient plus each light, multiplied over the picture.
Canvas LitBy(const Canvas& picture, const std::vector<Light>& lights) {
    Canvas out = picture;
    // Resets the placement so that p is in plain pixels, whatever the picture was drawn with.
    out.SetPlacement({0, 0}, 1);
    out.Map([&](Vec p, Color c) {
        Color light = kAmbient;
        for (const Light& l : lights) {
            // Distance is taken as a fraction of the radius, which must not be zero. At a falloff
            // of 0.5 the warm light brings red to 0.06 + 0.5 = 0.56.
            float f = LightFalloff((p - l.centre).Length() / l.radius) * l.intensity;
            light = {light.r + l.color.r * f, light.g + l.color.g * f, light.b + l.color.b * f, 1};
        }
        // Light adds up without limit above, so it is capped here: it can reveal the picture's
        // colour but not exceed it.
        return Color{c.r * std::min(light.r, 1.0f), c.g * std::min(light.g, 1.0f),
                     c.b * std::min(light.b, 1.0f), c.a};
    });
    return out;
}

// top_ counts down from the page top while the canvas counts up, so each draw subtracts top and
// height. It holds references, so canvas and glyphs must outlive it.
class Layout {
  public:
    Layout(Canvas& canvas, const GlyphSource& glyphs) : canvas_(canvas), glyphs_(glyphs) {}

    void Label(const std::string& text, int size, Color color, int x, int top) {
        Canvas glyph = glyphs_.Render(text, size, 0);
        // Only the glyph's alpha is kept; the colour comes from the caller.
        glyph.Map([&](Vec, Color c) { return WithAlpha(color, c.a); });
        canvas_.Draw(glyph, x, canvas_.height() - top - glyph.height());
    }
    void Heading(const std::string& text) {
        NewRow();
        top_ += 14;
        Label(text, 18, {0.85f, 0.82f, 0.76f, 1}, kMargin, top_);
        top_ += 34;
    }
    // Places a picture with its caption, wrapping to a new row at the right margin.
    void Item(const Canvas& picture, const std::string& caption) {
        // Narrow pictures still reserve 70 pixels, leaving room for their captions.
        int w = std::max(picture.width(), 70);
        // Frames 100 wide advance by 118 from 24, so the fifteenth starts at 1676 and just fits.
        if (x_ + w > kWidth - kMargin) NewRow();
        canvas_.Draw(picture, x_, canvas_.height() - top_ - picture.height());
        Label(caption, kLabelSize, kLabel, x_, top_ + picture.height() + 4);
        x_ += w + 18;
        rowHeight_ = std::max(rowHeight_, picture.height() + kLabelSize + 14);
    }
    void Block(const Canvas& picture) {
        NewRow();
        canvas_.Draw(picture, kMargin, canvas_.height() - top_ - picture.height());
        top_ += picture.height() + 10;
    }
    // Harmless when the row is empty, since the height added is then zero.
    void NewRow() {
        top_ += rowHeight_;
        rowHeight_ = 0;
        x_ = kMargin;
    }
    // Closes the last row before measuring, so it belongs after all drawing.
    int used() {
        NewRow();
        return top_ + kMargin;
    }

  private:
    Canvas& canvas_;
    const GlyphSource& glyphs_;
    int x_ = kMargin, top_ = kMargin, rowHeight_ = 0;
};

// A little room: floor, ledges, a pillar, spikes, the hero and the beloved.
Canvas DemoRoom(const ArtBook& book, bool lit) {
    // Each string must have kCols characters, and there must be kRows of them.
    const char* rows[] = {
        "...............", "..........###..", "#.............#",
        "##....##......#", "##...####.....#", "###^^######^^##",
    };
    constexpr int kCols = 15, kRows = 6;
    // Outside the room, the sides and top count as open and the space below as solid. Spikes are
    // not solid.
    auto solid = [&](int c, int r) {
        if (c < 0 || c >= kCols || r < 0) return false;
        if (r >= kRows) return true;  // the room continues below
        return rows[r][c] == '#';
    };
    Canvas room(kCols * kTileSize, kRows * kTileSize);
    room.Fill([](Vec) { return -1.0f; }, kNight);
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kCols; ++c) {
            int x = c * kTileSize, y = (kRows - 1 - r) * kTileSize;
            std::string name;
            if (rows[r][c] == '#') {
                // One bit per solid neighbour picks the tile. The bottom-left cell has stone
                // above, right and below but none to the left, so that bit stays clear.
                int mask = (solid(c, r - 1) ? kTileUp : 0) | (solid(c + 1, r) ? kTileRight : 0) |
                           (solid(c, r + 1) ? kTileDown : 0) | (solid(c - 1, r) ? kTileLeft : 0);
                name = "tile." + std::to_string(mask);
            } else if (rows[r][c] == '^') {
                name = "trap.spikes";
            }
            if (const ArtFrame* f = name.empty() ? nullptr : book.FindFrame(name))
                room.Draw(f->picture, x, y);
        }
    }
    Vec hero{2.5f * kTileSize, 1.5f * kTileSize}, beloved{12.5f * kTileSize, 3.5f * kTileSize};
    Vec ghost{8.3f * kTileSize, 3.9f * kTileSize};
    auto place = [&](const std::string& name, Vec at) {
        if (const ArtFrame* f = book.FindFrame(name)) {
            // Shifts by the pivot so that it lands on the given point: a 100 wide frame with pivot
            // 0.5 at x = 250 starts at 200.
            room.Draw(f->picture, static_cast<int>(at.x - f->pivotX * f->picture.width()),
                      static_cast<int>(at.y - f->pivotY * f->picture.height()));
        }
    };
    place("hero.idle.0", hero);
    place("beloved.idle.0", beloved);
    place("light.memory", ghost);
    // Fixed arithmetic scatters the drops the same way on every run, each in a column of its own.
    for (int i = 0; i < 14; ++i) {
        place("rain.drop",
              {(i * 137 % 15 + 0.4f) * kTileSize, (2.2f + (i * 53 % 40) / 10.0f) * kTileSize});
    }
    if (!lit) return room;
    return LitBy(
        room, {{hero, 400, kWarm, 1.0f}, {beloved, 280, kPink, 0.9f}, {ghost, 170, kGhost, 0.6f}});
}

}  // namespace

Canvas DrawContactSheet(const ArtBook& book, const GlyphSource& glyphs, bool lit) {
    Canvas big(kWidth, 5000);
    big.Fill([](Vec) { return -1.0f; }, kNight);
    Layout layout(big, glyphs);
    layout.Label(lit ? "微光 sprites, lit by a warm light over the dark ambient" : "微光 sprites",
                 22, {0.95f, 0.86f, 0.70f, 1}, kMargin, kMargin);
    // The title does not move the cursor, so this heading makes room for it: 14 + 34 = 48 pixels.
    layout.Heading("");
    for (const ArtSheet& sheet : book.sheets) {
        layout.Heading(sheet.file);
        for (const ArtFrame& frame : sheet.frames) {
            // For a 100 pixel square the radius is 75, just past the corners at about 71.
            float radius = 0.75f * std::max(frame.picture.width(), frame.picture.height());
            Vec centre{frame.picture.width() * 0.5f, frame.picture.height() * 0.5f};
            layout.Item(lit ? LitBy(frame.picture, {{centre, radius, kWarm, 1.0f}}) : frame.picture,
                        frame.name);
        }
    }
    layout.Heading("a room built from the tiles" +
                   std::string(lit ? ", lit by the hero, the beloved and a memory light" : ""));
    layout.Block(DemoRoom(book, lit));

    int used = layout.used();
    Canvas out(kWidth, used);
    // Lines up the tops: with 3000 used the offset is -2000, and the unused lower part is clipped
    // away.
    out.Draw(big, 0, used - big.height());
    return out;
}

}  // namespace art
