/*
 * Runs the emotions of the interlude. Showing it starts a routine that takes an emotion from the
 * pool, waits and repeats; ending it stops the routine and hands the emotions still active back.
 * The factory records each emotion it makes in allEmos, which is how the end finds those in
 * flight.
 */
#include "pledge/level_swear.h"

#include "core/audio_manager.h"
#include "core/save_data.h"
#include "pledge/level_swear_emotion.h"
#include "pledge/level_swear_pledge.h"

namespace glimmer {

// The integer division makes steps of ten levels: index 9 waits 10 seconds, index 10 waits 5, and
// index 25 waits 10 / 3, about 3.3.
float Level_Swear::CreatSpeedFor(int levelIndex) {
    return 10.0f / static_cast<float>(levelIndex / 10 + 1);
}

void Level_Swear::Awake() {
    using namespace signals;
    connections_.Listen(backMenu, BackMenuStage::leaveLevel, this, &Level_Swear::EndSwearLevel);
    connections_.Listen(level_swear_end, SwearEndStage::enterLevel, this,
                        &Level_Swear::EndSwearLevel);
    connections_.Listen(level_swear, SwearStage::beginInterlude, this,
                        &Level_Swear::ShowSwearLevel);
    emosPool = std::make_unique<Pool>([this] { return CreatEmo(); }, &Level_Swear::Emo_EnPool,
                                      &Level_Swear::Emo_DePool, kPoolSize);
}

void Level_Swear::OnDestroy() {
    if (emosPool) emosPool->Clear();
}

void Level_Swear::ShowSwearLevel() {
    const int levelIndex = SaveData::Data().levelIndex;
    creatSpeed = CreatSpeedFor(levelIndex);
    if (swear) swear->gameObject().SetActive(true);
    // One spawner at a time: a second level_swear before the end would otherwise leave the
    // first spawning for ever, as the end stops only the handle it holds.
    if (creatCor) StopRoutine(creatCor);
    // At level index 1 the pledge is shown but no emotion is spawned.
    if (levelIndex != 1) creatCor = StartRoutine(CreatEmos());
}

engine::Routine Level_Swear::CreatEmos() {
    // Copied once, so a later change of creatSpeed does not reach a routine already running.
    const float wait = creatSpeed;
    while (true) {
        emosPool->GetT();
        co_await engine::WaitSeconds{wait};
    }
}

engine::GameObject* Level_Swear::CreatEmo() {
    if (!emotionTemplate) return nullptr;
    engine::GameObject& emo = scene().Instantiate(*emotionTemplate, &gameObject());
    emo.transform().set_position(kParked);
    emo.transform().set_localEulerAngles({0, 0, 0});
    if (auto* emotion = emo.GetComponent<Level_Swear_Emotion>()) {
        emotion->Init(swear, emosPool.get());
    }
    allEmos.push_back(&emo);
    return &emo;
}

void Level_Swear::Emo_EnPool(engine::GameObject* const& item) {
    item->SetActive(false);
    item->transform().set_position(kParked);
}

void Level_Swear::Emo_DePool(engine::GameObject* const& item) {
    item->SetActive(true);
}

void Level_Swear::EndSwearLevel() {
    if (creatCor) StopRoutine(creatCor);
    if (swear) swear->gameObject().SetActive(false);
    for (engine::GameObject* emo : allEmos) {
        // An inactive emotion has already been through Emo_EnPool; the test keeps it from being
        // handed in twice.
        if (emo->activeSelf()) emosPool->EnPool(emo);
    }
    // The pooled emotions are inactive by now, so this hides whatever other children are still
    // showing.
    for (size_t i = 0; i < gameObject().childCount(); ++i) {
        engine::GameObject* child = gameObject().GetChild(i);
        if (child->activeSelf()) child->SetActive(false);
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio("clock", false);
}

}  // namespace glimmer
