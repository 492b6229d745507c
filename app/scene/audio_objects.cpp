#include "app/scene/audio_objects.h"

#include "app/scene/data/audio.h"
#include "core/audio_manager.h"
#include "engine/audio/audio.h"
#include "engine/scene/scene.h"

namespace glimmer {

AudioObjects BuildAudioObjects(engine::Scene& scene) {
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
    return {manager, music};
}

}  // namespace glimmer
