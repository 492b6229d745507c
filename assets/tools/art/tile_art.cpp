// Ground tiles: dim wet stone blocks, one tile per neighbour mask, each in a few variants
// (plain, cracked, mossy). Everything inside repeats every 100 pixels, so neighbouring tiles
// join without a seam; exposed sides get a rough rounded edge, and an exposed top gets the
// wet cap stone that catches the light. A variant's marks fade out towards its joined sides,
// so any variant sits beside any other.
#include <algorithm>
#include <cmath>
#include <string>

#include "noise.h"
#include "pieces.h"
#include "shapes.h"

namespace art {
namespace {

// Bright enough that under the night's light alone the stone stands well clear of the far wall.
const Color kStone{0.39f, 0.42f, 0.49f};
const Color kStoneGreen{0.36f, 0.43f, 0.42f};
const Color kMortar{0.075f, 0.08f, 0.095f};
const Color kCap{0.52f, 0.58f, 0.66f};
// The pale rim along exposed faces, where the wet stone's edge catches what light there is.
const Color kRim{0.66f, 0.72f, 0.82f};
const Color kSheen{0.80f, 0.87f, 0.95f};
const Color kMoss{0.20f, 0.30f, 0.22f};
const Color kEdge{0.05f, 0.055f, 0.07f};

constexpr float kInset = 4;        // how far an exposed side sits inside the cell
constexpr float kInsetTop = 2.5f;  // less on a top: the hero stands on the cell's line
constexpr float kCorner = 15;      // rounding where two exposed sides meet
constexpr float kCapDepth = 12;    // the wet cap slab on an exposed top
constexpr uint32_t kSeed = 0x57a7e;
constexpr int kVariantCracked = 1, kVariantMossy = 2;

float Wrap100(float v) {
    return v - 100 * std::floor(v / 100);
}

struct Exposure {
    bool up, right, down, left;
};

Shape TileShape(Exposure e) {
    float x0 = e.left ? kInset : -12, x1 = e.right ? 100 - kInset : 112;
    float y0 = e.down ? kInset : -12, y1 = e.up ? 100 - kInsetTop : 112;
    Shape box = shapes::RoundedBox({(x0 + x1) / 2, (y0 + y1) / 2}, {(x1 - x0) / 2, (y1 - y0) / 2},
                                   e.up && e.right ? kCorner : 0, e.down && e.right ? kCorner : 0,
                                   e.down && e.left ? kCorner : 0, e.up && e.left ? kCorner : 0);
    // Rough edges from noise that repeats per tile, so a run of ledges has one continuous lip.
    return [=](Vec p) {
        float rough = noise::Fractal(p.x / 12.5f, p.y / 12.5f, 8, 2, kSeed + 1) - 0.5f;
        float top = e.up ? std::max(0.0f, p.y - 88) / 12 : 0;  // walkable tops stay flatter
        return box(p) + rough * (5.0f - 3.8f * top);
    };
}

// Rubble masonry: stones are the cells of a jittered grid that wraps every 100 pixels.
constexpr int kStonesX = 3, kStonesY = 4;
constexpr float kStoneW = 100.0f / kStonesX, kStoneH = 100.0f / kStonesY;

struct StoneHit {
    int id;
    Vec centre;
    float edge;  // distance to the nearest joint
};

Vec StoneCentre(int i, int j) {
    int wi = (i % kStonesX + kStonesX) % kStonesX, wj = (j % kStonesY + kStonesY) % kStonesY;
    return {(i + 0.2f + 0.6f * noise::Hash(wi, wj, kSeed)) * kStoneW,
            (j + 0.25f + 0.5f * noise::Hash(wi, wj, kSeed + 1)) * kStoneH};
}

StoneHit NearestStone(Vec p) {
    int ci = static_cast<int>(p.x / kStoneW), cj = static_cast<int>(p.y / kStoneH);
    // Stones are wider than tall: distances count y a little more.
    auto metric = [](Vec d) { return Vec(d.x * 0.85f, d.y); };
    float best = 1e9f;
    Vec centre;
    int bi = 0, bj = 0;
    for (int dj = -1; dj <= 1; ++dj) {
        for (int di = -1; di <= 1; ++di) {
            Vec c = StoneCentre(ci + di, cj + dj);
            float d = metric(p - c).Length();
            if (d < best) {
                best = d;
                centre = c;
                bi = ci + di;
                bj = cj + dj;
            }
        }
    }
    float edge = 1e9f;
    for (int dj = -2; dj <= 2; ++dj) {
        for (int di = -2; di <= 2; ++di) {
            Vec c = StoneCentre(bi + di, bj + dj);
            if (di == 0 && dj == 0) continue;
            Vec a = metric(centre), b = metric(c), q = metric(p);
            Vec ab = b - a;
            float len = ab.Length();
            edge = std::min(edge, Vec::Dot(q - (a + b) * 0.5f, ab * (-1 / len)));
        }
    }
    int id = ((bi % kStonesX + kStonesX) % kStonesX) +
             kStonesX * ((bj % kStonesY + kStonesY) % kStonesY);
    return {id, centre, edge};
}

Color StoneAt(Vec p) {
    Vec q{Wrap100(p.x), Wrap100(p.y)};
    StoneHit stone = NearestStone(q);
    float tone = 0.72f + 0.4f * noise::Hash(stone.id, 0, kSeed + 2);
    Color col = Mix(kStone, kStoneGreen, noise::Hash(stone.id, 1, kSeed + 2));
    float grain = noise::Fractal(q.x / 12.5f, q.y / 12.5f, 8, 4, kSeed + 3);
    float speck = noise::Hash(static_cast<int>(q.x), static_cast<int>(q.y), kSeed + 4);
    // Each stone is a worn pillow: darker toward its joints, paler on its upper side.
    float pillow = SmoothStep(0.5f, 7.0f, stone.edge);
    float up = std::clamp((q.y - stone.centre.y) / 12.0f, -1.0f, 1.0f);
    float bright = tone * (0.5f + 0.5f * pillow) * (0.92f + 0.12f * up) * (0.75f + 0.45f * grain) *
                   (0.95f + 0.1f * speck);
    col = Scaled(col, bright);
    // Water beads on the upper shoulder of each stone.
    float bead = SmoothStep(1.0f, 2.5f, stone.edge) * (1 - SmoothStep(3.0f, 5.5f, stone.edge));
    col = Mix(col, kSheen, 0.18f * bead * SmoothStep(0.1f, 0.8f, up));
    if (stone.edge < 1.2f) col = Mix(kMortar, col, stone.edge / 1.2f * 0.3f);
    float glint = noise::Hash(static_cast<int>(q.x), static_cast<int>(q.y), kSeed + 5);
    if (glint > 0.997f && stone.edge > 2) col = Mix(col, kSheen, 0.5f);
    return WithAlpha(col, 1);
}

// The slab that caps an exposed top: its lower joint wanders a little along x.
float CapBottom(float x) {
    return 100 - kInsetTop - kCapDepth +
           2.5f * (noise::Periodic(x / 12.5f, 0.5f, 8, kSeed + 6) - 0.5f);
}

Color CapAt(Vec p, float depthTop) {
    float x = Wrap100(p.x);
    float grain = noise::Fractal(x / 10, p.y / 10, 10, 3, kSeed + 7);
    float joint = std::abs(x - 62);
    float height = p.y - CapBottom(x);
    float pillow = SmoothStep(0.0f, 3.0f, std::min(joint, height));
    Color col = Scaled(kCap, (0.55f + 0.45f * pillow) * (0.85f + 0.3f * grain));
    col = Mix(col, kSheen, 0.5f * Clamp01(1 - depthTop / 2.5f));  // the wet lip
    float moss = noise::Fractal(x / 9, 0.5f, 11, 2, kSeed + 8);
    if (moss > 0.6f && depthTop < 2 + 12 * (moss - 0.6f)) col = Mix(col, kMoss, 0.75f);
    if (joint < 0.8f || height < 1.0f) col = Mix(kMortar, col, 0.3f);
    return col;
}

// How far a point lies from the nearest side where the tile joins another: marks drawn only
// on one variant must be gone by then.
float JoinDistance(Vec p, Exposure e) {
    float d = 1e9f;
    if (!e.up) d = std::min(d, 100 - p.y);
    if (!e.down) d = std::min(d, p.y);
    if (!e.left) d = std::min(d, p.x);
    if (!e.right) d = std::min(d, 100 - p.x);
    return d;
}

// Thin dark cracks wandering across a few stones.
Color Cracked(Vec p, Color col, float weight) {
    float n = noise::Fractal(p.x / 25, p.y / 25, 4, 3, kSeed + 9);
    float line = std::abs(n - 0.5f);
    float branch = std::abs(noise::Fractal(p.x / 11, p.y / 11, 9, 2, kSeed + 10) - 0.5f);
    float crack = std::max(
        1 - SmoothStep(0.004f, 0.018f, line),
        0.7f * (1 - SmoothStep(0.003f, 0.012f, branch)) * SmoothStep(0.02f, 0.0f, line - 0.03f));
    // The lip of a crack catches a little light just above it.
    float n2 = noise::Fractal(p.x / 25, (p.y - 1.2f) / 25, 4, 3, kSeed + 9);
    float lip = 1 - SmoothStep(0.004f, 0.014f, std::abs(n2 - 0.5f));
    col = Mix(col, kSheen, 0.12f * lip * (1 - crack) * weight);
    return Mix(col, kMortar, 0.85f * crack * weight);
}

// Moss grows in the joints and creeps onto the stones' lower sides.
Color Mossy(Vec p, Color col, float weight) {
    float patch = noise::Fractal(p.x / 20, p.y / 20, 5, 3, kSeed + 11);
    float fleck = noise::Hash(static_cast<int>(p.x / 2), static_cast<int>(p.y / 2), kSeed + 12);
    float amount = SmoothStep(0.48f, 0.62f, patch) * (0.6f + 0.4f * fleck);
    Color moss = Scaled(kMoss, 0.8f + 0.5f * fleck);
    return Mix(col, moss, 0.8f * amount * weight);
}

Canvas DrawTile(int mask, int variant) {
    Exposure e{!(mask & kTileUp), !(mask & kTileRight), !(mask & kTileDown), !(mask & kTileLeft)};
    Shape shape = TileShape(e);
    Canvas tile(kTileSize, kTileSize);
    tile.Paint(shape, [&](Vec p) {
        float d = -shape(p);  // depth inside the edge
        float depthTop = e.up ? (100 - kInsetTop) - p.y : 1e9f;
        float depthBottom = e.down ? p.y - kInset : 1e9f;
        float depthSide =
            std::min(e.left ? p.x - kInset : 1e9f, e.right ? (100 - kInset) - p.x : 1e9f);
        Color col = e.up && p.y > CapBottom(p.x) ? CapAt(p, std::min(depthTop, d)) : StoneAt(p);
        // Just under the cap the stones stay in its shadow.
        if (e.up && p.y <= CapBottom(p.x))
            col = Scaled(col, 0.6f + 0.4f * SmoothStep(0, 6, CapBottom(p.x) - p.y));
        // Exposed sides turn a little away from the light; the underside most of all.
        if (depthSide < 10) col = Scaled(col, 0.8f + 0.2f * depthSide / 10);
        if (depthBottom < 14) col = Scaled(col, 0.6f + 0.4f * depthBottom / 14);
        // A thin rim just inside the outline traces every exposed face, so the stone's shape
        // reads against the far wall: brightest on sides, faint under a ledge (the cap already
        // gives a top its wet lip).
        if (depthTop > std::min(depthSide, depthBottom)) {
            float rim = depthSide < depthBottom ? 0.6f : 0.35f;
            col = Mix(col, kRim, rim * SmoothStep(1.0f, 2.0f, d) * (1 - SmoothStep(3.5f, 5.5f, d)));
        }
        float weight = SmoothStep(3, 16, JoinDistance(p, e)) * SmoothStep(0.5f, 4, d);
        if (variant == kVariantCracked) col = Cracked(p, col, weight);
        if (variant == kVariantMossy) col = Mossy(p, col, weight);
        if (d < 1.6f) col = Mix(kEdge, col, d / 1.6f * 0.5f);
        return col;
    });
    return tile;
}

}  // namespace

void AddTiles(ArtBook& book) {
    ArtSheet sheet{"sprites/tiles.png", {}, 4 * kTileVariants, 2, true};
    for (int mask = 0; mask < 16; ++mask) {
        sheet.frames.push_back({"tile." + std::to_string(mask), DrawTile(mask, 0)});
        for (int variant = 1; variant < kTileVariants; ++variant) {
            sheet.frames.push_back({"tile." + std::to_string(mask) + "." + std::to_string(variant),
                                    DrawTile(mask, variant)});
        }
    }
    book.sheets.push_back(std::move(sheet));
}

}  // namespace art
