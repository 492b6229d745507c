// The level chooser of UIManager: a long diagonal row of numbered buttons slid along its own
// direction, gliding on after the finger lifts (unless it rested first), 2 % slower every frame.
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

}  // namespace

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
        if (engine::GameObject* name = button.FindChild("LevelName"); name && levelTitle) {
            if (auto* text = name->GetComponent<engine::ui::Text>())
                text->set_text(levelTitle(i + 1));
        }
        levelsBtns_.emplace_back(&button);
        ++i;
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
    const float sign = dragPower < 0 ? -1.0f : 1.0f;
    dragPower *= sign;
    if (dragPower == 0) {
        cacheCor = {};
        co_return;
    }
    while (dragPower > 0) {
        DragingChoosePanel(dragPower * sign);
        dragPower *= 0.98f;
        if (dragPower < 0.01f) dragPower = 0;
        co_await engine::NextFrame{};
    }
    cacheCor = {};
}

}  // namespace glimmer
