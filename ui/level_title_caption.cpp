/*
 * Shows a level's words when the level starts, moves them over a suitable band of rows, then fades
 * them out. The level-start signal leads to Show, which must set both texts before placing them,
 * because the width of a line without Chinese characters is read from its laid-out vertices.
 * running_ holds the fading routine, so Clear can end it early when an interlude begins or the
 * level is left for the menu.
 */
#include "ui/level_title_caption.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/language.h"
#include "core/save_data.h"
#include "engine/loop/loop.h"
#include "ui/caption_place.h"

namespace glimmer {

void LevelTitleCaption::Awake() {
    using namespace signals;
    connections_.Listen(level_swear_end, SwearEndStage::enterLevel, this,
                        &LevelTitleCaption::OnLevelStart);
    connections_.Listen(level_swear, SwearStage::beginInterlude, this, &LevelTitleCaption::Clear);
    connections_.Listen(backMenu, BackMenuStage::leaveLevel, this, &LevelTitleCaption::Clear);
}

void LevelTitleCaption::OnLevelStart() {
    Show(SaveData::Data().levelIndex);
}

void LevelTitleCaption::Show(int level) {
    // Ends a fade left from an earlier call, which would otherwise go on lowering the alpha of the
    // new words. It also leaves the caption hidden when the level has no words.
    Clear();
    const LevelHeading words = wordsOf ? wordsOf(level) : LevelHeading{};
    if (words.title.empty() && words.hint.empty()) return;
    if (title) title->set_text(words.title);
    if (hint) hint->set_text(words.hint);
    PlaceOverTheRoom(words);
    if (fade) fade->set_alpha(1);
    // While the handle is set, Start does not clear a caption that was shown before it ran.
    running_ = StartRoutine(FadeOut());
}

namespace {

// How wide a line is drawn, at most: in Chinese every character as wide as the font is tall
// (the Chinese ones are; the rest are narrower); a line in another language, whose letters are
// far narrower, as wide as its ink is laid out.
float MostWidth(const std::string& line, const engine::Ref<engine::ui::Text>& text) {
    if (!text) return 0;
    if (!HasChineseCharacter(line)) {
        const auto& vertices = text->layout().vertices;
        if (vertices.empty()) return 0;
        float left = vertices.front().position.x, right = left;
        for (const auto& v : vertices) {
            left = std::min(left, v.position.x);
            right = std::max(right, v.position.x);
        }
        return right - left;
    }
    // Counts code points, not bytes: six characters at font size 40 give 240.
    size_t pos = 0;
    int characters = 0;
    while (pos < line.size()) {
        engine::DecodeUtf8(line, pos);
        ++characters;
    }
    return static_cast<float>(characters * text->fontSize());
}

}  // namespace

void LevelTitleCaption::PlaceOverTheRoom(const LevelHeading& words) {
    const auto* rect = gameObject().GetComponent<engine::ui::RectTransform>();
    if (!roomMarks || !rect) return;
    // The canvas shows the whole room: a cell is this many canvas units square.
    const float cell =
        engine::ui::Canvas::kReferenceWidth / static_cast<float>(GameConfig::mapWidth);
    // The wider line decides: widths 400 and 300 give 400 / 2 + 40 = 240 on each side of the
    // middle.
    const float half =
        std::max(MostWidth(words.title, title), MostWidth(words.hint, hint)) / 2 + kSideRoom;
    const float middle = engine::ui::Canvas::kReferenceWidth / 2;
    CaptionBand band;
    // With cells of 50, a middle of 500 and a half of 240, the edges 260 and 740 fall in columns 5
    // and 14.
    band.firstColumn = static_cast<int>(std::floor((middle - half) / cell));
    band.lastColumn = static_cast<int>(std::floor((middle + half) / cell));
    band.rows = static_cast<int>(std::ceil(rect->size().y / cell));
    band.highestRow = highestRow;
    // The last start row that keeps the band inside the room: 20 rows less a band of 3 gives 17.
    // highestRow wins when the band is too tall for that.
    band.lowestRow = std::max(highestRow, GameConfig::mapHeight - band.rows);
    const int top = CaptionTopRow(roomMarks(), band);
    const engine::Vector3 at = transform().localPosition();
    transform().set_localPosition({at.x, static_cast<float>(top) * cell, at.z});
}

void LevelTitleCaption::Clear() {
    if (running_) StopRoutine(running_);
    running_ = {};
    if (title) title->set_text("");
    if (hint) hint->set_text("");
    if (fade) fade->set_alpha(0);
}

engine::Routine LevelTitleCaption::FadeOut() {
    co_await engine::WaitSeconds{kHoldTime};
    float t = 0;
    while (t < kFadeTime) {
        co_await engine::NextFrame{};
        // Time is added after the wait, so the last frame may pass kFadeTime; the clamp then holds
        // the alpha at 0.
        t += engine::Time::deltaTime();
        if (fade) fade->set_alpha(1 - std::clamp(t / kFadeTime, 0.0f, 1.0f));
    }
    // Dropped before Clear, so that Clear does not stop the very routine that is calling it.
    running_ = {};
    Clear();
}

}  // namespace glimmer
