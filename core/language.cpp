/*
 * Holds the run's language in one process-wide value, maps it to and from two-letter codes, and
 * stores the choice as a one-line file in the data folder. Choose goes through Set, so listeners
 * hear of a change before the file is written; Kept reads that file back through FromCode and
 * treats damage as no choice. ForStart only ranks the candidates it is given: it neither reads the
 * file nor changes the current language, so its result takes effect only through Set or Choose.
 */
#include "core/language.h"

#include <cstdint>
#include <vector>

#include "core/atomic_file.h"
#include "core/signals.h"
#include "engine/assets/assets.h"
#include "engine/base/base.h"

namespace glimmer {
namespace {

constexpr std::size_t kMaxFileSize = 64;

Language& Chosen() {
    static Language language = Language::Chinese;
    return language;
}

}  // namespace

std::string_view Languages::Code(Language language) {
    return language == Language::Chinese ? "zh" : "en";
}

std::optional<Language> Languages::FromCode(std::string_view code) {
    for (Language l : kLanguages) {
        if (code == Code(l)) return l;
    }
    return std::nullopt;
}

Language Languages::OfLocale(std::string_view locale) {
    // The size test comes first so that the indexing stays in range. The character after "zh" must
    // end the language part: "zh_CN" and "ZH-Hant" are Chinese, "zha" is not.
    const bool zh = locale.size() >= 2 && (locale[0] == 'z' || locale[0] == 'Z') &&
                    (locale[1] == 'h' || locale[1] == 'H') &&
                    (locale.size() == 2 || locale[2] == '_' || locale[2] == '-' ||
                     locale[2] == '.' || locale[2] == '@');
    return zh ? Language::Chinese : Language::English;
}

Language Languages::Current() {
    return Chosen();
}

void Languages::Set(Language language) {
    if (language == Chosen()) return;
    // Stored before the signal fires, so a listener that calls Current already gets the new
    // language.
    Chosen() = language;
    signals::languageChanged.Trigger();
}

std::string Languages::FilePath() {
    const std::string folder = engine::DataDirectory::Path();
    return folder.empty() ? std::string() : folder + "/language";
}

bool Languages::Choose(Language language) {
    // Set comes before anything that can fail: even when false is returned, the language has
    // changed for this run.
    Set(language);
    const std::string path = FilePath();
    if (path.empty()) {
        engine::Log::Error("no data folder: the language is kept only until the game ends");
        return false;
    }
    std::string text = std::string(Code(language)) + "\n";
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    if (std::string error = WriteFileAtomically(path, bytes); !error.empty()) {
        engine::Log::Error("cannot keep the language in " + path + ": " + error);
        return false;
    }
    return true;
}

std::optional<Language> Languages::Kept() {
    const std::string path = FilePath();
    if (path.empty()) return std::nullopt;
    const FileBytes file = ReadFileBytes(path, kMaxFileSize);
    if (file.status != FileBytes::Status::Read) {
        // A missing file just means that no choice was kept, so it is not logged as an error.
        if (file.status != FileBytes::Status::Missing) {
            engine::Log::Error("the kept language " + path + " cannot be read (" + file.error +
                               "); choosing again");
        }
        return std::nullopt;
    }
    std::string_view text(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());
    // Choose ends the code with a newline, and FromCode wants an exact match. "zh\r\n" is cut to
    // "zh"; leading spaces are not removed.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
        text.remove_suffix(1);
    }
    const std::optional<Language> language = FromCode(text);
    if (!language) {
        engine::Log::Error("the kept language " + path + " says '" + std::string(text) +
                           "', which is no language of the game; choosing again");
    }
    return language;
}

Language Languages::ForStart(std::optional<Language> commandLine, std::optional<Language> kept,
                             bool hadSaveRecord, std::span<const std::string> locales) {
    if (commandLine) return *commandLine;
    if (kept) return *kept;
    if (hadSaveRecord) return Language::Chinese;
    return locales.empty() ? Language::English : OfLocale(locales.front());
}

bool HasChineseCharacter(std::string_view text) {
    // The loop has no step of its own: it relies on DecodeUtf8 to move the position forward.
    for (size_t at = 0; at < text.size();) {
        if (engine::IsCjkCharacter(engine::DecodeUtf8(text, at))) return true;
    }
    return false;
}

}  // namespace glimmer
