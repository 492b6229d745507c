// A record read from disk with a setting or the level index out of range is played with the
// value brought into range, keeps its other values and says so in the log: no pledge that never
// fills, no level that does not exist.
#include "core/save_data_ranges.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <variant>

#include "core/save_data.h"
#include "core/save_data_codec.h"
#include "support/log_capture.h"
#include "support/played_record.h"
#include "support/save_folder.h"

namespace {

using glimmer::SaveData;
using glimmer::SaveDataPart;

// Reads a field by its name and widens it to double, so fields of different types share one table
// of cases. std::visit picks the pointer to member held for that name. The name must be one that
// FindSaveDataField knows, since the pointer is used without a check.
double Get(const SaveDataPart& record, std::string_view name) {
    const glimmer::SaveDataField* field = glimmer::FindSaveDataField(name);
    return std::visit([&](auto member) { return static_cast<double>(record.*member); },
                      field->member);
}

// The counterpart of Get: the double is cast to the type of the member itself. Stored and expected
// records both go through here, so a value such as 0.49 is rounded the same way on both sides of a
// comparison.
void Set(SaveDataPart& record, std::string_view name, double value) {
    const glimmer::SaveDataField* field = glimmer::FindSaveDataField(name);
    std::visit(
        [&](auto member) {
            using T = std::remove_reference_t<decltype(record.*member)>;
            record.*member = static_cast<T>(value);
        },
        field->member);
}

class SaveDataRangesTest : public testing_support::SaveFolderTest {};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// A double holds every 32-bit integer exactly, so both extremes pass through the cast in Set
// unchanged.
constexpr double kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr double kIntMax = std::numeric_limits<std::int32_t>::max();

TEST_F(SaveDataRangesTest, EveryOutOfRangeValueIsPlayedInRangeAndLogged) {
    struct Case {
        const char* field;
        double stored;
        double played;  // NaN: the field's default
    };
    // An infinity goes to the nearer end of the range, as pledgeSpeed does from kInf to 3. A
    // stored NaN has no nearer end, so its rows expect 1, which for pledgeSpeed is neither 0.5 nor
    // 3.
    const Case cases[] = {
        {"levelIndex", -5, 0},         {"levelIndex", -1, 0},
        {"levelIndex", 123, 122},      {"levelIndex", 500, 122},
        {"levelIndex", kIntMin, 0},    {"levelIndex", kIntMax, 122},
        {"bgmVolume", -1, 0},          {"bgmVolume", 1.5, 1},
        {"bgmVolume", kNaN, 1},        {"bgmVolume", kInf, 1},
        {"bgmVolume", -kInf, 0},       {"audVolume", -0.01, 0},
        {"audVolume", 2, 1},           {"audVolume", kNaN, 1},
        {"playerLightSize", 0, 0.5},   {"playerLightSize", -1, 0.5},
        {"playerLightSize", 10, 2},    {"playerLightSize", kNaN, 1},
        {"rememerCount", -1, 0},       {"rememerCount", 33, 32},
        {"rememerCount", 1000, 32},    {"rememerCount", kIntMin, 0},
        {"pledgeSpeed", 0, 0.5},       {"pledgeSpeed", -1, 0.5},
        {"pledgeSpeed", 0.49, 0.5},    {"pledgeSpeed", 3.5, 3},
        {"pledgeSpeed", kNaN, 1},      {"pledgeSpeed", kInf, 3},
        {"remererLightSize", 0, 0.5},  {"remererLightSize", 2.5, 2},
        {"remererLightSize", kNaN, 1}, {"remererLightSize", -kInf, 0.5},
    };
    for (const Case& c : cases) {
        // Drops the record in memory, so that the Data() call below has to read the file written
        // for this case.
        SaveData::ForgetForTesting();
        testing_support::LogCapture log;
        SaveDataPart stored = testing_support::PlayedRecord();
        Set(stored, c.field, c.stored);
        // Encoding does not correct the value: the file really holds it out of range, and the
        // correction is left to the read.
        const auto file = glimmer::EncodeSaveData(stored);
        WriteBytes(savePath(), file);
        const std::string what = std::string(c.field) + " " + std::to_string(c.stored);

        // Differs from the played record in the one field only, so the comparison also fails if
        // the read disturbs another value.
        SaveDataPart expected = testing_support::PlayedRecord();
        Set(expected, c.field, c.played);
        EXPECT_EQ(SaveData::Data(), expected) << what;
        // Stops the test here if there is no line, because the checks below index the first one.
        ASSERT_EQ(log.Errors().size(), 1u) << what;
        EXPECT_NE(log.Errors()[0].find(savePath() + " holds values out of range"),
                  std::string::npos)
            << log.Errors()[0];
        // The spaces on both sides make the field's whole name match, not a part of a longer word.
        EXPECT_NE(log.Errors()[0].find(std::string(" ") + c.field + " "), std::string::npos)
            << log.Errors()[0];
        // Read, not written: the value in range reaches the file with the next save.
        EXPECT_EQ(ReadBytes(savePath()), file) << what;
        ASSERT_TRUE(SaveData::Save());
        SaveData::ForgetForTesting();
        EXPECT_EQ(SaveData::Data(), expected) << what;
    }
}

TEST_F(SaveDataRangesTest, TheEndsOfEveryRangeAreKeptWithoutALine) {
    for (const glimmer::SaveDataRange& range : glimmer::kSaveDataRanges) {
        // Both ends belong to the range: levelIndex 122 stays 122, while 123 in the cases above is
        // brought down.
        for (double end : {static_cast<double>(range.min), static_cast<double>(range.max)}) {
            SaveData::ForgetForTesting();
            testing_support::LogCapture log;
            SaveDataPart stored = testing_support::PlayedRecord();
            Set(stored, range.name, end);
            WriteBytes(savePath(), glimmer::EncodeSaveData(stored));
            EXPECT_EQ(SaveData::Data(), stored) << range.name << " " << end;
            EXPECT_TRUE(log.Errors().empty()) << range.name << " " << end;
        }
    }
}

TEST(SaveDataRanges, EveryFieldOutOfRangeAtOnceIsOneLineEach) {
    // Works on a record in memory, with no file and no SaveData, so it needs no save folder.
    SaveDataPart record = testing_support::PlayedRecord();
    for (const glimmer::SaveDataRange& range : glimmer::kSaveDataRanges) {
        // Past the upper end for every field: levelIndex becomes 122 + 100 = 222 and pledgeSpeed 3
        // + 100 = 103, the figures expected in the lines below.
        Set(record, range.name, range.max + 100);
    }
    const std::vector<std::string> lines = glimmer::ClampToRanges(record);
    ASSERT_EQ(lines.size(), glimmer::kSaveDataRanges.size());
    EXPECT_EQ(lines[0], "levelIndex 222 -> 122");
    EXPECT_EQ(lines[5], "pledgeSpeed 103 -> 3");
    for (const glimmer::SaveDataRange& range : glimmer::kSaveDataRanges) {
        EXPECT_EQ(Get(record, range.name), range.max) << range.name;
    }
    // The first call changed the record in place, so a second finds nothing to correct and returns
    // no lines.
    EXPECT_TRUE(glimmer::ClampToRanges(record).empty());
}

// A fresh game starts inside every range, and every range names a field of the record.
TEST(SaveDataRanges, TheDefaultsLieInTheirRanges) {
    const SaveDataPart defaults;
    for (const glimmer::SaveDataRange& range : glimmer::kSaveDataRanges) {
        // Has to come before the calls to Get, which would follow the null pointer of an unknown
        // name.
        ASSERT_NE(glimmer::FindSaveDataField(range.name), nullptr) << range.name;
        EXPECT_GE(Get(defaults, range.name), range.min) << range.name;
        EXPECT_LE(Get(defaults, range.name), range.max) << range.name;
        // Compares addresses, not values: RangeOf must hand back the table's own entry. A name
        // listed twice would fail here for one of its two entries.
        EXPECT_EQ(&glimmer::RangeOf(range.name), &range);
    }
}

}  // namespace
