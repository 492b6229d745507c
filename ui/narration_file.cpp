// The narration files of the assets, read through the narration reader.
#include <filesystem>

#include "engine/assets/assets.h"
#include "engine/base/base.h"
#include "ui/narration.h"

namespace glimmer {

// Find serves only to give messages the file's real extension, with ".txt" used when nothing is
// found; the content comes from LoadText. On success error is left untouched, so callers must
// judge by the returned optional.
std::optional<NarrationTexts> LoadNarrationFile(std::string_view resource, std::string& error) {
    const std::optional<std::string> path =
        engine::Resources::Find(resource, engine::ResourceKind::Text);
    // Named as in the assets folder, as a level's faults are.
    const std::string name =
        std::string(resource) +
        (path ? std::filesystem::path(*path).extension().string() : std::string(".txt"));
    std::optional<std::string> text = engine::Resources::LoadText(resource);
    if (!text) {
        error = name + ": there is no such file in the assets";
        return std::nullopt;
    }
    NarrationFault fault;
    std::optional<NarrationTexts> texts = ReadNarration(*text, fault);
    if (!texts) {
        error =
            name + ":" + (fault.line ? std::to_string(fault.line) + ":" : "") + " " + fault.what;
    }
    return texts;
}

std::string NarrationResource(Language language) {
    const std::string base = kNarrationResource;
    return language == Language::Chinese ? base
                                         : base + "." + std::string(Languages::Code(language));
}

std::optional<NarrationTexts> LoadNarration(Language language) {
    std::string error;
    // error is read only when texts is empty, the one case in which it has been filled.
    std::optional<NarrationTexts> texts = LoadNarrationFile(NarrationResource(language), error);
    if (!texts) engine::Log::Error("narration: " + error);
    return texts;
}

}  // namespace glimmer
