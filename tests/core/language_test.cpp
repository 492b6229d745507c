// The language of a run: how it is chosen at start, how a choice is kept beside the save
// record, and what counts as Chinese text.
#include "core/language.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/generic_msg.h"
#include "core/save_data.h"
#include "engine/assets/data_directory.h"
#include "support/file_text.h"
#include "support/log_capture.h"
#include "support/spoken_language.h"
#include "support/temp_save_folder.h"

namespace {

using glimmer::Language;
using glimmer::Languages;

// Four sources are asked in a fixed order, and the first that has an answer wins. In most rows a
// weaker source disagrees with the expected one, so a swapped order shows up as a wrong language.
TEST(Language, TheStartTakesTheCommandLineThenTheKeptChoiceThenAnOldRecordThenTheLocale) {
    struct Case {
        const char* label;
        std::optional<Language> commandLine, kept;
        bool hadRecord;
        std::vector<std::string> locales;
        Language expected;
    };
    const Language zh = Language::Chinese, en = Language::English;
    // An empty pair of braces in the second or third column means no choice was given there. The
    // row with fr_FR before zh_CN expects English: a Chinese locale further down the list does not
    // count, only the preferred one does.
    const std::vector<Case> cases = {
        {"the command line over everything", en, zh, true, {"zh_CN"}, en},
        {"the command line in Chinese", zh, en, false, {"en_US"}, zh},
        {"the kept choice over the record and the locale", {}, en, true, {"zh_CN"}, en},
        {"a kept Chinese over an English locale", {}, zh, false, {"en_GB"}, zh},
        {"a player from before the choice stays in Chinese", {}, {}, true, {"en_US"}, zh},
        {"a first run in a Chinese locale", {}, {}, false, {"zh_TW"}, zh},
        {"a first run in any other locale", {}, {}, false, {"fr_FR", "zh_CN"}, en},
        {"a first run with no locale at all", {}, {}, false, {}, en},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Languages::ForStart(c.commandLine, c.kept, c.hadRecord, c.locales), c.expected)
            << c.label;
    }
}

TEST(Language, ChineseLocalesAreThoseOfTheLanguageZh) {
    struct Case {
        const char* locale;
        Language expected;
    };
    // The code zh must be the whole text or be followed by a separator such as _, - or @, in
    // either case of letters. So "zha" is English though it begins with zh, and "z" and the empty
    // text check input shorter than the code.
    const Case cases[] = {
        {"zh", Language::Chinese},      {"zh_CN", Language::Chinese},
        {"zh-Hant", Language::Chinese}, {"zh_TW.UTF-8", Language::Chinese},
        {"ZH_cn", Language::Chinese},   {"zh@variant", Language::Chinese},
        {"en_US", Language::English},   {"C.UTF-8", Language::English},
        {"C", Language::English},       {"", Language::English},
        {"zu_ZA", Language::English},   {"zha", Language::English},
        {"z", Language::English},
    };
    for (const Case& c : cases) EXPECT_EQ(Languages::OfLocale(c.locale), c.expected) << c.locale;
}

TEST(Language, CodesReadBackAndNothingElseIsALanguage) {
    // Going through kLanguages means that a language added there without a matching code and
    // reading fails here.
    for (Language l : glimmer::kLanguages) EXPECT_EQ(Languages::FromCode(Languages::Code(l)), l);
    EXPECT_EQ(Languages::Code(Language::Chinese), "zh");
    EXPECT_EQ(Languages::Code(Language::English), "en");
    // The match is exact: no other case, no trailing blank. The kept file may end in a line break,
    // as a later test shows, so that has to be removed before its text is taken as a code.
    for (const char* other : {"", "EN", "fr", "zh ", "english"}) {
        EXPECT_EQ(Languages::FromCode(other), std::nullopt) << other;
    }
}

class KeptLanguageTest : public testing::Test {
  protected:
    // The current language is shared by the whole process and would leak into later tests. This
    // body runs before the folder member is destroyed, so the temporary folder still exists at
    // that point.
    ~KeptLanguageTest() override { Languages::Set(Language::Chinese); }
    void WriteFile(const std::string& text) {
        // The temporary stream is closed when the statement ends, so Kept reads the full text
        // straight afterwards.
        std::ofstream(Languages::FilePath(), std::ios::binary) << text;
    }
    testing_support::TempSaveFolder folder;
};

TEST_F(KeptLanguageTest, AChoiceIsKeptInItsOwnFileAndTheSaveRecordIsLeftAlone) {
    // A level other than the default 0 makes the record recognisable. Its bytes are taken before
    // the first Choose and compared after it.
    glimmer::SaveData::Data().levelIndex = 7;
    ASSERT_TRUE(glimmer::SaveData::Save());
    const std::string record = testing_support::ReadText(glimmer::SaveData::Path());
    EXPECT_EQ(Languages::Kept(), std::nullopt);  // none chosen yet
    ASSERT_TRUE(Languages::Choose(Language::English));
    EXPECT_EQ(Languages::Current(), Language::English);
    EXPECT_EQ(Languages::FilePath(), folder.path() + "/language");
    EXPECT_EQ(Languages::Kept(), Language::English);
    EXPECT_EQ(testing_support::ReadText(glimmer::SaveData::Path()), record);
    ASSERT_TRUE(Languages::Choose(Language::Chinese));
    EXPECT_EQ(Languages::Kept(), Language::Chinese);
}

// Without a data folder the choice holds for the run, and the player's log says it is not kept.
TEST_F(KeptLanguageTest, WithoutADataFolderTheChoiceLastsTheRun) {
    std::ofstream(folder.path() + "/plain") << "x";
    // "plain" is an ordinary file, so no directory can be made beneath it. This makes the data
    // folder unavailable whatever rights the user running the test has, root included.
    engine::DataDirectory::SetOverride(folder.path() + "/plain/sub");
    testing_support::LogCapture log;
    EXPECT_EQ(Languages::FilePath(), "");
    // The result says whether the choice was kept, not whether it was applied: it is false here,
    // while Current already gives English.
    EXPECT_FALSE(Languages::Choose(Language::English));
    EXPECT_EQ(Languages::Current(), Language::English);
    EXPECT_EQ(Languages::Kept(), std::nullopt);
    bool told = false;
    // The message is searched for among all errors, so other lines logged about the unusable
    // folder do not matter.
    for (const std::string& e : log.Errors()) {
        told = told || e == "no data folder: the language is kept only until the game ends";
    }
    EXPECT_TRUE(told);
}

TEST_F(KeptLanguageTest, AFileThatNamesNoLanguageIsNoChoice) {
    struct Case {
        const char* text;
        std::optional<Language> kept;
    };
    // A line ending of either kind is tolerated after the code, but a second word is not: "en zh"
    // is no choice rather than English.
    const Case cases[] = {
        {"en\n", Language::English}, {"zh", Language::Chinese}, {"en\r\n", Language::English},
        {"", std::nullopt},          {"de\n", std::nullopt},    {"en zh\n", std::nullopt},
    };
    for (const Case& c : cases) {
        WriteFile(c.text);
        EXPECT_EQ(Languages::Kept(), c.kept) << '"' << c.text << '"';
    }
    // The file from the last case has to go first, because a directory cannot be created where a
    // file lies.
    std::filesystem::remove(Languages::FilePath());
    std::filesystem::create_directory(Languages::FilePath());  // not a file at all
    EXPECT_EQ(Languages::Kept(), std::nullopt);
}

// The counter sits outside the test because the handler is made from a plain function, which has
// no other place to count. The test resets it before use.
int told = 0;
void Told() {
    ++told;
}

// Every text hears a change at once, and hears nothing when the language stays.
TEST(Language, OnlyAChangeIsTold) {
    testing_support::SpokenLanguage chinese(Language::Chinese);
    // The handler is kept in a variable so that the same one can be removed at the end. Left
    // registered, it would go on counting changes made by later tests.
    const glimmer::Handler<> hearer = glimmer::MakeHandler(&Told);
    glimmer::GenericMsg<>::AddReceiver(glimmer::GenericSign::languageChanged, hearer);
    told = 0;
    // Setting the language that is already current must send nothing. The same is checked for
    // English below, where the count stays at 1.
    Languages::Set(Language::Chinese);
    EXPECT_EQ(told, 0);
    Languages::Set(Language::English);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(Languages::Current(), Language::English);
    Languages::Set(Language::English);
    EXPECT_EQ(told, 1);
    glimmer::GenericMsg<>::DelReceiver(glimmer::GenericSign::languageChanged, hearer);
}

TEST(Language, ChineseTextIsTextWithAChineseCharacter) {
    struct Case {
        const char* text;
        bool chinese;
    };
    // One character in range is enough, wherever it stands. The bytes F0 A0 80 80 decode to
    // U+20000, which does not fit in 16 bits, so the text must be decoded to whole code points.
    // U+2E7F and U+FFF0 lie just outside the accepted ranges and catch bounds that are off by a
    // little.
    const Case cases[] = {
        {"微光", true},
        {"按 A 键跳跃", true},
        {"Glimmer，", true},         // a full-width comma is Chinese punctuation
        {"Why\u3002", true},         // so is the ideographic full stop
        {"\xF0\xA0\x80\x80", true},  // a character of the supplementary ideographs
        {"\u4E00", true},            // the first of each block: the unified ideographs,
        {"\u3400", true},            // extension A,
        {"\uFE30", true},            // the compatibility forms,
        {"\uFF01", true},            // the full-width forms
        {"\u3000", true},
        {"\u2E7F", false},  // just below the CJK blocks
        {"\uFFF0", false},
        {"Glimmer", false},
        {"Why... what is this?", false},
        {"<color=#FFC0CB>\"I promise.\"</color>", false},
        {"\u25BC \u2026 caf\u00E9", false},  // the cue, an ellipsis, a Latin accent
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(glimmer::HasChineseCharacter(c.text), c.chinese) << c.text;
}

}  // namespace
