/*
 * Turns narration text into one string for each entry of UIManager::levelPointers. A heading line
 * picks the slot that the following lines are added to, and a flag for each slot catches repeated
 * and absent levels. LoadNarration finds the resource name for a language, loads its text and
 * parses it, logging a failure at either of the last two steps.
 */
#include "ui/narration.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/base/base.h"

namespace glimmer {
namespace {

std::string LineError(int line, const std::string& what) {
    return "line " + std::to_string(line) + ": " + what;
}

// Only line feeds: a '\r' left on the last line is part of it, so the text reads back the same.
void TrimTrailingBlankLines(std::string& text) {
    while (!text.empty() && text.back() == '\n') text.pop_back();
}

}  // namespace

std::string ParseNarration(std::string_view text, NarrationTexts& out) {
    // Filled instead of out, which is replaced only once every check has passed.
    NarrationTexts texts;
    std::array<bool, UIManager::kNarrations> seen{};
    int current = -1;
    engine::LineReader lines(text);
    for (std::string_view line; lines.Next(line);) {
        const int lineNumber = static_cast<int>(lines.number());
        if (line.starts_with("==")) {
            std::string_view key = line.substr(2);
            while (!key.empty() && key.front() == ' ') key.remove_prefix(1);
            while (!key.empty() && key.back() == ' ') key.remove_suffix(1);
            int level = -1;
            auto [rest, ec] = std::from_chars(key.data(), key.data() + key.size(), level);
            // The whole key must be a number: "12a" stops early and an empty key fails to convert,
            // so both are refused.
            if (ec != std::errc() || rest != key.data() + key.size()) {
                return LineError(lineNumber, "\"" + std::string(key) + "\" is not a level number");
            }
            const auto& keys = UIManager::levelPointers;
            auto at = std::find(keys.begin(), keys.end(), level);
            if (at == keys.end()) {
                return LineError(
                    lineNumber, "level " + std::to_string(level) + " has no narration in the game");
            }
            // The slot is the level's position, not its number: if levelPointers began 3, 7, the
            // heading "== 7" would select slot 1.
            current = static_cast<int>(at - keys.begin());
            if (seen[static_cast<size_t>(current)]) {
                return LineError(lineNumber,
                                 "level " + std::to_string(level) + " has a second text");
            }
            seen[static_cast<size_t>(current)] = true;
            continue;
        }
        // Skipped inside a text as well as before the first heading, so no narration line can
        // begin with '#'.
        if (line.starts_with("#")) continue;
        if (current < 0) {
            if (line.empty()) continue;
            return LineError(lineNumber, "text before the first \"== N\" line");
        }
        std::string& body = texts[static_cast<size_t>(current)];
        // Blank lines before a text are dropped, but those inside it stay: "", "A", "", "B", ""
        // becomes "A\n\nB\n\n", and the trim at the end leaves "A\n\nB".
        if (!body.empty() || !line.empty()) body += std::string(line) + "\n";
    }
    // Checks for headings, not words: a level whose heading has nothing under it passes with an
    // empty text.
    for (size_t i = 0; i < seen.size(); ++i) {
        if (!seen[i]) {
            return "no text for level " + std::to_string(UIManager::levelPointers[i]);
        }
    }
    for (std::string& body : texts) TrimTrailingBlankLines(body);
    out = std::move(texts);
    return {};
}

std::string NarrationResource(Language language) {
    const std::string base = kNarrationResource;
    return language == Language::Chinese ? base
                                         : base + "." + std::string(Languages::Code(language));
}

std::optional<NarrationTexts> LoadNarration(Language language) {
    const std::string resource = NarrationResource(language);
    std::optional<std::string> text = engine::Resources::LoadText(resource);
    if (!text) {
        engine::Log::Error("no narration: the resource " + resource + " is missing");
        return std::nullopt;
    }
    NarrationTexts texts;
    if (std::string error = ParseNarration(*text, texts); !error.empty()) {
        engine::Log::Error(resource + ": " + error);
        return std::nullopt;
    }
    return texts;
}

}  // namespace glimmer
