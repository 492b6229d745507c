// The far wall behind every room: dim courses of big blocks, pillars and the arches between
// them, lost in mist towards the floor. A few arrangements, each a whole room at a fifth of the
// tiles' resolution: the distance is soft, and the game draws one quad for it.
#include <algorithm>
#include <cmath>
#include <string>

#include "noise.h"
#include "pieces.h"

namespace art {
namespace {

// Well under the room's own stone and flat, so that in the dark the stone stands clear of it
// and the wall reads as far away: only its large shapes show, its joints barely.
const Color kFarStone{0.085f, 0.09f, 0.115f};
const Color kFarJoint{0.065f, 0.07f, 0.09f};
const Color kFarPillar{0.10f, 0.105f, 0.13f};
const Color kFarVoid{0.045f, 0.05f, 0.065f};
const Color kFarMist{0.13f, 0.14f, 0.175f};

constexpr float kCourse = 1.5f;  // height of one course of blocks, in room units

struct Arrangement {
    uint32_t seed;
    float pillarGap;   // room units between pillar centres
    float pillarHalf;  // half a pillar's width
    float archSpring;  // height where the arches leave the pillars
};

// The blocks of a course: widths of 2 to 4 units, each course starting somewhere else.
Color WallAt(Vec u, uint32_t seed) {
    int course = static_cast<int>(std::floor(u.y / kCourse));
    float y = u.y - course * kCourse;
    float x = u.x + 7 * noise::Hash(course, 0, seed);
    int block = 0;
    float start = 0, width = 2;
    // Walk the course's blocks up to x: cheap, a room is 32 units wide.
    for (;; ++block) {
        width = 2 + 2 * noise::Hash(course, block, seed + 1);
        if (start + width > x) break;
        start += width;
    }
    float edge = std::min({x - start, start + width - x, y, kCourse - y});
    float tone = 0.88f + 0.2f * noise::Hash(course, block, seed + 2);
    float grain = noise::Fractal(u.x * 2, u.y * 2, 64, 3, seed + 3);
    Color col = Scaled(kFarStone, tone * (0.9f + 0.18f * grain));
    return Mix(kFarJoint, col, SmoothStep(0.03f, 0.12f, edge));
}

Color FarAt(Vec u, const Arrangement& a) {
    float local = std::fmod(u.x + a.pillarGap * 0.5f, a.pillarGap) - a.pillarGap * 0.5f;
    float fromPillar = std::abs(local) - a.pillarHalf;
    Color col;
    if (fromPillar < 0) {
        // A round shaft: lit a little from the left, dark at its sides.
        float across = local / a.pillarHalf;
        float shade = 0.7f + 0.3f * std::sqrt(std::max(0.0f, 1 - across * across));
        col = Scaled(kFarPillar, shade * (0.9f - 0.1f * across));
        int drum = static_cast<int>(std::floor(u.y / 0.9f));
        float dy = u.y - drum * 0.9f;
        if (dy < 0.05f) col = Mix(kFarJoint, col, 0.4f);
    } else {
        // Between the pillars: an arch whose opening is the dark beyond the wall.
        float half = a.pillarGap * 0.5f - a.pillarHalf;
        float x = (std::abs(local) - a.pillarHalf - half) / half;  // -1 at a pillar, 0 midway
        float arch = a.archSpring + half * std::sqrt(std::max(0.0f, 1 - x * x));
        col = WallAt(u, a.seed);
        if (u.y > arch + 0.6f) col = WallAt(u, a.seed + 7);
        float inside = u.y - a.archSpring;
        if (inside > 0 && u.y < arch) {
            col = Mix(kFarVoid, col, 0.15f);
        } else if (inside > 0 && u.y < arch + 0.6f) {
            col = Scaled(kFarStone, 0.9f);  // the arch's ring of stones
            float ring = std::atan2(u.y - a.archSpring, local) * 9;
            if (std::abs(ring - std::round(ring)) < 0.06f) col = kFarJoint;
        }
    }
    // Mist gathers low in the room; the top fades into the night.
    float mist = 1 - SmoothStep(0.0f, 7.0f, u.y);
    float night = SmoothStep(12.0f, 18.0f, u.y);
    col = Mix(col, kFarMist, 0.35f * mist);
    col = Scaled(col, 1 - 0.35f * night);
    return WithAlpha(col, 1);
}

Canvas DrawFar(const Arrangement& a) {
    Canvas far(kFarWidth, kFarHeight);
    const float unit = static_cast<float>(kFarWidth) / kRoomWidth;
    far.Map([&](Vec p, Color) { return FarAt({p.x / unit, p.y / unit}, a); });
    return far;
}

}  // namespace

void AddFarWall(ArtBook& book) {
    const Arrangement arrangements[kFarVariants] = {
        {0xfa01, 8.0f, 0.8f, 8.0f},
        {0xfa02, 10.67f, 1.0f, 6.5f},
        {0xfa03, 6.4f, 0.6f, 10.0f},
        {0xfa04, 16.0f, 1.3f, 4.5f},
    };
    ArtSheet sheet{"sprites/far.png", {}, 2, 2, true};
    for (int i = 0; i < kFarVariants; ++i)
        sheet.frames.push_back({"far." + std::to_string(i), DrawFar(arrangements[i])});
    book.sheets.push_back(std::move(sheet));
}

}  // namespace art
