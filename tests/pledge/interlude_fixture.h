// The interlude's objects as the game scene builds them, over the build's art and sounds,
// with a save folder of its own and the sounds recorded; stepped headless.
#pragma once

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/scene/audio_objects.h"
#include "app/scene/interlude_objects.h"
#include "app/scene/scene_art.h"
#include "core/generic_msg.h"
#include "core/save_data.h"
#include "engine/assets/resources.h"
#include "engine/input/input_event.h"
#include "pledge/hurt_marks.h"
#include "pledge/level_swear.h"
#include "pledge/level_swear_emotion.h"
#include "pledge/level_swear_pledge.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"
#include "support/recording_audio_backend.h"
#include "support/temp_save_folder.h"

namespace testing_support {

// Every value of the float signal level_swear (the pledge's progress), while it lives.
class ProgressJournal {
  public:
    ProgressJournal() {
        glimmer::GenericMsg<float>::AddReceiver(glimmer::GenericSign::level_swear,
                                                glimmer::MakeHandler(this, &ProgressJournal::On));
    }
    ~ProgressJournal() {
        glimmer::GenericMsg<float>::DelReceiver(glimmer::GenericSign::level_swear,
                                                glimmer::MakeHandler(this, &ProgressJournal::On));
    }
    ProgressJournal(const ProgressJournal&) = delete;
    ProgressJournal& operator=(const ProgressJournal&) = delete;
    std::vector<float> values;

  private:
    void On(float value) { values.push_back(value); }
};

class InterludeTest : public EngineTest {
  protected:
    // With hurtMarks, the hurt marks are placed as --dev places them.
    explicit InterludeTest(bool hurtMarks = false) {
        engine::Resources::SetOverride(std::string(GLIMMER_BUILD_DIR) + "/assets");
        engine().LoadSceneNow([this, hurtMarks](engine::Scene& s) {
            glimmer::BuildAudioObjects(s);
            glimmer::InterludeObjects built =
                glimmer::BuildInterludeObjects(s, glimmer::LoadSceneArt(), hurtMarks);
            driver_ = &built.driver;
            pledge_ = &built.pledge;
            hurtMarks_ = built.hurtMarks;
        });
        StepFrame();  // first frames: the pledge hides itself
    }
    ~InterludeTest() override {
        ShutDownEngine();
        engine::Resources::SetOverride({});
    }

    // Starts the interlude of a level, as the menu and the level progression do.
    void Show(int level, float pledgeSpeed = 1) {
        glimmer::SaveData::Data().levelIndex = level;
        glimmer::SaveData::Data().pledgeSpeed = pledgeSpeed;
        glimmer::GenericMsg<>::Trigger(glimmer::GenericSign::level_swear);
    }
    void End() { glimmer::GenericMsg<>::Trigger(glimmer::GenericSign::level_swear_end); }
    // Steps frames for about that many seconds at 60 frames a second.
    void StepSeconds(float seconds) { StepFrames(static_cast<int>(std::lround(seconds * 60))); }

    glimmer::Level_Swear& swear() { return *driver_; }
    glimmer::Level_Swear_Pledge& pledge() { return *pledge_; }
    glimmer::HurtMarks* hurtMarks() { return hurtMarks_; }
    engine::GameObject& pledgeObject() { return pledge_->gameObject(); }
    glimmer::Level_Swear_Emotion& Emotion(size_t i) {
        return *driver_->allEmos.at(i)->GetComponent<glimmer::Level_Swear_Emotion>();
    }
    // A flying emotion of the given kind, placed at a point.
    glimmer::Level_Swear_Emotion& EmotionAt(int kind, engine::Vector2 at) {
        engine::GameObject* go = driver_->emosPool->GetT();
        auto& emo = *go->GetComponent<glimmer::Level_Swear_Emotion>();
        emo.selfIndex = kind;
        go->transform().set_position({at.x, at.y, 0});
        return emo;
    }
    engine::Vector2 PledgeAt() { return pledgeObject().transform().position().xy(); }
    int ClockTicks() const {
        int n = 0;
        for (const auto& start : audio.starts()) n += start.clip == "clock";
        return n;
    }

    TempSaveFolder saveFolder;
    RecordedAudio audio;
    LogCapture log;

  private:
    glimmer::Level_Swear* driver_ = nullptr;
    glimmer::Level_Swear_Pledge* pledge_ = nullptr;
    glimmer::HurtMarks* hurtMarks_ = nullptr;
};

}  // namespace testing_support
