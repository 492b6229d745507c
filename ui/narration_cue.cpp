#include "ui/narration_cue.h"

#include <cmath>
#include <numbers>

#include "engine/loop/loop.h"

namespace glimmer {

// Every showing starts bright, so the mark is seen the moment the words are whole.
void NarrationCue::OnEnable() {
    shownAt_ = engine::Time::timeAsDouble();
    if (fade) fade->set_alpha(1);
}

void NarrationCue::Update() {
    if (!fade) return;
    const double phase = engine::Time::SecondsSince(shownAt_) / kPeriod;
    const float wave = 0.5f + 0.5f * static_cast<float>(std::cos(2 * std::numbers::pi * phase));
    fade->set_alpha(kDimmest + (1 - kDimmest) * wave);
}

}  // namespace glimmer
