#include "ui/ingame_widgets.h"

#include "core/save_data.h"
#include "engine/input/input.h"
#include "engine/loop/loop.h"

namespace glimmer {

void UI_IngameUR::Awake() {
    text = gameObject().GetComponentInChildren<engine::ui::Text>();
}

// The receivers are taken the first time the button is shown and kept while it is hidden, so
// the end of the next interlude shows it again.
void UI_IngameUR::OnEnable() {
    if (registered_) return;
    registered_ = true;
    connections_.Listen(signals::level_swear_end, signals::SwearEndStage::enterLevel, this,
                        &UI_IngameUR::OnGame);
    connections_.Listen(signals::level_swear, signals::SwearStage::beginInterlude, this,
                        &UI_IngameUR::OnSwear);
}

// The button's own keys, since the arrows that steer the hero never give it the focus: R on a
// keyboard, Y on a pad, while it shows and UI input is let through.
void UI_IngameUR::Update() {
    const engine::InputSystem& input = engine::Engine::Current().input();
    if (!input.KeyPressed(engine::Key::R) && !input.PadPressed(engine::PadButton::Y)) return;
    engine::ui::EventSystem* events = engine::ui::EventSystem::current();
    if (events && events->isActiveAndEnabled()) OnClickSelf();
}

void UI_IngameUR::OnSwear() {
    swearstate = true;
    if (text) text->set_text(std::string(Say(Word::Skip)));
    gameObject().SetActive(SaveData::Data().jumpPledge);
}

void UI_IngameUR::OnGame() {
    gameObject().SetActive(true);
    if (text) text->set_text(std::string(Say(Word::NextTime)));
    swearstate = false;
}

void UI_IngameUR::OnClickSelf() {
    if (swearstate) {
        signals::level_swear_end.Trigger();
    } else {
        signals::giveUpLife.Trigger();
    }
}

void UI_Start::OnEnable() {
    // Read on each enabling, so a change of hadChooseLevel shows the next time the menu is
    // enabled.
    if (chooselevel) chooselevel->SetActive(SaveData::Data().hadChooseLevel);
}

void GuideText::Start() {
    using namespace signals;
    connections_.Listen(startLevel, this, &GuideText::IsShowGuideText);
    connections_.Listen(backMenu, BackMenuStage::leaveLevel, this, &GuideText::CloseGuide);
    connections_.Listen(level_swear, SwearStage::beginInterlude, this, &GuideText::ShowSwear);
}

std::string GuideText::Line(int index, engine::InputDevice device) {
    if (index < 0 || index >= static_cast<int>(guides.size())) return "";
    const auto at = static_cast<size_t>(index);
    switch (device) {
        case engine::InputDevice::Keyboard:
            return std::string(Say(keyGuides[at]));
        case engine::InputDevice::Pad:
            return std::string(Say(padGuides[at]));
        case engine::InputDevice::Touch:
            break;
    }
    return std::string(Say(guides[at]));
}

void GuideText::Show(int index) {
    // Both are kept so that Update can notice a change of device and show the same index again.
    shown_ = index;
    device_ = engine::Engine::Current().input().lastDevice();
    if (guidetext) guidetext->set_text(Line(index, device_));
}

// A player who picks up a pad halfway through reads the pad's words from then on.
void GuideText::Update() {
    if (shown_ < 0) return;
    if (engine::Engine::Current().input().lastDevice() != device_) Show(shown_);
}

void GuideText::IsShowGuideText() {
    const int n = SaveData::Data().levelIndex;
    Show(n >= 1 && n <= 3 ? n - 1 : -1);
}

void GuideText::ShowSwear() {
    const int n = SaveData::Data().levelIndex;
    // The interludes of levels 1 and 2 take the last two lines, 3 and 4; other levels show none.
    Show(n == 1 || n == 2 ? n + 2 : -1);
}

void GuideText::CloseGuide() {
    Show(-1);
}

void UI_SwearClock::Awake() {
    using namespace signals;
    connections_.Listen(backMenu, BackMenuStage::leaveLevel, this, &UI_SwearClock::ResetFill);
    connections_.Listen(level_swear_end, SwearEndStage::enterLevel, this,
                        &UI_SwearClock::ResetFill);
    connections_.Listen(level_swear, SwearStage::beginInterlude, this, &UI_SwearClock::ResetFill);
    connections_.Listen(pledgeProgress, this, &UI_SwearClock::UpdateFill);
}

void UI_SwearClock::ResetFill() {
    if (image) image->set_fillAmount(0);
    if (track) track->gameObject().SetActive(false);
}

void UI_SwearClock::UpdateFill(const float& fillAmount) {
    if (image) image->set_fillAmount(fillAmount / 100);
    if (track) track->gameObject().SetActive(fillAmount > 0);
}

}  // namespace glimmer
