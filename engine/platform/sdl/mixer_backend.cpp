// The SDL2_mixer backend: effects as chunks on mixing channels, music as one stream.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <map>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/base/log.h"
#include "engine/platform/audio_device.h"
#include "engine/platform/sdl/sdl_memory.h"

namespace engine {
namespace {

constexpr int kChannels = 16;
constexpr int kRate = 44100;
constexpr int kBufferFrames = 1024;

// Written as a negated test so that NaN also gives silence. Half volume is 0.5 * 128 = 64, and
// anything from 1 up is held at the maximum.
int MixVolume(float volume) {
    if (!(volume > 0)) return 0;
    if (volume >= 1) return MIX_MAX_VOLUME;
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

// Hands out a number, the voice, for each sound started; 0 means none. Music has a single voice of
// its own, effects are found through the channel they run on, and both draw from one counter so
// their numbers do not meet.
class MixerBackend final : public AudioBackend {
  public:
    MixerBackend() : channelVoice_(kChannels, 0) {}

    ~MixerBackend() override {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        // Playback is halted before the data it reads is freed, and the data goes before the
        // device closes. Files that failed to load left null entries, which are skipped.
        for (auto& [file, chunk] : chunks_) {
            if (chunk) Mix_FreeChunk(chunk);
        }
        for (auto& [file, music] : musics_) {
            if (music) Mix_FreeMusic(music);
        }
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    std::string_view name() const override { return "mixer"; }

    Voice Play(const AudioClip& clip, Output output, float volume, bool loop) override {
        return output == Output::Music ? PlayMusic(clip, volume, loop)
                                       : PlayEffect(clip, volume, loop);
    }

    void Stop(Voice voice) override {
        if (voice == 0) return;
        if (voice == musicVoice_) {
            Mix_HaltMusic();
            musicVoice_ = 0;
        } else if (int channel = ChannelOf(voice); channel >= 0) {
            Mix_HaltChannel(channel);
            channelVoice_[static_cast<size_t>(channel)] = 0;
        }
    }

    // A channel keeps its voice number after an effect runs out, so the mixer is asked whether it
    // is still sounding.
    bool IsPlaying(Voice voice) const override {
        if (voice == 0) return false;
        if (voice == musicVoice_) return Mix_PlayingMusic() != 0;
        int channel = ChannelOf(voice);
        return channel >= 0 && Mix_Playing(channel) != 0;
    }

    void SetVolume(Voice voice, float volume) override {
        if (voice == 0) return;
        if (voice == musicVoice_) {
            Mix_VolumeMusic(MixVolume(volume));
        } else if (int channel = ChannelOf(voice); channel >= 0) {
            Mix_Volume(channel, MixVolume(volume));
        }
    }

  private:
    Voice PlayEffect(const AudioClip& clip, float volume, bool loop) {
        Mix_Chunk* chunk =
            Loaded(chunks_, clip.file(), [](const char* f) { return Mix_LoadWAV(f); });
        if (!chunk) return 0;
        int channel = FreeChannel();
        if (channel < 0) return 0;  // every channel busy: the sound is dropped, as mixers do
        // The volume goes first so the start is never heard at the old channel's level.
        Mix_Volume(channel, MixVolume(volume));
        // Here the count is of extra repeats: 0 plays once, -1 without end.
        if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
            Log::Error("cannot play " + clip.name() + ": " + Mix_GetError());
            return 0;
        }
        Voice voice = ++lastVoice_;
        // Overwriting the channel's former voice makes the old number unknown, so a late Stop or
        // SetVolume for it cannot touch the new sound.
        channelVoice_[static_cast<size_t>(channel)] = voice;
        return voice;
    }

    Voice PlayMusic(const AudioClip& clip, float volume, bool loop) {
        Mix_Music* music =
            Loaded(musics_, clip.file(), [](const char* f) { return Mix_LoadMUS(f); });
        if (!music) return 0;
        // The file is loaded first, so one that cannot be decoded leaves the current music
        // running. From here on the old voice is gone, which is why a failed start must clear
        // musicVoice_.
        Mix_HaltMusic();
        Mix_VolumeMusic(MixVolume(volume));
        // For music the count is of plays, not repeats, hence 1 where effects pass 0.
        if (Mix_PlayMusic(music, loop ? -1 : 1) < 0) {
            Log::Error("cannot play " + clip.name() + ": " + Mix_GetError());
            musicVoice_ = 0;
            return 0;
        }
        musicVoice_ = ++lastVoice_;
        return musicVoice_;
    }

    // Each file is decoded once; a file that fails is logged once and stays failed.
    template <class T, class LoadFn>
    T* Loaded(std::map<std::string, T*>& cache, const std::string& file, LoadFn load) {
        auto [it, inserted] = cache.try_emplace(file, nullptr);
        if (inserted) {
            it->second = load(file.c_str());
            if (!it->second) Log::Error("cannot decode " + file + ": " + Mix_GetError());
        }
        return it->second;
    }

    int FreeChannel() const {
        for (int channel = 0; channel < kChannels; ++channel) {
            if (!Mix_Playing(channel)) return channel;
        }
        return -1;
    }

    // voice must not be 0, since that marks a channel not in use and would match it; the callers
    // rule it out first.
    int ChannelOf(Voice voice) const {
        for (size_t channel = 0; channel < channelVoice_.size(); ++channel) {
            if (channelVoice_[channel] == voice) return static_cast<int>(channel);
        }
        return -1;
    }

    std::vector<Voice> channelVoice_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, Mix_Music*> musics_;
    Voice musicVoice_ = 0;
    Voice lastVoice_ = 0;
};

}  // namespace

std::unique_ptr<AudioBackend> OpenMixerBackend(std::string& error) {
    UseKeptSdlMemory();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio: ") + SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);  // WAV needs no decoder library; a missing Ogg one only limits Ogg
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
        error = std::string("no sound device: ") + Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The backend's table has exactly kChannels entries, so fewer channels than that counts as
    // failure. As in the step before, what was opened is closed again in reverse order.
    if (Mix_AllocateChannels(kChannels) != kChannels) {
        error = std::string("cannot mix ") + std::to_string(kChannels) + " channels";
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::make_unique<MixerBackend>();
}

}  // namespace engine
