// The scene's sound: the player of effects by name and the music under it.
#pragma once

namespace engine {
class AudioSource;
class Scene;
}  // namespace engine

namespace glimmer {

class AudioManager;

struct AudioObjects {
    AudioManager& manager;
    engine::AudioSource& music;
};

AudioObjects BuildAudioObjects(engine::Scene& scene);

}  // namespace glimmer
