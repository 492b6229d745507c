/*
 * Looks up interface texts by Word and language, and checks the tables they come from. Each table
 * is turned once into an index with one slot per Word; SayIn reads a slot, Say does so for the
 * current language, and Fill puts values into the placeholders. A missing text comes back empty
 * without complaint, and WordTableProblems is what reports it.
 */
#include "ui/words.h"

#include <algorithm>
#include <array>

namespace glimmer {
namespace {

// Count stands last in the enum, so its value is the number of words; a new word must go before
// it.
constexpr size_t kWords = static_cast<size_t>(Word::Count);

using Index = std::array<const char*, kWords>;

Index IndexOf(std::span<const WordEntry> table) {
    // Slots start null, which marks a word without an entry. The first entry for a word wins, and
    // the index keeps pointers, so the table's texts must outlive it.
    Index index{};
    for (const WordEntry& e : table) {
        const auto at = static_cast<size_t>(e.word);
        if (at < kWords && !index[at]) index[at] = e.text;
    }
    return index;
}

const Index& IndexIn(Language language) {
    static const Index chinese = IndexOf(ChineseWords());
    static const Index english = IndexOf(EnglishWords());
    return language == Language::Chinese ? chinese : english;
}

// The placeholders an entry holds, in order of number (a language may put them in another
// order).
std::string Placeholders(std::string_view text) {
    std::string found;
    for (size_t at = 0; at + 2 < text.size(); ++at) {
        if (text[at] == '{' && text[at + 2] == '}' && text[at + 1] >= '0' && text[at + 1] <= '9') {
            found += text[at + 1];
        }
    }
    // Sorting makes "{1} {0}" give 01, the same as "{0} {1}". Repeats are kept, so using a
    // placeholder twice counts as a difference.
    std::sort(found.begin(), found.end());
    return found;
}

std::string Named(Word word) {
    return "word " + std::to_string(static_cast<int>(word));
}

}  // namespace

std::string_view SayIn(Language language, Word word) {
    const auto at = static_cast<size_t>(word);
    if (at >= kWords) return {};
    const char* text = IndexIn(language)[at];
    return text ? text : "";
}

std::string_view Say(Word word) {
    return SayIn(Languages::Current(), word);
}

std::string Fill(std::string_view text, std::initializer_list<std::string_view> fill) {
    std::string out;
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '{' && at + 2 < text.size() && text[at + 2] == '}') {
            // A character below '0' wraps to a huge number here, and the digit check rejects it.
            // With two fills, "{2}" is copied as written.
            const size_t n = static_cast<size_t>(text[at + 1] - '0');
            if (text[at + 1] >= '0' && text[at + 1] <= '9' && n < fill.size()) {
                // Filled text is not scanned again, so braces inside it stay as they are. Two
                // characters are skipped below and the third by the loop.
                out += *(fill.begin() + n);
                at += 2;
                continue;
            }
        }
        out += text[at];
    }
    return out;
}

std::string Say(Word word, std::initializer_list<std::string_view> fill) {
    return Fill(Say(word), fill);
}

std::vector<std::string> WordTableProblems(Language language, std::span<const WordEntry> table) {
    const std::string name(Languages::Code(language));
    std::vector<std::string> problems;
    std::array<int, kWords> seen{};
    for (const WordEntry& e : table) {
        const auto at = static_cast<size_t>(e.word);
        if (at >= kWords) {
            problems.push_back(name + ": an entry for no word");
            continue;
        }
        // Testing for exactly 2 gives a word listed three times one line, not two.
        if (++seen[at] == 2) problems.push_back(name + ": " + Named(e.word) + " is given twice");
        const std::string_view text = e.text ? e.text : "";
        if (text.empty()) {
            problems.push_back(name + ": " + Named(e.word) + " is empty");
            continue;
        }
        const bool chinese = HasChineseCharacter(text);
        if (language == Language::Chinese && !chinese) {
            problems.push_back(name + ": " + Named(e.word) + " has no Chinese: \"" +
                               std::string(text) + "\"");
        }
        if (language != Language::Chinese && chinese) {
            problems.push_back(name + ": " + Named(e.word) + " is in Chinese: \"" +
                               std::string(text) + "\"");
        }
        // Compared with the game's own Chinese table, whichever table was passed in. If that lacks
        // the word, any placeholder here is reported.
        if (language != Language::Chinese &&
            Placeholders(text) != Placeholders(SayIn(Language::Chinese, e.word))) {
            problems.push_back(name + ": " + Named(e.word) +
                               " fills in other places than the Chinese");
        }
    }
    for (size_t at = 0; at < kWords; ++at) {
        // Empty entries were counted above, so they are reported as empty but not as missing too.
        if (!seen[at])
            problems.push_back(name + ": " + Named(static_cast<Word>(at)) + " is missing");
    }
    return problems;
}

std::vector<std::string> WordTablesProblems() {
    std::vector<std::string> all = WordTableProblems(Language::Chinese, ChineseWords());
    for (std::string& p : WordTableProblems(Language::English, EnglishWords())) {
        all.push_back(std::move(p));
    }
    return all;
}

std::string_view LanguageName(Language language) {
    return language == Language::Chinese ? "中文" : "English";
}

}  // namespace glimmer
