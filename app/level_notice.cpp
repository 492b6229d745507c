/*
 * Builds a centred line of text that stays inactive until a level load fails, then carries the
 * message for that failure. Showing it fills in the words before activating the line. It has no
 * timer: the two signals connected in Awake, a level loading and the return to the menu, are what
 * take it down again.
 */
#include "app/level_notice.h"

#include "app/scene/data/notice.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui.h"
#include "ui/words.h"

namespace glimmer {

void LevelNotice::Awake() {
    connections_.Listen(signals::loadLevel, this, &LevelNotice::HideOnLoad);
    connections_.Listen(signals::backMenu, signals::BackMenuStage::leaveLevel, this,
                        &LevelNotice::Hide);
}

std::string LevelNotice::Message(const LevelLoadFailure& failure) {
    // The number goes into the sentence as text: a missing level 7 gives LevelNotMade with "7".
    const std::string level = std::to_string(failure.level);
    return Say(failure.missing ? Word::LevelNotMade : Word::LevelDamaged, {level});
}

void LevelNotice::Show(const LevelLoadFailure& failure) {
    if (!text) return;
    text->set_text(Message(failure));
    text->gameObject().SetActive(true);
}

void LevelNotice::Hide() {
    if (text) text->gameObject().SetActive(false);
}

LevelNotice& BuildLevelNotice(engine::Scene& scene) {
    engine::GameObject& holder = scene.CreateObject("LevelNotice");
    holder.AddComponent<engine::ui::Canvas>().set_sortingOrder(scene_data::notice::kCanvasOrder);
    engine::GameObject& line = scene.CreateObject("Text", &holder);
    line.AddComponent<engine::ui::RectTransform>().Place(
        {0.5f, 0.5f}, {0, 0}, {engine::ui::Canvas::kReferenceWidth * 0.8f, 300});
    auto& text = line.AddComponent<engine::ui::Text>();
    text.set_fontSize(scene_data::notice::kLevelSize);
    text.set_alignment(engine::ui::TextAnchor::MiddleCenter);
    text.set_color(scene_data::notice::kColor);
    // The line is switched off, not the holder, because Show and Hide toggle only the text's own
    // object.
    line.SetActive(false);
    auto& notice = holder.AddComponent<LevelNotice>();
    notice.text = &text;
    return notice;
}

}  // namespace glimmer
