// ChapterLight: the night of the room follows the story. Every loaded level takes the ambient
// colour of its chapter (the chapters and their colours are scene data).
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "core/signals.h"
#include "engine/base/base.h"
#include "engine/render/render.h"
#include "engine/scene/scene.h"
#include "level/tile_block.h"

namespace glimmer {

struct Chapter {
    int firstLevel = 1;  // the chapter runs up to the next chapter's first level
    engine::Color ambient;
};

// Chapters that each end at a story beat: chapter i runs from the level after beat i to beat
// i + 1, in night i. One beat more than nights.
template <size_t Beats, size_t Nights>
constexpr std::array<Chapter, Nights> ChaptersBetween(
    const std::array<int, Beats>& beats, const std::array<engine::Color, Nights>& nights) {
    static_assert(Beats == Nights + 1, "a night for each chapter between two beats");
    std::array<Chapter, Nights> chapters{};
    for (size_t i = 0; i < Nights; ++i) chapters[i] = {beats[i] + 1, nights[i]};
    return chapters;
}

// The chapter a level belongs to: the last one starting at or before it; the first chapter
// for a level before every start. Null when there are no chapters.
const Chapter* ChapterOf(std::span<const Chapter> chapters, int level);

class ChapterLight : public engine::Behaviour {
  public:
    // Scene data: the chapters in order of their first levels, and the light they set.
    std::vector<Chapter> chapters;
    engine::Ref<engine::AmbientLight> ambient;

  protected:
    void Awake() override;

  private:
    void OnLoadLevel(const TileBlock& tiles);

    Connections connections_;
};

}  // namespace glimmer
