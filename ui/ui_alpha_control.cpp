#include "ui/ui_alpha_control.h"

#include "core/generic_tools.h"

namespace glimmer {
namespace {

// The way back in is eased so that the screen stays dim until it takes input again: a linear
// fade looks ready (and loses the player's taps) for its last few tenths of a second.
GenericTools::ProgressFunction FadeTo(engine::Ref<engine::ui::FadeGroup> group, bool out) {
    return [group, out](float p) {
        if (group) group->set_alpha(out ? 1 - p : p * p * p);
    };
}

}  // namespace

void UI_AlphaControl::Awake() {
    connections_.Listen(signals::uiInterfaceChange, this, &UI_AlphaControl::FadeAndShow);
}

void UI_AlphaControl::FadeAndShow(const UiAction& midfun) {
    StartRoutine(FadeAndShow_IE(midfun));
}

// Takes the action by value: the routine goes on over many frames, after the sender's reference
// has ended.
engine::Routine UI_AlphaControl::FadeAndShow_IE(UiAction midfun) {
    if (eventSystem) eventSystem->SetActive(false);
    // The waits are made as named routines first: temporaries that live across a co_await
    // are destroyed twice by g++ 12.
    engine::Routine fadeOut = GenericTools::DelayFun_Cor(tranTimer, FadeTo(canvasGroup, true), {});
    co_await std::move(fadeOut);
    // Runs only once the fade-out has finished, and before the fade-in is made.
    if (midfun) midfun();
    engine::Routine fadeIn = GenericTools::DelayFun_Cor(tranTimer, FadeTo(canvasGroup, false), {});
    co_await std::move(fadeIn);
    if (eventSystem) eventSystem->SetActive(true);
}

void UI_AlphaBtn::Awake() {
    selfBtn = gameObject().GetComponent<engine::ui::Button>();
    if (!selfBtn) return;
    engine::Ref<UI_AlphaBtn> self(this);
    // The listener holds a Ref and tests it at the click, since the button may keep the listener
    // longer than this behaviour lasts.
    selfBtn->onClick.AddListener([self] {
        if (self) self->OnBtnClicked();
    });
}

void UI_AlphaBtn::OnBtnClicked() {
    engine::Ref<UI_AlphaBtn> self(this);
    signals::uiInterfaceChange.Trigger(UiAction([self] {
        if (self) self->Fun();
    }));
}

void UI_AlphaBtn::Fun() {
    if (curGo) curGo->SetActive(false);
    if (nextGo) nextGo->SetActive(true);
    // The extra actions run in list order, after both panels have switched, so they find the new
    // screen in place.
    for (const auto& action : switchEvent) {
        if (action) action();
    }
}

}  // namespace glimmer
