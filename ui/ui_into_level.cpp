/*
 * Plays the arrival caption as one routine, started at the enterLevel stage of level_swear_end. A
 * loop writes changing digits into the text through Caption, then those of endCounts, and a second
 * routine fades the colour. The text's starting colour is shared state: it is read before a fade
 * alters it and put back at the end.
 */
#include "ui/ui_into_level.h"

#include <algorithm>

#include "core/generic_tools.h"
#include "engine/loop/loop.h"
#include "ui/words.h"

namespace glimmer {

void UI_IntoLevel::Awake() {
    connections_.Listen(signals::level_swear_end, signals::SwearEndStage::enterLevel, this,
                        &UI_IntoLevel::IntoLevel);
    ReadOriginColor();
}

void UI_IntoLevel::ReadOriginColor() {
    // Read once only: after a fade has begun, the text no longer has its own colour. Without a
    // text nothing is marked as read, so a later call tries again.
    if (originRead_ || !text) return;
    originColor = text->color();
    originRead_ = true;
}

void UI_IntoLevel::IntoLevel() {
    StartRoutine(IntoLevel_IE());
}

std::string UI_IntoLevel::Caption(const std::array<int, 7>& d) {
    auto n = [&d](size_t i) { return std::to_string(d[i]); };
    return Say(Word::ArrivalCaption, {n(0), n(1), n(2), n(3), n(4), n(5), n(6)});
}

engine::Routine UI_IntoLevel::IntoLevel_IE() {
    ReadOriginColor();
    float timer = 0;
    std::array<int, 7> needCounts{};
    const float stepTimer = 0.02f;
    while (timer < 0.7f) {
        for (size_t i = 0; i < needCounts.size(); ++i) {
            // timer adds up nominal steps, not measured time. The scale falls from 2 at the start
            // through 1.5 at 0.25 to about 1 at 0.5, then stays.
            if (timer > 0.5f) {
                needCounts[i] = endCounts[i];
            } else {
                const float scale = 2 - 2 * timer;
                if (text) text->transform().set_localScale({scale, scale, 1});
                // Draws again until the digit differs from the one showing, so it visibly changes
                // at every step.
                int next = needCounts[i];
                while (next == needCounts[i]) next = engine::Random::Range(0, 10);
                needCounts[i] = next;
            }
        }
        if (text) text->set_text(Caption(needCounts));
        co_await engine::WaitSeconds{stepTimer};
        timer += stepTimer;
    }
    const engine::Color from = originColor;
    engine::Ref<engine::ui::Text> shown = text;
    // Made as a named routine first: g++ 12 destroys temporaries that live across a co_await
    // twice.
    engine::Routine fade = GenericTools::DelayFun_Cor(
        1.0f,
        [shown, from](float p) {
            p = std::clamp(p, 0.0f, 1.0f);
            const engine::Color to{1, 1, 1, 0};
            if (shown) {
                shown->set_color({from.r + (to.r - from.r) * p, from.g + (to.g - from.g) * p,
                                  from.b + (to.b - from.b) * p, from.a + (to.a - from.a) * p});
            }
        },
        {});
    co_await std::move(fade);
    if (text) {
        // Emptied as the colour returns, or the faded caption would be visible again.
        text->set_text("");
        text->set_color(originColor);
    }
}

}  // namespace glimmer
