// AudioManager: plays the game's sound effects by name, one source per name made when first
// asked for, and applies the music and effect volumes of the save record.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/audio/audio.h"
#include "engine/scene/scene.h"

namespace glimmer {

class AudioManager : public engine::Behaviour {
  public:
    // The newest manager; null when none is alive.
    static AudioManager* Instance();

    // The scene's music source; the game only sets its volume.
    engine::Ref<engine::AudioSource> as_bgm;

    // Plays the effect whose clip has the resource path audioName. A sound that is playing is
    // left alone (its loop flag too); a name without a clip is ignored.
    void PlayAudio(const std::string& audioName, bool loop);
    // Makes the effect's source ahead of its first play, so that the play in the middle of a
    // level makes nothing. A name without a clip is ignored, and looked up again when played.
    void Prepare(const std::string& audioName);
    // Stops the effect if a source for it exists.
    void Stop(const std::string& audioName);
    // Set the volume at once and save it in the record.
    void ChangeVolume_bgm(float f);
    void ChangeVolume_aud(float f);

  protected:
    void Awake() override;
    void Start() override;

  private:
    engine::AudioSource* Source(const std::string& audioName) const;
    // The effect's source, made if there is none; null when the name has no clip.
    engine::AudioSource* SourceMadeIfNeeded(const std::string& audioName);

    // Sources live on top-level objects of their own; a destroyed one reads null and is made anew.
    std::map<std::string, engine::Ref<engine::AudioSource>, std::less<>> dic_audios;
    float audio_volume = 1;
};

}  // namespace glimmer
