/*
 * Tells the player of a save problem on a line of its own, which then fades out. Problems arrive
 * by two ways, the listener set in Awake and the stored problem read in Start, and both end in
 * Show. Show lets the first one through and starts the Linger routine, which holds the line, fades
 * it and switches it off.
 */
#include "app/save_notice.h"

#include <algorithm>

#include "app/scene/data/notice.h"
#include "core/generic_tools.h"
#include "core/save_data.h"
#include "engine/ui/ui.h"
#include "ui/words.h"

namespace glimmer {
namespace {

namespace data = scene_data::notice;

}  // namespace

void SaveNotice::Awake() {
    // Not taken back when destroyed: a scene built again sets its own, and a notice that is
    // gone is not called.
    engine::Ref<SaveNotice> self(this);
    SaveData::SetProblemListener([self](const SaveProblem& problem) {
        if (self) self->Show(problem);
    });
}

void SaveNotice::Start() {
    if (const auto& problem = SaveData::Problem()) Show(*problem);
}

std::string SaveNotice::Message(const SaveProblem& problem) {
    using Kind = SaveProblem::Kind;
    const std::string_view notKept = Say(Word::SaveNotKept);
    // Damaged is the case that passes keptAs; the other sentences with a gap take the shared
    // notKept wording. NotWritten leaves the switch for the final return, so a value outside the
    // listed kinds gets that message too.
    switch (problem.kind) {
        case Kind::NoFolder:
            return Say(Word::SaveNoFolder, {notKept});
        case Kind::InUse:
            return Say(Word::SaveInUse, {notKept});
        case Kind::Unreadable:
            return Say(Word::SaveUnreadable, {notKept});
        case Kind::Damaged:
            return Say(Word::SaveDamaged, {problem.keptAs});
        case Kind::DamagedStuck:
            return Say(Word::SaveDamagedStuck, {notKept});
        case Kind::NotWritten:
            break;
    }
    return std::string(Say(Word::SaveNotWritten));
}

void SaveNotice::Show(const SaveProblem& problem) {
    // With no text the call returns before told_ is set, so a later problem can still be told.
    if (told_ || !text) return;
    told_ = true;
    text->set_text(Message(problem));
    text->set_color(data::kColor);
    text->gameObject().SetActive(true);
    StartRoutine(Linger());
}

engine::Routine SaveNotice::Linger() {
    co_await engine::WaitSeconds{data::kSaveHoldSeconds};
    // The fade's callback holds its own Ref to the text instead of this, and tests it at each
    // call.
    engine::Ref<engine::ui::Text> shown = text;
    // Made as a named routine first: g++ 12 destroys temporaries that live across a co_await
    // twice.
    engine::Routine fade = GenericTools::DelayFun_Cor(data::kSaveFadeSeconds,
                                                      [shown](float p) {
                                                          // Each call starts again from the full colour, so
                                                          // the factors do not compound: p = 0.25 leaves 75%
                                                          // of the alpha. The clamp keeps a p above 1 from
                                                          // making it negative.
                                                          engine::Color color = data::kColor;
                                                          color.a *= 1 - std::clamp(p, 0.0f, 1.0f);
                                                          if (shown) shown->set_color(color);
                                                      },
                                                      {});
    co_await std::move(fade);
    if (text) text->gameObject().SetActive(false);
}

SaveNotice& BuildSaveNotice(engine::Scene& scene) {
    engine::GameObject& holder = scene.CreateObject("SaveNotice");
    holder.AddComponent<engine::ui::Canvas>().set_sortingOrder(data::kCanvasOrder);
    engine::GameObject& line = scene.CreateObject("Text", &holder);
    line.AddComponent<engine::ui::RectTransform>().Place({0.5f, 0}, data::kSaveTop, data::kSaveBox);
    auto& text = line.AddComponent<engine::ui::Text>();
    text.set_fontSize(data::kSaveSize);
    text.set_alignment(engine::ui::TextAnchor::MiddleCenter);
    text.set_color(data::kColor);
    line.SetActive(false);
    auto& notice = holder.AddComponent<SaveNotice>();
    // Show does nothing until this is set.
    notice.text = &text;
    return notice;
}

}  // namespace glimmer
