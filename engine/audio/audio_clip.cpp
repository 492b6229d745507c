#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <mutex>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/audio/detail/clip_format.h"
#include "engine/base/log.h"

namespace engine {

namespace {

// The clips found so far in the assets folder in use, by resource path: a sound played again
// (its source made anew in a new scene, say) is neither looked for nor read again. A clip not
// found is not remembered, so one added later is found.
struct KeptClips {
    std::mutex mutex;
    std::string root;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> byPath;
};

KeptClips& Kept() {
    static auto* kept = new KeptClips;
    return *kept;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view resourcePath) {
    KeptClips& kept = Kept();
    std::lock_guard lock(kept.mutex);
    if (const std::string& root = Resources::Root(); root != kept.root) {
        kept.byPath.clear();
        kept.root = root;
    }
    if (auto it = kept.byPath.find(resourcePath); it != kept.byPath.end()) return it->second;
    std::optional<std::string> file = Resources::Find(resourcePath, ResourceKind::Clip);
    if (!file) return nullptr;
    std::shared_ptr<AudioClip> clip = FromFile(std::string(resourcePath), *file);
    if (clip) kept.byPath.emplace(resourcePath, clip);
    return clip;
}

namespace {

// Enough for a WAV file's chunks before its samples, as sound tools write them.
constexpr std::streamsize kHeadBytes = 4096;

// The format from the file's head when it is a WAV (the samples are left on disk: the mixer
// reads them itself, the silent backend needs only the length), else from the whole file.
std::optional<ClipFormat> ReadFormat(const std::string& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const std::streamoff size = in.tellg();
    if (size < 0) return std::nullopt;
    in.seekg(0);
    std::vector<std::uint8_t> bytes(
        static_cast<size_t>(std::min<std::streamoff>(size, kHeadBytes)));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!in) return std::nullopt;
    if (auto wav = ReadWavHead(bytes, static_cast<std::uint64_t>(size))) return wav;
    if (size > kHeadBytes) {
        bytes.resize(static_cast<size_t>(size));
        in.read(reinterpret_cast<char*>(bytes.data()) + kHeadBytes, size - kHeadBytes);
        if (!in) return std::nullopt;
    }
    return ReadClipFormat(bytes);
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromFile(std::string name, const std::string& file) {
    std::optional<ClipFormat> format = ReadFormat(file);
    if (!format) {
        Log::Error("not a sound file this game can play: " + file);
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(name), file, *format);
}

}  // namespace engine
