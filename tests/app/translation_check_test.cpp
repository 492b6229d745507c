// The start-up check of the two languages: the game's own assets pass it, and a title, a
// hint or a narration left untranslated, or translated with Chinese in it, is found.
#include "app/translation_check.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/assets/resources.h"

namespace {

// Each line ends with a newline, so an empty list joins to "". Comparing with "" therefore means
// "no problems", and a failure prints the whole list.
std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
}

TEST(TranslationCheck, TheGamesOwnAssetsAreWholeInBothLanguages) {
    // The override is process-wide state, so it is cleared again right after the check, before the
    // expectation, and later tests do not inherit it.
    engine::Resources::SetOverride(std::string(GLIMMER_SOURCE_DIR) + "/assets");
    const std::vector<std::string> problems = glimmer::TranslationProblems();
    engine::Resources::SetOverride({});
    EXPECT_EQ(Joined(problems), "");
}

TEST(TranslationCheck, EveryTitleAndHintHasItsEnglishLine) {
    using Header = std::map<std::string, std::string>;
    struct Case {
        const char* label;
        Header header;
        // An empty string asks for no problem whatsoever. Any other value is a fragment that must
        // occur somewhere in the joined problems.
        std::string says;  // empty: no problem
    };
    const std::vector<Case> cases = {
        {"both translated",
         {{"title", "雨夜"}, {"title.en", "Rainy Night"}, {"hint", "走"}, {"hint.en", "Walk"}},
         ""},
        {"neither there", {{"made", "by hand"}}, ""},
        {"no English title",
         {{"title", "雨夜"}, {"hint", "走"}, {"hint.en", "Walk"}},
         "level 4 has a title but no title.en"},
        {"an empty English hint",
         {{"title", "雨夜"}, {"title.en", "Rainy Night"}, {"hint", "走"}, {"hint.en", ""}},
         "level 4 has a hint but no hint.en"},
        {"Chinese in the English title",
         {{"title", "雨夜"}, {"title.en", "雨夜"}, {"hint", "走"}, {"hint.en", "Walk"}},
         "level 4's title.en is in Chinese: 雨夜"},
        {"a Chinese stop in the English hint",
         {{"title", "雨夜"}, {"title.en", "Rainy Night"}, {"hint", "走"}, {"hint.en", "Walk。"}},
         "level 4's hint.en is in Chinese"},
    };
    for (const Case& c : cases) {
        // The 4 is only the number to be named in the messages, which is why the expected texts
        // speak of level 4.
        const std::string found = Joined(glimmer::HeadingProblems(4, c.header));
        if (c.says.empty()) {
            EXPECT_EQ(found, "") << c.label;
        } else {
            // A substring match lets a case quote just the telling part of a message, and further
            // problems in the list do not fail it.
            EXPECT_NE(found.find(c.says), std::string::npos) << c.label << ":\n" << found;
        }
    }
}

TEST(TranslationCheck, AnEnglishNarrationKeepsTheLinesAndTheColoursOfTheChinese) {
    glimmer::NarrationTexts chinese;
    // Every text gets two plain lines, then the last is replaced by one whose second line is
    // coloured, so line counts and colours can be broken separately.
    chinese.fill("一\n二");
    chinese.back() = "这，什么?\n<color=#FFC0CB>\"你终于停下来了。\"</color>";
    glimmer::NarrationTexts whole;
    whole.fill("One\nTwo");
    whole.back() = "What is this?\n<color=#FFC0CB>\"You stopped at last.\"</color>";
    EXPECT_EQ(Joined(glimmer::NarrationProblems(chinese, whole)), "");

    struct Case {
        const char* label;
        // An index into the texts, not a level number: index 0 is reported as level 0, index 1 as
        // level 11 and the last as level 122.
        size_t text;
        std::string english;
        std::string says;
    };
    const std::vector<Case> cases = {
        {"a line too few", 0, "One", "the narration after level 0 has 1 lines in English and 2"},
        {"a line too many", 3, "One\nTwo\nThree", "has 3 lines in English and 2 in Chinese"},
        {"Chinese left in", 1, "One\n二", "the narration after level 11, line 2 is in Chinese"},
        {"the colour lost", whole.size() - 1, "What is this?\n\"You stopped at last.\"",
         "the narration after level 122, line 2 is coloured otherwise"},
        {"another colour", whole.size() - 1,
         "What is this?\n<color=#FFFFFF>\"You stopped at last.\"</color>", "coloured otherwise"},
        {"the colour on the wrong line", whole.size() - 1,
         "<color=#FFC0CB>What is this?</color>\n\"You stopped at last.\"", "line 1 is coloured"},
    };
    for (const Case& c : cases) {
        // Starting from the whole translation each time leaves the replaced text as the one
        // difference, so a reported problem comes from it.
        glimmer::NarrationTexts english = whole;
        english[c.text] = c.english;
        const std::string found = Joined(glimmer::NarrationProblems(chinese, english));
        EXPECT_NE(found.find(c.says), std::string::npos) << c.label << ":\n" << found;
    }
}

}  // namespace
