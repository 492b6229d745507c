/*
 * Effects are found by name in a map of sources, which playing, preparing and stopping all share.
 * A missing source is built on demand from its clip and given the current effect volume. Start
 * takes both volumes from the save record, and later changes go to the live sources first, then to
 * the record, which is saved at once.
 */
#include "core/audio_manager.h"

#include "core/save_data.h"
#include "engine/scene/scene.h"

namespace glimmer {
namespace {

engine::Ref<AudioManager>& CurrentInstance() {
    static engine::Ref<AudioManager> instance;
    return instance;
}

}  // namespace

AudioManager* AudioManager::Instance() {
    return CurrentInstance().get();
}

void AudioManager::Awake() {
    CurrentInstance() = this;
}

void AudioManager::Start() {
    if (as_bgm) as_bgm->set_volume(SaveData::Data().bgmVolume);
    audio_volume = SaveData::Data().audVolume;
    // Sources prepared before the record was read take its volume too.
    for (auto& [name, source] : dic_audios) {
        if (source) source->set_volume(audio_volume);
    }
}

engine::AudioSource* AudioManager::Source(const std::string& audioName) const {
    auto it = dic_audios.find(audioName);
    // An unknown name and a destroyed source both give null, so callers need one test.
    return it == dic_audios.end() ? nullptr : it->second.get();
}

engine::AudioSource* AudioManager::SourceMadeIfNeeded(const std::string& audioName) {
    if (engine::AudioSource* source = Source(audioName)) return source;
    std::shared_ptr<engine::AudioClip> clip = engine::AudioClip::Load(audioName);
    // Leaving before the object is created means a name without a clip adds nothing to the scene
    // or map.
    if (!clip) return nullptr;
    engine::GameObject& holder = scene().CreateObject(audioName);
    auto* source = &holder.AddComponent<engine::AudioSource>();
    source->set_clip(std::move(clip));
    source->set_volume(audio_volume);
    // Assignment, because a destroyed source leaves its key behind and emplace would keep that
    // null entry.
    dic_audios[audioName] = source;
    return source;
}

void AudioManager::PlayAudio(const std::string& audioName, bool loop) {
    engine::AudioSource* source = SourceMadeIfNeeded(audioName);
    if (!source || source->isPlaying()) return;
    source->set_loop(loop);
    source->Play();
}

void AudioManager::Prepare(const std::string& audioName) {
    SourceMadeIfNeeded(audioName);
}

void AudioManager::Stop(const std::string& audioName) {
    if (engine::AudioSource* source = Source(audioName)) source->Stop();
}

void AudioManager::ChangeVolume_bgm(float f) {
    if (as_bgm) as_bgm->set_volume(f);
    SaveData::Data().bgmVolume = f;
    SaveData::Save();
}

void AudioManager::ChangeVolume_aud(float f) {
    for (auto& [name, source] : dic_audios) {
        if (source) source->set_volume(f);
    }
    // Sources made later start at this volume.
    audio_volume = f;
    SaveData::Data().audVolume = f;
    SaveData::Save();
}

}  // namespace glimmer
