#include "app/game_scene.h"

#include "app/scene_data.h"
#include "core/audio_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scene.h"

namespace glimmer {
namespace {

void BuildAudio(engine::Scene& scene) {
    engine::GameObject& holder = scene.CreateObject("AudioManager");
    // The manager comes first: its first frame sets the music's volume before the music starts.
    auto& manager = holder.AddComponent<AudioManager>();
    engine::GameObject& bgm = scene.CreateObject(scene_data::kMusicClip, &holder);
    auto& music = bgm.AddComponent<engine::AudioSource>();
    music.set_clip(engine::AudioClip::Load(scene_data::kMusicClip));
    music.set_music(true);
    music.set_loop(true);
    music.set_playOnAwake(true);
    manager.as_bgm = &music;
}

}  // namespace

void BuildGameScene(engine::Scene& scene) {
    // The root the level's objects will hang under; the room itself is drawn by the view.
    scene.CreateObject("Level");
    BuildAudio(scene);
}

}  // namespace glimmer
