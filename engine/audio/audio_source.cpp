/*
 * Plays one clip through the shared AudioOutput backend and remembers the voice it was given.
 * Start and OnEnable lead to Play when playOnAwake is set; OnDisable and the destructor lead to
 * Stop. A voice of 0 means there is nothing to control.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_output.h"
#include "engine/base/log.h"

namespace engine {
namespace {

float Clamp01(float value) {
    if (!(value > 0)) return 0;  // NaN too
    return value < 1 ? value : 1;
}

}  // namespace

// voice_ and started_ keep their defaults, so the copy cannot stop the original's sound and waits
// for its own Start.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other),
      clip_(other.clip_),
      volume_(other.volume_),
      loop_(other.loop_),
      playOnAwake_(other.playOnAwake_),
      music_(other.music_) {}

AudioSource::~AudioSource() {
    Stop();
}

void AudioSource::set_volume(float volume) {
    volume_ = Clamp01(volume);
    if (voice_) AudioOutput::Backend().SetVolume(voice_, volume_);
}

bool AudioSource::isPlaying() const {
    // voice_ stays set after a clip runs out, so the backend has to be asked.
    return voice_ && AudioOutput::Backend().IsPlaying(voice_);
}

void AudioSource::Play() {
    if (!clip_) return;
    if (!isActiveAndEnabled()) {
        Log::Error("cannot play " + clip_->name() + " on the inactive object " + name());
        return;
    }
    Stop();
    auto output = music_ ? AudioBackend::Output::Music : AudioBackend::Output::Effect;
    voice_ = AudioOutput::Backend().Play(*clip_, output, volume_, loop_);
}

void AudioSource::Stop() {
    if (!voice_) return;
    AudioOutput::Backend().Stop(voice_);
    voice_ = 0;
}

void AudioSource::Start() {
    started_ = true;
    if (playOnAwake_) Play();
}

void AudioSource::OnEnable() {
    // Before Start has run this does nothing, leaving the first play to Start.
    if (playOnAwake_ && started_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace engine
