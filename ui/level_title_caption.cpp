#include "ui/level_title_caption.h"

#include <algorithm>

#include "core/save_data.h"
#include "engine/loop/loop.h"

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
    Clear();
    const LevelHeading words = wordsOf ? wordsOf(level) : LevelHeading{};
    if (words.title.empty() && words.hint.empty()) return;
    if (title) title->set_text(words.title);
    if (hint) hint->set_text(words.hint);
    if (fade) fade->set_alpha(1);
    running_ = StartRoutine(FadeOut());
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
        t += engine::Time::deltaTime();
        if (fade) fade->set_alpha(1 - std::clamp(t / kFadeTime, 0.0f, 1.0f));
    }
    running_ = {};
    Clear();
}

}  // namespace glimmer
