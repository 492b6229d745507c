// The silent backend: sounds are only bookkeeping, timed on the game clock, so headless runs
// and tests see the same playing state a player would hear.
#include <unordered_map>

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
        : clock_(clock ? std::move(clock) : GameTime) {}

    std::string_view name() const override { return "silent"; }

    Voice Play(const AudioClip& clip, Output output, float /*volume*/, bool loop) override {
        Prune();
        if (output == Output::Music) Stop(music_);
        Voice voice = ++lastVoice_;
        voices_[voice] = {clock_() + clip.length(), loop};
        if (output == Output::Music) music_ = voice;
        return voice;
    }

    void Stop(Voice voice) override { voices_.erase(voice); }

    bool IsPlaying(Voice voice) const override {
        auto it = voices_.find(voice);
        return it != voices_.end() && Sounding(it->second);
    }

    void SetVolume(Voice /*voice*/, float /*volume*/) override {}

  private:
    struct Sound {
        double end = 0;
        bool loop = false;
    };

    bool Sounding(const Sound& sound) const { return sound.loop || clock_() < sound.end; }

    // Finished one-shots go, so a long session does not pile them up.
    void Prune() {
        std::erase_if(voices_, [this](const auto& entry) { return !Sounding(entry.second); });
    }

    std::function<double()> clock_;
    std::unordered_map<Voice, Sound> voices_;
    Voice lastVoice_ = 0;
    Voice music_ = 0;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeSilentBackend(std::function<double()> clock) {
    return std::make_unique<SilentBackend>(std::move(clock));
}

}  // namespace engine
