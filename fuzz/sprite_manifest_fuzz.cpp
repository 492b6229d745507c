// Fuzzes the sprite manifest reader: any text gives a manifest or a reason, never a crash. A
// manifest read keeps its sheets inside the assets folder, its animations name frames it has,
// and its text form reads back to the same manifest.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/assets/sprite_manifest.h"

namespace {

bool InsideAssets(const std::string& file) {
    if (file.empty() || file.front() == '/' || file.find('\\') != std::string::npos) return false;
    return ("/" + file + "/").find("/../") == std::string::npos;
}

bool Sound(const engine::SpriteManifest& m) {
    for (const auto& f : m.frames) {
        if (!InsideAssets(f.file) || f.width <= 0 || f.height <= 0 || f.pixelsPerUnit <= 0) {
            return false;
        }
    }
    for (const auto& a : m.animations) {
        if (a.frames.empty() || !(a.framesPerSecond > 0)) return false;
        for (const auto& name : a.frames) {
            if (!m.FindFrame(name)) return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using engine::SpriteManifest;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    SpriteManifest manifest;
    std::string error;
    if (!SpriteManifest::Parse(text, manifest, error)) {
        if (error.rfind("sprite manifest line ", 0) != 0) std::abort();
        return 0;
    }
    if (!Sound(manifest)) std::abort();

    const std::string written = manifest.ToText();
    SpriteManifest again;
    if (!SpriteManifest::Parse(written, again, error)) std::abort();
    if (again.frames != manifest.frames || again.animations != manifest.animations) std::abort();
    if (again.ToText() != written) std::abort();
    return 0;
}
