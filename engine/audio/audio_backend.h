// The sound output seam: the platform's mixer on a device (engine/platform/audio_device.h),
// or a silent backend that keeps the same state (what plays, for how long) in game time
// without any device.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AudioClip;

// One start of a clip; 0 is no sound.
using Voice = std::uint64_t;

class AudioBackend {
  public:
    // Effects mix on channels; music streams, one piece at a time.
    enum class Output { Effect, Music };

    virtual ~AudioBackend() = default;
    virtual std::string_view name() const = 0;

    // Starts the clip at volume 0..1, looping or once; 0 when it cannot be played.
    // Starting music stops the music that was playing.
    virtual Voice Play(const AudioClip& clip, Output output, float volume, bool loop) = 0;
    virtual void Stop(Voice voice) = 0;
    virtual bool IsPlaying(Voice voice) const = 0;
    virtual void SetVolume(Voice voice, float volume) = 0;
};

// Plays nothing; a voice plays until its clip's length has passed on the clock (a looping
// one until it is stopped). The default clock is the running engine's game time.
std::unique_ptr<AudioBackend> MakeSilentBackend(std::function<double()> clock = {});

}  // namespace engine
