/*
 * Compares the game's Chinese and English texts and tells each mismatch as a sentence; an empty
 * list means none was found. TranslationProblems gathers them all: the word tables first, then the
 * headings of each level made, then the narrations. The heading and narration checks take texts
 * already loaded, so they can be run on their own without files.
 */
#include "app/translation_check.h"

#include "engine/assets/assets.h"
#include "engine/base/base.h"
#include "level/level_catalog.h"
#include "level/level_file.h"
#include "ui/words.h"

namespace glimmer {
namespace {

// The reader gives views, so each line is copied into a string that can outlive the text.
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    engine::LineReader reader(text);
    for (std::string_view line; reader.Next(line);) lines.emplace_back(line);
    return lines;
}

// The colour tags of a line, in order, with their colours.
std::vector<std::string> TagsOf(const std::string& line) {
    std::vector<std::string> tags;
    // "<b><color=red>hi</color>" gives "<color=red>" and "</color>"; the <b> is passed over. The
    // search goes on from the character after each '<', and a '<' that is never closed ends it.
    for (size_t at = line.find('<'); at != std::string::npos; at = line.find('<', at + 1)) {
        const size_t end = line.find('>', at);
        if (end == std::string::npos) break;
        const std::string tag = line.substr(at, end - at + 1);
        if (tag.starts_with("<color=") || tag == "</color>") tags.push_back(tag);
    }
    return tags;
}

// Takes the second list by value so that its strings can be moved out.
void Append(std::vector<std::string>& to, std::vector<std::string> more) {
    for (std::string& m : more) to.push_back(std::move(m));
}

}  // namespace

// Only a heading the level has is checked: one without a hint needs no English hint. Each key
// gives one problem at most.
std::vector<std::string> HeadingProblems(int level,
                                         const std::map<std::string, std::string>& header) {
    std::vector<std::string> problems;
    const std::string name = "level " + std::to_string(level);
    for (const char* key : {"title", "hint"}) {
        if (!header.contains(key)) continue;
        const std::string english = HeadingKey(key, Language::English);
        const auto found = header.find(english);
        // An English heading that is there but empty counts as missing.
        if (found == header.end() || found->second.empty()) {
            problems.push_back(name + " has a " + key + " but no " + english);
        } else if (HasChineseCharacter(found->second)) {
            problems.push_back(name + "'s " + english + " is in Chinese: " + found->second);
        }
    }
    return problems;
}

// The two sets are matched by index, and levelPointers turns the same index into the level's
// number, so all three must keep one order and length.
std::vector<std::string> NarrationProblems(const NarrationTexts& chinese,
                                           const NarrationTexts& english) {
    std::vector<std::string> problems;
    for (size_t i = 0; i < chinese.size(); ++i) {
        const std::string name =
            "the narration after level " + std::to_string(UIManager::levelPointers[i]);
        const std::vector<std::string> zh = LinesOf(chinese[i]);
        const std::vector<std::string> en = LinesOf(english[i]);
        if (zh.size() != en.size()) {
            problems.push_back(name + " has " + std::to_string(en.size()) +
                               " lines in English and " + std::to_string(zh.size()) +
                               " in Chinese");
            // With 3 lines against 4, pairing by number would compare the wrong lines and report
            // false problems, so the count alone is told.
            continue;
        }
        for (size_t line = 0; line < en.size(); ++line) {
            // Lines are counted from 1 in the messages.
            const std::string where = name + ", line " + std::to_string(line + 1);
            if (HasChineseCharacter(en[line])) {
                problems.push_back(where + " is in Chinese in English: " + en[line]);
            }
            // The tags must agree in number, order and colour. Where they stand in the line is not
            // compared, since the words around them differ between the languages.
            if (TagsOf(en[line]) != TagsOf(zh[line])) {
                problems.push_back(where + " is coloured otherwise than in Chinese");
            }
        }
    }
    return problems;
}

std::vector<std::string> TranslationProblems() {
    std::vector<std::string> problems = WordTablesProblems();
    for (int level : LevelsMade()) {
        const std::string path = LevelResourcePath(level);
        const std::optional<std::string> text = engine::Resources::LoadText(path);
        std::string error;
        // Both a level that cannot be read and one that cannot be parsed leave this empty, and its
        // headings are then skipped.
        const std::optional<LevelFile> file =
            text ? LevelFile::Parse(*text, path, error) : std::nullopt;
        // A damaged level is told when it is played.
        if (file) Append(problems, HeadingProblems(level, file->header));
    }
    const std::optional<NarrationTexts> chinese = LoadNarration(Language::Chinese);
    const std::optional<NarrationTexts> english = LoadNarration(Language::English);
    // One unreadable narration is enough to stop here, with a single problem, as there is nothing
    // to compare the other with.
    if (!chinese || !english) {
        problems.push_back("the narrations cannot be read in both languages");
    } else {
        Append(problems, NarrationProblems(*chinese, *english));
    }
    return problems;
}

}  // namespace glimmer
