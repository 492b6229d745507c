// The word tables: both whole, each in its own language, and a table with a fault in it
// found out line by line.
#include "ui/words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/spoken_language.h"

namespace {

using glimmer::Language;
using glimmer::Word;
using glimmer::WordEntry;

// Every line gets its own newline, so an empty result means no problems at all, and a failed
// comparison prints each problem in full.
std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
}

TEST(Words, BothTablesAreWholeAndEachInItsOwnLanguage) {
    EXPECT_EQ(Joined(glimmer::WordTablesProblems()), "");
}

TEST(Words, EveryWordIsSaidInTheLanguageChosenNow) {
    for (Language language : glimmer::kLanguages) {
        testing_support::SpokenLanguage speaking(language);
        // The casts reach every word only while the enumerators run from 0 without gaps and Count
        // stays last.
        for (int w = 0; w < static_cast<int>(Word::Count); ++w) {
            const auto word = static_cast<Word>(w);
            EXPECT_EQ(glimmer::Say(word), glimmer::SayIn(language, word)) << w;
            EXPECT_FALSE(glimmer::Say(word).empty()) << w;
            // Compared as an equality, so it checks both ways: a Chinese text without a Chinese
            // character fails just as an English text with one does.
            EXPECT_EQ(glimmer::HasChineseCharacter(glimmer::Say(word)),
                      language == Language::Chinese)
                << glimmer::Say(word);
        }
    }
    EXPECT_EQ(glimmer::SayIn(Language::Chinese, Word::StartGame), "开始游戏");
    EXPECT_EQ(glimmer::SayIn(Language::English, Word::Back), "Back");
    EXPECT_EQ(glimmer::SayIn(Language::English, Word::Count), "");  // no word at all
}

TEST(Words, AFaultyTableIsFoundOut) {
    // A whole English table to spoil one entry at a time.
    std::vector<WordEntry> whole(glimmer::EnglishWords().begin(), glimmer::EnglishWords().end());
    // Each helper spoils a fresh copy, so one case never leaks into the next. The texts passed in
    // are string literals, which live for the whole run, so an entry may simply refer to them.
    auto with = [&whole](Word word, const char* text) {
        std::vector<WordEntry> t = whole;
        for (WordEntry& e : t) {
            if (e.word == word) e.text = text;
        }
        return t;
    };
    auto without = [&whole](Word word) {
        std::vector<WordEntry> t;
        for (const WordEntry& e : whole) {
            if (e.word != word) t.push_back(e);
        }
        return t;
    };
    // The first entry stays and the second goes to the end of the table, so the repeat must be
    // found without the two having to be neighbours.
    auto twice = [&whole](Word word) {
        std::vector<WordEntry> t = whole;
        t.push_back({word, "Back again"});
        return t;
    };
    struct Case {
        const char* label;
        Language language;
        std::vector<WordEntry> table;
        std::string says;
    };
    // Each row has one fault to find. "Menu，" differs from plain English by its full-width comma
    // alone, so punctuation has to count as Chinese too.
    const std::vector<Case> cases = {
        {"a word missing", Language::English, without(Word::Back), "is missing"},
        {"a word given twice", Language::English, twice(Word::Back), "is given twice"},
        {"an empty entry", Language::English, with(Word::Menu, ""), "is empty"},
        {"Chinese left in English", Language::English, with(Word::Menu, "菜单"), "is in Chinese"},
        {"a Chinese comma in English", Language::English, with(Word::Menu, "Menu，"),
         "is in Chinese"},
        {"a level's number lost", Language::English,
         with(Word::LevelNotMade, "This level is not made yet."), "fills in other places"},
        {"a placeholder the Chinese lacks", Language::English, with(Word::Menu, "Menu {9}"),
         "fills in other places"},
        {"English in the Chinese table", Language::Chinese, whole, "has no Chinese"},
    };
    for (const Case& c : cases) {
        const std::string found = Joined(glimmer::WordTableProblems(c.language, c.table));
        // Only a piece of the message is looked for, so a table may report more besides, as the
        // whole English table judged as Chinese can.
        EXPECT_NE(found.find(c.says), std::string::npos) << c.label << ":\n" << found;
    }
    // The unspoiled table must report nothing, or the cases above could pass on a fault that was
    // there all along.
    EXPECT_EQ(Joined(glimmer::WordTableProblems(Language::English, whole)), "");
}

TEST(Words, PlaceholdersAreFilledInTheirOwnPlaces) {
    struct Case {
        const char* text;
        std::vector<std::string> fill;
        const char* expected;
    };
    // Places go by number, not by order: "{1}/{0}" with a and b gives "b/a". A number past the
    // fills, such as {1} with one fill, stays in the text.
    const std::vector<Case> cases = {
        {"Level {0} is not made yet.", {"12"}, "Level 12 is not made yet."},
        {"{1}/{0}", {"a", "b"}, "b/a"},
        {"{0}{0}", {"x"}, "xx"},
        {"{1} left as it is", {"x"}, "{1} left as it is"},
        {"no {braces", {"x"}, "no {braces"},
        {"{", {"x"}, "{"},
        {"", {"x"}, ""},
    };
    for (const Case& c : cases) {
        std::string got;
        // The fills are spelt out in braces at the call, so the size picks the branch. A case
        // needs one or two fills: an empty list would read past its end in the else branch.
        if (c.fill.size() == 1) {
            got = glimmer::Fill(c.text, {c.fill[0]});
        } else {
            got = glimmer::Fill(c.text, {c.fill[0], c.fill[1]});
        }
        EXPECT_EQ(got, c.expected) << c.text;
    }
    // The caption has seven places, {0} to {6}, and neighbours such as {1}{2} print with nothing
    // between them.
    EXPECT_EQ(glimmer::SayIn(Language::English, Word::ArrivalCaption),
              "{0}/{1}{2}  {3}{4}:{5}{6}  Heavy rain");
}

TEST(Words, EachLanguageIsNamedInItsOwnWords) {
    EXPECT_EQ(glimmer::LanguageName(Language::Chinese), "中文");
    EXPECT_EQ(glimmer::LanguageName(Language::English), "English");
}

}  // namespace
