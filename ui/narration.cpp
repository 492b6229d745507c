#include "ui/narration.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "engine/base/base.h"

namespace glimmer {
namespace {

// Only line feeds: a '\r' left on the last line is part of it, so the text reads back the same.
void TrimTrailingBlankLines(std::string& text) {
    while (!text.empty() && text.back() == '\n') text.pop_back();
}

}  // namespace

std::optional<NarrationTexts> ReadNarration(std::string_view text, NarrationFault& fault) {
    const auto refuse = [&fault](size_t line, std::string what) {
        fault = {static_cast<int>(line), std::move(what)};
        return std::nullopt;
    };
    NarrationTexts texts;
    std::array<bool, UIManager::kNarrations> seen{};
    int current = -1;
    engine::LineReader lines(text);
    for (std::string_view line; lines.Next(line);) {
        const size_t lineNumber = lines.number();
        if (line.starts_with("==")) {
            std::string_view key = line.substr(2);
            while (!key.empty() && key.front() == ' ') key.remove_prefix(1);
            while (!key.empty() && key.back() == ' ') key.remove_suffix(1);
            int level = -1;
            auto [rest, ec] = std::from_chars(key.data(), key.data() + key.size(), level);
            if (ec != std::errc() || rest != key.data() + key.size()) {
                return refuse(lineNumber, "\"" + std::string(key) + "\" is not a level number");
            }
            const auto& keys = UIManager::levelPointers;
            auto at = std::find(keys.begin(), keys.end(), level);
            if (at == keys.end()) {
                return refuse(lineNumber,
                              "level " + std::to_string(level) + " has no narration in the game");
            }
            current = static_cast<int>(at - keys.begin());
            if (seen[static_cast<size_t>(current)]) {
                return refuse(lineNumber, "level " + std::to_string(level) + " has a second text");
            }
            seen[static_cast<size_t>(current)] = true;
            continue;
        }
        if (line.starts_with("#")) continue;
        if (current < 0) {
            if (line.empty()) continue;
            return refuse(lineNumber, "text before the first \"== N\" line");
        }
        std::string& body = texts[static_cast<size_t>(current)];
        if (!body.empty() || !line.empty()) body += std::string(line) + "\n";
    }
    for (size_t i = 0; i < seen.size(); ++i) {
        if (!seen[i]) {
            return refuse(0, "no text for level " + std::to_string(UIManager::levelPointers[i]));
        }
    }
    for (std::string& body : texts) TrimTrailingBlankLines(body);
    return texts;
}

std::string ParseNarration(std::string_view text, NarrationTexts& out) {
    NarrationFault fault;
    std::optional<NarrationTexts> texts = ReadNarration(text, fault);
    if (!texts)
        return fault.line ? "line " + std::to_string(fault.line) + ": " + fault.what : fault.what;
    out = std::move(*texts);
    return {};
}

}  // namespace glimmer
