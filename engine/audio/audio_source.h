// An audio source: plays one clip on its object, as an effect or as the music stream.
#pragma once

#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace engine {

class AudioSource : public Behaviour {
  public:
    AudioSource() = default;
    // A copy takes the settings, not the sound that is playing.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    void set_clip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
    float volume() const { return volume_; }
    // Clamped to 0..1; a playing sound follows at once.
    void set_volume(float volume);
    bool loop() const { return loop_; }
    // Taken at the next Play; a sound already playing keeps the flag it started with.
    void set_loop(bool loop) { loop_ = loop; }
    // Plays at the source's first frame and whenever it is enabled again (the scene's music
    // does), so behaviours added before it can set it up first.
    bool playOnAwake() const { return playOnAwake_; }
    void set_playOnAwake(bool play) { playOnAwake_ = play; }
    // Music streams through the one music output instead of a mixing channel.
    bool music() const { return music_; }
    void set_music(bool music) { music_ = music; }

    bool isPlaying() const;
    // Starts the clip from its beginning, stopping this source's sound first. Nothing happens
    // without a clip; an inactive source logs that it cannot play.
    void Play();
    void Stop();

  protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1;
    bool loop_ = false;
    bool playOnAwake_ = false;
    bool music_ = false;
    bool started_ = false;
    Voice voice_ = 0;
};

}  // namespace engine
