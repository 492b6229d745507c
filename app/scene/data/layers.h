// Every collision layer of the game in one place, each thing on its own, and which of them
// meet: a layer listed here meets only what its row names (rows read both ways); layers
// without a row meet everything, as the engine's matrix starts.
#pragma once

#include <array>
#include <initializer_list>
#include <span>

namespace glimmer::scene_data {

inline constexpr int kLayerGround = 8;
inline constexpr int kLayerTrap = 9;
inline constexpr int kLayerHero = 10;
inline constexpr int kLayerBeloved = 11;
inline constexpr int kLayerWater = 12;
inline constexpr int kLayerRain = 13;
inline constexpr int kLayerEmotion = 14;
inline constexpr int kLayerPledge = 15;

struct LayerRow {
    int layer;
    std::span<const int> meets;
};

namespace layer_rows {
inline constexpr std::array kWater{kLayerRain};
inline constexpr std::array kRain{kLayerGround, kLayerTrap, kLayerWater, kLayerHero};
inline constexpr std::array kEmotion{kLayerPledge};
inline constexpr std::array kPledge{kLayerEmotion};
}  // namespace layer_rows

// Water meets only rain; rain meets stone, spikes, water and the hero, never itself; an
// emotion meets only the pledge. The pledge and the emotions never meet the rain or the water.
inline constexpr std::array<LayerRow, 4> kLayerRows{{
    {kLayerWater, layer_rows::kWater},
    {kLayerRain, layer_rows::kRain},
    {kLayerEmotion, layer_rows::kEmotion},
    {kLayerPledge, layer_rows::kPledge},
}};

}  // namespace glimmer::scene_data
