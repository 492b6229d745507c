/*
 * Turns touches, the hovering pointer, keys and pad buttons into calls on UI handlers. Update
 * drops a selection that is no longer usable, then runs Pointers, Hover and Keys in that order, so
 * hovering already knows of a press begun in the same frame. One finger's press is followed at a
 * time, from Began until ReleasePress clears it. Keyboard focus is separate state: selected_ says
 * where it is and focusVisible_ whether it shows, and a touch hides it without losing the place.
 * Positions are compared in canvas units with y running down.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/loop/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {
namespace {

Ref<EventSystem>& Current() {
    static Ref<EventSystem> current;
    return current;
}

// Converts two opposite corners and sorts them, so the size stays positive even if the conversion
// flips an axis: corners (10, 50) and (30, 20) give x 10, y 20, width 20, height 30.
UiRect CanvasRectOf(const GameObject& object) {
    const UiFrame frame = UiFrame::Of(object);
    const Vector2 a = frame.ToCanvas({frame.rect.x, frame.rect.y});
    const Vector2 b =
        frame.ToCanvas({frame.rect.x + frame.rect.width, frame.rect.y + frame.rect.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

Vector2 Centre(const GameObject& object) {
    const UiRect r = CanvasRectOf(object);
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// How far apart two spans of one axis lie; 0 when they overlap.
float SpanGap(float a, float aLength, float b, float bLength) {
    // At most one difference is positive for spans of non-negative length. Spans 0 to 10 and 15 to
    // 20 give 5 in either order.
    return std::max({0.0f, b - (a + aLength), a - (b + bLength)});
}

// A disabled canvas on the way up does not end the search; one enabled canvas above it is enough.
bool UnderActiveCanvas(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (auto* canvas = o->GetComponent<Canvas>()) {
            if (canvas->isActiveAndEnabled()) return true;
        }
    }
    return false;
}

// Later in drawing order is on top: the last hit found wins.
void HitUnder(GameObject& object, Vector2 point, PointerHandler*& hit) {
    // An inactive object takes its whole subtree out of the search.
    if (!object.activeSelf()) return;
    for (size_t i = 0; i < object.componentCount(); ++i) {
        auto* handler = dynamic_cast<PointerHandler*>(&object.GetComponentAt(i));
        if (handler && handler->raycastTarget && handler->isActiveAndEnabled() &&
            !handler->destroyRequested() && CanvasRectOf(object).Contains(point)) {
            hit = handler;
            break;
        }
    }
    // Children are searched even when the point misses their parent, so a child reaching outside
    // its parent's rectangle can still be hit. Coming after the parent's own test, their hits
    // replace its hit.
    for (size_t i = 0; i < object.childCount(); ++i) HitUnder(*object.GetChild(i), point, hit);
}

// The search starts at the pressed object itself and climbs, so a drag begun on a control can move
// a container around it. Null means the press can never become a drag.
PointerHandler* DragTargetFrom(PointerHandler* pressed) {
    for (GameObject* o = &pressed->gameObject(); o; o = o->parent()) {
        for (size_t i = 0; i < o->componentCount(); ++i) {
            auto* handler = dynamic_cast<PointerHandler*>(&o->GetComponentAt(i));
            if (handler && handler->TakesDrag() && handler->isActiveAndEnabled()) return handler;
        }
    }
    return nullptr;
}

bool IsInside(const GameObject& object, const GameObject& ancestor) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (o == &ancestor) return true;
    }
    return false;
}

}  // namespace

EventSystem* EventSystem::current() {
    return Current().get();
}

void EventSystem::Awake() {
    Current() = this;
}

void EventSystem::OnDestroy() {
    // A later system may have taken over in Awake, and destroying this one must not clear that.
    if (Current() == this) Current() = nullptr;
}

void EventSystem::OnDisable() {
    // A press or drag under way when input is blocked ends without a click.
    if (pressed_) ReleasePress(false, press_.position);
    // Otherwise a key held while the system is disabled could submit when let go after it is
    // enabled again.
    submitArmed_ = false;
    // Nothing looks pressable while nothing can be pressed.
    if (hovered_) hovered_->SetHovered(false);
    hovered_ = nullptr;
}

Vector2 EventSystem::ScreenToCanvas(Vector2 screen, int screenWidth, int screenHeight) {
    const CanvasPlacement placement =
        Canvas::Fit({0, 0, static_cast<float>(screenWidth), static_cast<float>(screenHeight)});
    // Screen y runs up and canvas y runs down. On a screen 720 high, y 700 becomes 20; with an
    // offset of 10 and a scale of 2 that is canvas y 5. The offset is in screen pixels, so it
    // comes off before the scaling.
    const Vector2 pixels{screen.x, static_cast<float>(screenHeight) - screen.y};
    return (pixels - placement.offset) * (1.0f / placement.scale);
}

PointerHandler* EventSystem::Raycast(const Scene& scene, Vector2 canvasPoint) {
    const std::vector<Canvas*> canvases = Canvas::ActiveCanvases(scene);
    // Canvases are tried from the last to the first, and the first one with a hit hides those
    // behind it.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        PointerHandler* hit = nullptr;
        HitUnder((*it)->gameObject(), canvasPoint, hit);
        if (hit) return hit;
    }
    return nullptr;
}

void EventSystem::Update() {
    if (selected_ && !Usable(selected_.get())) Focus(nullptr, focusVisible_);
    Pointers();
    Hover();
    Keys();
}

void EventSystem::Pointers() {
    const InputSystem& input = Engine::Current().input();
    for (const Touch& touch : input.touches()) {
        const Vector2 at =
            ScreenToCanvas(touch.position, input.screenWidth(), input.screenHeight());
        // While one finger is pressing, a second finger's touch starts nothing.
        if (touch.phase == TouchPhase::Began && !pressed_) {
            PointerHandler* hit = Raycast(scene(), at);
            if (!hit) continue;
            focusVisible_ = false;
            // selected_ itself is kept, so the next direction key shows the focus where it was.
            if (selected_) selected_->SetFocused(false);
            pressed_ = hit;
            dragTarget_ = DragTargetFrom(hit);
            pressFinger_ = touch.fingerId;
            dragging_ = false;
            press_ = {at, at, {}};
            // The press is fully recorded before the handler runs, because a handler that disables
            // this system makes OnDisable release that press at once.
            hit->OnPointerDown(press_);
            continue;
        }
        if (!pressed_ || touch.fingerId != pressFinger_ || touch.phase == TouchPhase::Began) {
            continue;
        }
        PointerEventData data{at, press_.pressPosition, touch.deltaPosition};
        if (touch.phase == TouchPhase::Moved) {
            // The distance is taken from where the press began, so many small moves add up to a
            // drag. Once begun, the drag goes on even if the finger returns to its start.
            if (!dragging_ && dragTarget_ &&
                (at - press_.pressPosition).Length() >= dragThreshold) {
                dragging_ = true;
                dragTarget_->OnBeginDrag(data);
            }
            if (dragging_ && dragTarget_) dragTarget_->OnDrag(data);
            // OnDisable has no touch to read and ends the press at this last position.
            press_.position = at;
        } else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            // A canceled touch still gets its pointer up and end of drag, but no click.
            ReleasePress(touch.phase == TouchPhase::Ended, at);
        }
    }
}

void EventSystem::Hover() {
    const InputSystem& input = Engine::Current().input();
    Selectable* over = nullptr;
    if (input.hover() && !pressed_) {
        const Vector2 at =
            ScreenToCanvas(*input.hover(), input.screenWidth(), input.screenHeight());
        // The topmost handler decides: if it is not a Selectable, the cast gives null and nothing
        // beneath it is hovered.
        auto* selectable = dynamic_cast<Selectable*>(Raycast(scene(), at));
        if (selectable && selectable->IsUsable() && UnderActiveCanvas(selectable->gameObject())) {
            over = selectable;
        }
    }
    // Handlers hear only of changes, not of each frame the pointer rests on them.
    if (hovered_.get() == over) return;
    if (hovered_) hovered_->SetHovered(false);
    hovered_ = over;
    if (over) over->SetHovered(true);
}

void EventSystem::ReleasePress(bool click, Vector2 position) {
    // The press is copied and cleared before any handler is called, so a callback that leads back
    // here finds no press and cannot end the same one twice.
    Ref<PointerHandler> pressed = pressed_;
    Ref<PointerHandler> dragTarget = dragTarget_;
    const bool dragged = dragging_;
    pressed_ = nullptr;
    dragTarget_ = nullptr;
    dragging_ = false;
    pressFinger_ = -1;
    PointerEventData data{position, press_.pressPosition, {}};
    if (pressed) pressed->OnPointerUp(data);
    if (dragged && dragTarget) {
        dragTarget->OnEndDrag(data);
        // A press that became a drag does not click, wherever it ends.
        return;
    }
    if (!click || !pressed) return;
    PointerHandler* over = Raycast(scene(), position);
    // Letting go over a child of the pressed object still counts as a click on that object;
    // letting go elsewhere does not.
    if (over && IsInside(over->gameObject(), pressed->gameObject())) pressed->OnPointerClick(data);
}

void EventSystem::Keys() {
    const InputSystem& input = Engine::Current().input();
    auto pressed = [&](Key key, PadButton button) {
        return input.KeyPressed(key) || input.PadPressed(button);
    };
    if (pressed(Key::Left, PadButton::DpadLeft)) Move(MoveDirection::Left);
    if (pressed(Key::Right, PadButton::DpadRight)) Move(MoveDirection::Right);
    if (pressed(Key::Up, PadButton::DpadUp)) Move(MoveDirection::Up);
    if (pressed(Key::Down, PadButton::DpadDown)) Move(MoveDirection::Down);
    if (input.KeyPressed(Key::Tab)) Next();

    const bool submitDown = input.KeyPressed(Key::Enter) || input.KeyPressed(Key::Space) ||
                            input.PadPressed(PadButton::A);
    const bool submitUp = input.KeyReleased(Key::Enter) || input.KeyReleased(Key::Space) ||
                          input.PadReleased(PadButton::A);
    if (submitDown) {
        // With nothing usable selected, the same press both picks a control and arms it. If there
        // is none to pick, selected_ stays null and nothing is armed.
        if (!Usable(selected_.get())) Focus(FirstFocus(), true);
        submitArmed_ = selected_ != nullptr;
        // Shows the focus again if a touch had hidden it.
        if (selected_) Focus(selected_.get(), true);
    }
    // A press acts when let go, as a touch does, so the frame that presses a button is not
    // also the frame a tap is read by whatever the button opens.
    if (submitUp && submitArmed_) {
        submitArmed_ = false;
        // Checked again because the control may have become unusable between press and release.
        if (Selectable* s = Usable(selected_.get())) s->OnSubmit();
    }
    if (pressed(Key::Escape, PadButton::B)) onCancel.Invoke();
}

// Accepts null and hands back either the same control or null, so callers can pass the selection
// straight in.
Selectable* EventSystem::Usable(Selectable* s) const {
    if (!s || !s->IsUsable() || !s->navigable || !UnderActiveCanvas(s->gameObject())) {
        return nullptr;
    }
    return s;
}

Selectable* EventSystem::FirstFocus() const {
    Selectable* first = nullptr;
    for (Selectable* s : Selectable::All()) {
        if (!Usable(s)) continue;
        // A preferred control wins at once; otherwise the first usable one in the order of All()
        // is taken.
        if (s->preferredFocus) return s;
        if (!first) first = s;
    }
    return first;
}

void EventSystem::Focus(Selectable* selectable, bool visible) {
    // The old control is told only when the focus really moves. Focusing the same control again
    // just updates whether it shows.
    if (selected_ && selected_.get() != selectable) selected_->SetFocused(false);
    selected_ = selectable;
    focusVisible_ = visible;
    if (selectable) selectable->SetFocused(visible);
}

void EventSystem::SetSelected(Selectable* selectable) {
    // An unusable control clears the focus instead of taking it.
    Focus(Usable(selectable), true);
}

void EventSystem::Move(MoveDirection direction) {
    Selectable* from = Usable(selected_.get());
    if (!from || !focusVisible_) {
        // The first key only shows where the focus is.
        Focus(from ? from : FirstFocus(), true);
        return;
    }
    // The control may use the key itself, and then the focus stays.
    if (from->OnMove(direction)) return;
    const Vector2 d = direction == MoveDirection::Left    ? Vector2{-1, 0}
                      : direction == MoveDirection::Right ? Vector2{1, 0}
                      : direction == MoveDirection::Up    ? Vector2{0, -1}
                                                          : Vector2{0, 1};
    // Within sixty degrees of the direction pressed; where nothing is, anything on that side,
    // so that a column's end leads on to the next column instead of stopping the focus.
    Selectable* best = Nearest(*from, d, 0.5f);
    if (!best) best = Nearest(*from, d, 0);
    if (best) Focus(best, true);
}

// Measured between the controls' rectangles, not their centres, so that a small control at
// the end of a wide row still lies straight above or below a control under that row.
Selectable* EventSystem::Nearest(const Selectable& from, Vector2 d, float leastCosine) const {
    const UiRect f = CanvasRectOf(from.gameObject());
    const Vector2 origin = Centre(from.gameObject());
    const bool across = d.x != 0;
    Selectable* best = nullptr;
    float bestCost = 0;
    for (Selectable* s : Selectable::All()) {
        if (s == &from || !Usable(s)) continue;
        // A centre level with the origin along the pressed direction counts as not on that side,
        // so the focus cannot move purely sideways.
        if (Vector2::Dot(Centre(s->gameObject()) - origin, d) <= 0) continue;  // not that side
        const UiRect c = CanvasRectOf(s->gameObject());
        // The gap ahead between the facing edges, and the gap aside between the two spans.
        const float ahead =
            std::max(0.0f, across ? (d.x > 0 ? c.x - (f.x + f.width) : f.x - (c.x + c.width))
                                  : (d.y > 0 ? c.y - (f.y + f.height) : f.y - (c.y + c.height)));
        const float aside =
            across ? SpanGap(f.y, f.height, c.y, c.height) : SpanGap(f.x, f.width, c.x, c.width);
        const float gap = std::sqrt(ahead * ahead + aside * aside);
        // With 10 ahead and 10 aside the gap is about 14.1 and needs 7.1 ahead, so it passes at
        // 0.5. With 10 ahead and 20 aside the gap is about 22.4 and needs 11.2, so it is left to
        // the second pass, where the least cosine is 0.
        if (ahead < leastCosine * gap) continue;
        // Near and straight ahead wins: what lies aside counts twice.
        const float cost = gap + aside;
        // Equal costs keep the control found earlier. bestCost means nothing until best is set.
        if (!best || cost < bestCost) {
            bestCost = cost;
            best = s;
        }
    }
    return best;
}

void EventSystem::Next() {
    std::vector<Selectable*> usable;
    for (Selectable* s : Selectable::All()) {
        if (Usable(s)) usable.push_back(s);
    }
    if (usable.empty()) return;
    // An unusable or missing selection searches for null, which the list never holds, and so
    // starts at the front. A hidden focus also starts there, and the last control wraps round to
    // it.
    auto at = std::find(usable.begin(), usable.end(), Usable(selected_.get()));
    Focus(at == usable.end() || !focusVisible_ ? usable.front()
          : at + 1 == usable.end()             ? usable.front()
                                               : *(at + 1),
          true);
}

}  // namespace engine::ui
