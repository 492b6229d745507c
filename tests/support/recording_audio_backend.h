// A silent backend that also writes down every start, so tests can tell a restart from a
// sound that kept playing. Installed as the process's output for the life of the object.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_output.h"

namespace testing_support {

class RecordingAudioBackend final : public engine::AudioBackend {
  public:
    struct Start {
        std::string clip;
        Output output;
        float volume;
        bool loop;
        engine::Voice voice;
    };

    std::string_view name() const override { return "recording"; }
    engine::Voice Play(const engine::AudioClip& clip, Output output, float volume,
                       bool loop) override {
        engine::Voice voice = silent_->Play(clip, output, volume, loop);
        starts.push_back({clip.name(), output, volume, loop, voice});
        return voice;
    }
    void Stop(engine::Voice voice) override { silent_->Stop(voice); }
    bool IsPlaying(engine::Voice voice) const override { return silent_->IsPlaying(voice); }
    void SetVolume(engine::Voice voice, float volume) override {
        silent_->SetVolume(voice, volume);
    }

    std::vector<Start> starts;

  private:
    std::unique_ptr<engine::AudioBackend> silent_ = engine::MakeSilentBackend();
};

// Puts a recording backend in place and takes it away again.
class RecordedAudio {
  public:
    RecordedAudio() {
        auto backend = std::make_unique<RecordingAudioBackend>();
        backend_ = backend.get();
        engine::AudioOutput::Install(std::move(backend));
    }
    ~RecordedAudio() { engine::AudioOutput::Install(nullptr); }
    RecordedAudio(const RecordedAudio&) = delete;
    RecordedAudio& operator=(const RecordedAudio&) = delete;

    const std::vector<RecordingAudioBackend::Start>& starts() const { return backend_->starts; }
    bool IsPlaying(engine::Voice voice) const { return backend_->IsPlaying(voice); }

  private:
    RecordingAudioBackend* backend_;
};

}  // namespace testing_support
