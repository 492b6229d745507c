// The level chooser of UIManager: a long diagonal row of numbered buttons slid along its own
// direction, gliding on after the finger lifts (unless it rested first), 2 % slower every frame.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/loop/loop.h"
#include "ui/ui_manager.h"

namespace glimmer {
namespace {

// The canvas runs y down; the row's geometry is written y up.
engine::Vector3 Canvas(engine::Vector2 up) {
    return {up.x, -up.y, 0};
}

// A finger still this long before it lifts has stopped the row.
constexpr float kRestBeforeLift = 0.1f;
// A focused button's centre is kept this far inside the screen's left and right edges (a
// button with its title is 236 wide); the row covers a quarter of the way there a frame.
constexpr float kFocusMargin = 260;
constexpr float kFollowShare = 0.25f;

}  // namespace

// Undoes the y flip of Canvas, so a place read here can be shifted and written back through
// Canvas.
engine::Vector2 UIManager::ButtonPlace(const engine::GameObject& button) {
    const engine::Vector3 p = button.transform().localPosition();
    return {p.x, -p.y};
}

void UIManager::InitChoosePanel() {
    if (!levelbtnTemplate || !panel_choose) return;
    int i = static_cast<int>(levelsBtns_.size());
    while (i < kLevelButtons) {
        engine::GameObject& button = scene().Instantiate(*levelbtnTemplate, &*panel_choose);
        button.transform().set_localPosition(Canvas({240.0f * i, -90.0f * i}));
        if (auto* b = button.GetComponent<engine::ui::Button>()) {
            engine::Ref<UIManager> self(this);
            b->onClick.AddListener([self, i] {
                if (self) self->StartGameWithLevelIndex(i);
            });
        }
        if (auto* label = button.GetComponentInChildren<engine::ui::Text>()) {
            label->set_text(std::to_string(i + 1));
        }
        levelsBtns_.emplace_back(&button);
        ++i;
    }
    if (titlesIn_ != Languages::Current()) RefreshLevelTitles();
}

void UIManager::RefreshLevelTitles() {
    titlesIn_ = Languages::Current();
    if (!levelTitle) return;
    for (size_t i = 0; i < levelsBtns_.size(); ++i) {
        engine::GameObject* name =
            levelsBtns_[i] ? levelsBtns_[i]->FindChild("LevelName") : nullptr;
        if (auto* text = name ? name->GetComponent<engine::ui::Text>() : nullptr) {
            text->set_text(levelTitle(static_cast<int>(i) + 1));
        }
    }
}

void UIManager::OnChoosePanelDragBegin(const engine::ui::PointerEventData&) {
    dragPower = 0;
    if (cacheCor) {
        StopRoutine(cacheCor);
        cacheCor = {};
    }
}

void UIManager::OnChoosePanelDrag(const engine::ui::PointerEventData& data) {
    const float d = data.delta.x * chooseLevelDir.x + data.delta.y * chooseLevelDir.y;
    dragPower = d;
    if (d != 0) lastDragMove_ = engine::Time::timeAsDouble();
    DragingChoosePanel(d);
}

void UIManager::OnChoosePanelDragEnd(const engine::ui::PointerEventData&) {
    // A finger holds still without moving events: the last move's speed is stale by then.
    if (engine::Time::HasPassed(lastDragMove_, kRestBeforeLift)) dragPower = 0;
    cacheCor = StartRoutine(DragInertia());
    // Its first step runs at once: with no speed it has already ended.
    if (!IsRunning(cacheCor)) cacheCor = {};
}

void UIManager::DragingChoosePanel(float dis) {
    if (levelsBtns_.empty() || !levelsBtns_.front() || !levelsBtns_.back()) return;
    const float x = chooseLevelDir.x;
    const float y = chooseLevelDir.y;
    const float lastX = ButtonPlace(*levelsBtns_.back()).x;
    const float firstX = ButtonPlace(*levelsBtns_.front()).x;
    // Shortens the move so the last button stops at x = 0: with it at 240, a dis of -300 becomes
    // about -256.3. The other branch holds the first button likewise.
    if (dis < 0 && lastX + x * dis < 0) {
        dis = -lastX / x;
    } else if (dis > 0 && firstX + x * dis > 0) {
        dis = -firstX / x;
    }
    for (const auto& button : levelsBtns_) {
        if (!button) continue;
        const engine::Vector2 at = ButtonPlace(*button);
        button->transform().set_localPosition(Canvas({at.x + dis * x, at.y + dis * y}));
    }
}

engine::Routine UIManager::DragInertia() {
    // Splits off the direction so the loop below only has to shrink a positive speed.
    const float sign = dragPower < 0 ? -1.0f : 1.0f;
    dragPower *= sign;
    if (dragPower == 0) {
        cacheCor = {};
        co_return;
    }
    while (dragPower > 0) {
        DragingChoosePanel(dragPower * sign);
        dragPower *= 0.98f;
        // Multiplying by 0.98 only creeps towards zero, so this cutoff ends the glide; a speed of
        // 10 takes about 342 frames.
        if (dragPower < 0.01f) dragPower = 0;
        co_await engine::NextFrame{};
    }
    cacheCor = {};
}

void UIManager::Update() {
    FollowFocusedButton();
}

void UIManager::FollowFocusedButton() {
    if (!panel_choose || !panel_choose->activeInHierarchy()) return;
    const engine::ui::EventSystem* events = engine::ui::EventSystem::current();
    if (!events || !events->focusVisible() || !events->selected()) return;
    const engine::GameObject& focused = events->selected()->gameObject();
    const bool onRow = std::any_of(levelsBtns_.begin(), levelsBtns_.end(),
                                   [&](const auto& b) { return b.get() == &focused; });
    if (!onRow) return;
    const engine::ui::UiFrame frame = engine::ui::UiFrame::Of(focused);
    const float x = frame.ToCanvas({frame.rect.x + frame.rect.width / 2, 0}).x;
    const float lo = kFocusMargin, hi = engine::ui::Canvas::kReferenceWidth - kFocusMargin;
    const float off = x < lo ? lo - x : x > hi ? hi - x : 0;
    if (off == 0) return;
    // Whole units at the end, so the row comes to rest instead of creeping for ever.
    const float step = std::abs(off) < 2 ? off : off * kFollowShare;
    DragingChoosePanel(step / (chooseLevelDir.x * frame.scale.x));
}

}  // namespace glimmer
