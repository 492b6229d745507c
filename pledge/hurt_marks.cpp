/*
 * Turns each strike into a mark under this object, with the emotion's sprite and colour, starting
 * at the point of the pledge's bar that was struck. New marks go to the back of the list, so the
 * front is the oldest and the first to be replaced.
 */
#include "pledge/hurt_marks.h"

#include <algorithm>

#include "engine/render/render.h"
#include "pledge/level_swear_emotion.h"
#include "pledge/level_swear_hurt.h"
#include "pledge/level_swear_pledge.h"

namespace glimmer {

void HurtMarks::Awake() {
    connections_.Listen(signals::level_swear_end, signals::SwearEndStage::enterLevel, this,
                        &HurtMarks::Clear);
    connections_.Listen(signals::backMenu, signals::BackMenuStage::leaveLevel, this,
                        &HurtMarks::Clear);
}

void HurtMarks::Place(const Level_Swear_Emotion& emo) {
    if (!markTemplate || !pledge) return;
    if (marks_.size() >= kMaxMarks) {
        // The mark may be gone already; its entry is dropped either way, which keeps the list
        // within the limit.
        if (marks_.front()) scene().Destroy(marks_.front()->gameObject());
        marks_.erase(marks_.begin());
    }
    engine::GameObject& go = scene().Instantiate(*markTemplate, &gameObject());
    auto* mark = go.GetComponent<Level_Swear_Hurt>();
    // Without this component the copy could not enter the list, and Clear would not find it.
    if (!mark) {
        scene().Destroy(go);
        return;
    }
    if (auto* drawn = go.GetComponent<engine::SpriteRenderer>(); drawn && emo.sprr) {
        drawn->sprite = emo.sprr->sprite;
        // Fewer pixels per unit draw a larger sprite: 100 at scale 2 becomes 50, twice the size.
        drawn->sprite.pixelsPerUnit /= spriteScale > 0 ? spriteScale : 1;
        drawn->color = emo.sprr->color;
        drawn->sortingOrder = mark->frontOrder;
    }
    // Where along the bar it struck, starting within the band it circles through.
    engine::GameObject& bar = pledge->gameObject();
    const engine::Vector3 struck = emo.transform().position() - bar.transform().position();
    // Without a mask the half width is 0, so the mark starts at the bar's middle.
    const float halfBar = pledge->maskTrs ? pledge->maskTrs->transform().localScale().x / 2 : 0.0f;
    const engine::Vector3 offset{
        std::clamp(struck.x, -halfBar, halfBar),
        std::clamp(struck.y, -Level_Swear_Hurt::kBand, Level_Swear_Hurt::kBand), 0};
    mark->Init(bar, offset);
    marks_.emplace_back(mark);
}

void HurtMarks::Clear() {
    for (const engine::Ref<Level_Swear_Hurt>& mark : marks_) {
        if (mark) scene().Destroy(mark->gameObject());
    }
    marks_.clear();
}

}  // namespace glimmer
