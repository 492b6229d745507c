// The narration texts, kept as story content in the assets ("narration": a "== N" line before
// each text, N the level it follows), read into the order of UIManager::levelPointers.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/language.h"
#include "ui/ui_manager.h"

namespace glimmer {

using NarrationTexts = std::array<std::string, UIManager::kNarrations>;

inline constexpr const char* kNarrationResource = "narration";
// The narration in a language: kNarrationResource for Chinese, "narration.en" for English,
// with the same texts by level and the same colour markup.
std::string NarrationResource(Language language);

// What is wrong with a narration text, and on which line (0: the text as a whole).
struct NarrationFault {
    int line = 0;
    std::string what;
};

// The texts, or nullopt with what is wrong. Every level of levelPointers must have exactly one
// text, and no other level may.
std::optional<NarrationTexts> ReadNarration(std::string_view text, NarrationFault& fault);
// ReadNarration into out: empty on success; otherwise "line N: what is wrong" and out is left
// as it was.
std::string ParseNarration(std::string_view text, NarrationTexts& out);
// Reads a narration file of the assets by its resource path (kNarrationResource); on failure
// error names the file and the line: "<file>:<line>: what is wrong".
std::optional<NarrationTexts> LoadNarrationFile(std::string_view resource, std::string& error);
// The packaged narration of the language; a missing or malformed one is logged and gives
// nullopt (the start of the program refuses such a file before this is asked).
std::optional<NarrationTexts> LoadNarration(Language language = Languages::Current());

}  // namespace glimmer
