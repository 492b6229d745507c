#include "engine/audio/audio_clip.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/audio/detail/clip_format.h"
#include "engine/base/log.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view resourcePath) {
    std::optional<std::string> file = Resources::Find(resourcePath, ResourceKind::Clip);
    if (!file) return nullptr;
    return FromFile(std::string(resourcePath), *file);
}

std::shared_ptr<AudioClip> AudioClip::FromFile(std::string name, const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>()};
    std::optional<ClipFormat> format = ReadClipFormat(bytes);
    if (!format) {
        Log::Error("not a sound file this game can play: " + file);
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(name), file, *format);
}

}  // namespace engine
