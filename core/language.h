// The language the game speaks: Chinese, the game's own, or English. One is chosen at a time;
// a change is told to every text by signals::languageChanged. The choice is kept in a small
// file of its own beside the save record ("language" in the data folder), so the record keeps
// exactly the members its readers know.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace glimmer {

enum class Language { Chinese, English };

inline constexpr Language kLanguages[] = {Language::Chinese, Language::English};

class Languages {
  public:
    // "zh" or "en", as the command line and the kept file spell them.
    static std::string_view Code(Language language);
    static std::optional<Language> FromCode(std::string_view code);
    // A locale such as "zh_CN.UTF-8" or "zh-Hant": Chinese for any "zh", English otherwise.
    static Language OfLocale(std::string_view locale);

    static Language Current();
    // Sets the language for this run; a change is told to every text at once.
    static void Set(Language language);
    // The player's choice: set, and kept for the next runs. Returns whether it was kept.
    static bool Choose(Language language);

    // The kept choice's file; empty when there is no data folder.
    static std::string FilePath();
    // The kept choice, if there is a readable one.
    static std::optional<Language> Kept();

    // The language of a run: the command line's, else the kept choice; else, for a player
    // who has a save record from before the choice existed, Chinese, which was all there was;
    // else the first of the system's preferred locales (none: English).
    static Language ForStart(std::optional<Language> commandLine, std::optional<Language> kept,
                             bool hadSaveRecord, std::span<const std::string> locales);
};

// Whether the text holds a character of the Chinese script: a Han character, or one of the
// CJK symbols, punctuation and full-width forms that only such text uses (engine's
// IsCjkCharacter).
bool HasChineseCharacter(std::string_view text);

}  // namespace glimmer
