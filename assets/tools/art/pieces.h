// The sprites of the game, one drawing function per kind; each adds its sheet (and its
// animations) to the book.
#pragma once

#include "art_book.h"
#include "glyph_source.h"

namespace art {

inline constexpr int kTileSize = 100;  // one world unit at 100 pixels per unit

// Neighbour bits of the ground tiles: tile.N has ground beside it where N has the bit.
inline constexpr int kTileUp = 1, kTileRight = 2, kTileDown = 4, kTileLeft = 8;
// Each mask comes plain as tile.N and in variants tile.N.1 (cracked) and tile.N.2 (mossy).
inline constexpr int kTileVariants = 3;

// Brightness of a point light at distance r from its centre, as a fraction of its radius:
// 1 at the centre, 0 from the rim on, smooth at both ends.
float LightFalloff(float r);

void AddHero(ArtBook& book);
void AddBeloved(ArtBook& book);
void AddTiles(ArtBook& book);
void AddTrap(ArtBook& book);
// The far wall behind the room: far.0 to far.3, each the whole room at kFarWidth x kFarHeight.
inline constexpr int kRoomWidth = 32, kFarWidth = 640, kFarHeight = 360, kFarVariants = 4;
void AddFarWall(ArtBook& book);
void AddWeather(ArtBook& book);  // rain drop and splash
void AddEmotions(ArtBook& book, const GlyphSource& glyphs);
void AddPledge(ArtBook& book);  // bar of light, its mask, the hurt mark
void AddLights(ArtBook& book);  // point light falloff, memory light orb
void AddIcon(ArtBook& book);

// The hero drawn into any canvas at its current placement, frame units (100 x 100, feet at
// y = 10): the icon reuses him.
struct HeroPose {
    float bob = 0;       // body lift
    float lean = 0;      // forward shear of the whole figure
    float hemSwing = 0;  // hem pulled back (+) or forward (-)
    float hemLift = 0;   // hem flared upward (falling)
    float legFront = 0;  // leg angles in degrees, 0 straight down, + forward
    float legBack = 0;
    float legLength = 14;
    float scarfWave = 0;  // phase of the scarf tail's ripple
    float scarfLift = 0;  // tail raised by the air (+) or hanging (-)
};
void DrawHero(Canvas& canvas, const HeroPose& pose);

}  // namespace art
