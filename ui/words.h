// Every word of the interface the player reads, in each language the game speaks: one table
// per language (ui/words_zh.cpp, ui/words_en.cpp), each entry named by its Word. The story's
// own words live beside the story: the level titles and hints in the level files, the
// narrations in their files.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/language.h"

namespace glimmer {

enum class Word {
    // The start menu.
    GameTitle,
    GameSubtitle,
    StartGame,
    ContinueGame,
    Settings,
    QuitGame,
    OpenChooser,
    // The play screen's corner buttons.
    Menu,
    Skip,
    NextTime,
    // The settings.
    MusicVolume,
    EffectVolume,
    HeroLight,
    MemoryCount,
    MemoryLight,
    PledgeSpeed,
    SpikesHurt,
    PledgeSkippable,
    MemoryColours,
    ResetHelp,
    ResetFun,
    Back,
    // The chooser.
    ChooserTitle,
    ChooserHint,
    // The guide lines of the first levels, by device: move, jump, high jump, hold the vow,
    // dodge.
    TouchMove,
    TouchJump,
    TouchHighJump,
    TouchPledge,
    TouchDodge,
    KeysMove,
    KeysJump,
    KeysHighJump,
    KeysPledge,
    KeysDodge,
    PadMove,
    PadJump,
    PadHighJump,
    PadPledge,
    PadDodge,
    // The arrival caption: {0} the month, {1}{2} the day, {3}{4} the hour, {5}{6} the minute.
    ArrivalCaption,
    // The notices: {0} the level's number; for a damaged save, {0} the name it was kept as.
    LevelNotMade,
    LevelDamaged,
    SaveNotKept,
    SaveNoFolder,
    SaveInUse,
    SaveUnreadable,
    SaveDamaged,
    SaveDamagedStuck,
    SaveNotWritten,
    Count
};

struct WordEntry {
    Word word;
    const char* text;
};

// The tables as written, in any order.
std::span<const WordEntry> ChineseWords();
std::span<const WordEntry> EnglishWords();

// The entry in the language chosen now, or in a given one.
std::string_view Say(Word word);
std::string_view SayIn(Language language, Word word);
// The entry with "{0}", "{1}", ... replaced by the given words.
std::string Say(Word word, std::initializer_list<std::string_view> fill);
std::string Fill(std::string_view text, std::initializer_list<std::string_view> fill);

// What is wrong with a table, one line each: a word missing or given twice, an empty entry,
// an entry in the other language (a Chinese one without a Chinese character, an English one
// with any), or placeholders that differ from the Chinese entry's.
std::vector<std::string> WordTableProblems(Language language, std::span<const WordEntry> table);
// Both tables' problems.
std::vector<std::string> WordTablesProblems();

// A language's own name, as its speakers write it ("中文", "English"): the one word the
// settings show in the other language, so each player can find their own.
std::string_view LanguageName(Language language);

}  // namespace glimmer
