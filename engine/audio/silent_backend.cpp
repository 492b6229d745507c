// The silent backend: sounds are only bookkeeping, timed on the game clock, so headless runs
// and tests see the same playing state a player would hear.
#include <algorithm>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/loop/engine.h"
#include "engine/loop/time.h"

namespace engine {
namespace {

double GameTime() {
    return Engine::HasCurrent() ? Time::timeAsDouble() : 0.0;
}

class SilentBackend final : public AudioBackend {
  public:
    explicit SilentBackend(std::function<double()> clock)
        : clock_(clock ? std::move(clock) : GameTime) {
        voices_.reserve(kVoicesReserved);
    }

    std::string_view name() const override { return "silent"; }

    Voice Play(const AudioClip& clip, Output output, float /*volume*/, bool loop) override {
        Prune();
        if (output == Output::Music) Stop(music_);
        Voice voice = ++lastVoice_;
        voices_.push_back({voice, clock_() + clip.length(), loop});
        if (output == Output::Music) music_ = voice;
        return voice;
    }

    void Stop(Voice voice) override {
        std::erase_if(voices_, [voice](const Sound& s) { return s.voice == voice; });
    }

    bool IsPlaying(Voice voice) const override {
        auto it = std::find_if(voices_.begin(), voices_.end(),
                               [voice](const Sound& s) { return s.voice == voice; });
        return it != voices_.end() && Sounding(*it);
    }

    void SetVolume(Voice /*voice*/, float /*volume*/) override {}

  private:
    // A game has a few sounds at once: a short list kept between sounds, so playing one
    // allocates nothing.
    static constexpr size_t kVoicesReserved = 32;

    struct Sound {
        Voice voice = 0;
        double end = 0;
        bool loop = false;
    };

    bool Sounding(const Sound& sound) const { return sound.loop || clock_() < sound.end; }

    // Finished one-shots go, so a long session does not pile them up.
    void Prune() {
        std::erase_if(voices_, [this](const Sound& s) { return !Sounding(s); });
    }

    std::function<double()> clock_;
    std::vector<Sound> voices_;
    Voice lastVoice_ = 0;
    Voice music_ = 0;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeSilentBackend(std::function<double()> clock) {
    return std::make_unique<SilentBackend>(std::move(clock));
}

}  // namespace engine
