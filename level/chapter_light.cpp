#include "level/chapter_light.h"

#include "core/save_data.h"

namespace glimmer {

const Chapter* ChapterOf(std::span<const Chapter> chapters, int level) {
    if (chapters.empty()) return nullptr;
    const Chapter* found = &chapters.front();
    // The scan runs to the end and the last match wins, which is why the list must be sorted: with
    // starts 1, 11 and 21, level 15 ends on the chapter starting at 11.
    for (const Chapter& chapter : chapters) {
        if (chapter.firstLevel <= level) found = &chapter;
    }
    return found;
}

void ChapterLight::Awake() {
    connections_.Listen(signals::loadLevel, this, &ChapterLight::OnLoadLevel);
}

// The level just loaded is the saved one (LevelMap loads that index).
void ChapterLight::OnLoadLevel(const TileBlock&) {
    const Chapter* chapter = ChapterOf(chapters, SaveData::Data().levelIndex);
    if (chapter && ambient) ambient->color = chapter->ambient;
}

}  // namespace glimmer
