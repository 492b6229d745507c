/*
 * Holds the one backend that all sound goes through. The constructor installs a mixer or a silent
 * backend, and the destructor removes it. Backend creates a silent one when none is in place, so
 * callers get a usable reference at any time.
 */
#include "engine/audio/audio_output.h"

#include <string>

#include "engine/base/log.h"
#include "engine/platform/audio_device.h"

namespace engine {
namespace {

std::unique_ptr<AudioBackend>& Current() {
    static std::unique_ptr<AudioBackend> backend;
    return backend;
}

}  // namespace

AudioOutput::AudioOutput(Mode mode) {
    // A mixer already open must be shut before the device is opened again.
    Current().reset();
    if (mode == Mode::Device) {
        std::string error;
        if (auto mixer = OpenMixerBackend(error)) {
            Install(std::move(mixer));
            return;
        }
        Log::Error("playing without sound: " + error);
    }
    Install(MakeSilentBackend());
}

AudioOutput::~AudioOutput() {
    Install(nullptr);
}

AudioBackend& AudioOutput::Backend() {
    if (!Current()) Current() = MakeSilentBackend();
    return *Current();
}

void AudioOutput::Install(std::unique_ptr<AudioBackend> backend) {
    // The old backend is destroyed before the new one takes its place, so a reference from Backend
    // ends here.
    Current().reset();
    Current() = std::move(backend);
}

}  // namespace engine
