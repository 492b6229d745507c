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

// Empty error on success; otherwise "line N: what is wrong" and out is left as it was. Every
// level of levelPointers must have exactly one text, and no other level may.
std::string ParseNarration(std::string_view text, NarrationTexts& out);
// Reads the packaged file of the language; a missing or malformed one is logged and gives
// nullopt.
std::optional<NarrationTexts> LoadNarration(Language language = Languages::Current());

}  // namespace glimmer
