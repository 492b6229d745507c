#include "app/save_notice.h"

#include <algorithm>

#include "app/scene/data/notice.h"
#include "core/generic_tools.h"
#include "core/save_data.h"
#include "engine/ui/ui.h"

namespace glimmer {
namespace {

namespace data = scene_data::notice;

constexpr const char* kNotKept = "这一次的进度不会保存。";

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
    switch (problem.kind) {
        case Kind::NoFolder:
            return std::string("找不到存放存档的地方。\n") + kNotKept;
        case Kind::InUse:
            return std::string("微光已经开着，正在用这份存档。\n") + kNotKept;
        case Kind::Unreadable:
            return std::string("存档读不出来，这一次从头开始。\n原来的存档没有改动，") + kNotKept;
        case Kind::Damaged:
            return "存档已损坏，游戏从头开始。\n损坏的存档另存为 " + problem.keptAs + "。";
        case Kind::DamagedStuck:
            return std::string("存档已损坏，这一次从头开始。\n损坏的存档没有改动，") + kNotKept;
        case Kind::NotWritten:
            break;
    }
    return "存档写不进去，进度没有保存下来。";
}

void SaveNotice::Show(const SaveProblem& problem) {
    if (told_ || !text) return;
    told_ = true;
    text->set_text(Message(problem));
    text->set_color(data::kColor);
    text->gameObject().SetActive(true);
    StartRoutine(Linger());
}

engine::Routine SaveNotice::Linger() {
    co_await engine::WaitSeconds{data::kSaveHoldSeconds};
    engine::Ref<engine::ui::Text> shown = text;
    // Made as a named routine first: g++ 12 destroys temporaries that live across a co_await
    // twice.
    engine::Routine fade = GenericTools::DelayFun_Cor(data::kSaveFadeSeconds,
                                                      [shown](float p) {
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
    notice.text = &text;
    return notice;
}

}  // namespace glimmer
