// save_show tells what a save file holds as the game takes it back, and says so by its exit
// code when the game would not take it as it is.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/save_data_codec.h"
#include "support/run_process.h"
#include "support/temp_folder.h"

namespace {

// The stream is a temporary that closes at the end of the statement, so the bytes are in the file
// before save_show is started on it.
void Write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// Starts from the default record, so a case names only the fields it changes. The parameter is a
// plain function pointer, which only lambdas without captures convert to.
glimmer::SaveDataPart Record(void (*change)(glimmer::SaveDataPart&)) {
    glimmer::SaveDataPart record;
    change(record);
    return record;
}

// Exit code 0 means the record is taken as it stands, 1 that the file was read but is no record or
// holds values out of range, and 2 that it could not be read or the arguments were wrong.
TEST(SaveShow, EachKindOfFileHasItsAnswer) {
    testing_support::TempFolder folder{"save-show"};
    const std::string dir = folder.path().string();
    struct Case {
        const char* what;
        // Runs only when the loop reaches its case, just before the process starts.
        std::function<std::string()> arrange;  // gives the path to show
        int exitCode;
        std::string output;  // a part of it
    };
    // On Linux /proc/self/mem opens like a regular file but fails when read from address 0, which
    // reaches the read error without a broken disk.
    const Case cases[] = {
        {"a record",
         [&] {
             // Three fields are set here; the other five lines expected below are the defaults.
             Write(dir + "/a", glimmer::EncodeSaveData(Record([](auto& r) {
                       r.levelIndex = 7;
                       r.pledgeSpeed = 2.5f;
                       r.hadChooseLevel = true;
                   })));
             return dir + "/a";
         },
         0,
         "levelIndex 7\nbgmVolume 1\naudVolume 1\nplayerLightSize 1\nrememerCount 16\n"
         "hadHurt true\nhadChooseLevel true\npledgeSpeed 2.5\n"},
        {"a level past the last",
         [&] {
             Write(dir + "/b",
                   glimmer::EncodeSaveData(Record([](auto& r) { r.levelIndex = 500; })));
             return dir + "/b";
         },
         1, "out of range: levelIndex 500 -> 122"},
        {"a NaN speed",
         [&] {
             // A NaN compares false with both ends of a range, so it needs a case apart from
             // numbers that are too large.
             Write(dir + "/c",
                   glimmer::EncodeSaveData(Record([](auto& r) { r.pledgeSpeed = std::nanf(""); })));
             return dir + "/c";
         },
         1, "out of range: pledgeSpeed"},
        {"no record",
         [&] {
             Write(dir + "/d", {'j', 'u', 'n', 'k'});
             return dir + "/d";
         },
         1, "is no save record"},
        {"far too big",
         [&] {
             // One byte over the limit is the smallest size that must be refused.
             Write(dir + "/e", std::vector<std::uint8_t>(glimmer::kMaxSaveFileSize + 1, 0));
             return dir + "/e";
         },
         1, "is no save record"},
        {"missing", [&] { return dir + "/none"; }, 2, "there is no"},
        {"a file that fails as it is read", [] { return std::string("/proc/self/mem"); }, 2,
         "Input/output error"},
        {"a folder", [&] { return dir; }, 2, "is not a regular file"},
        {"a FIFO",  // no writer: opening it would wait for ever
         [&] {
             // EXPECT and not ASSERT, whose bare return would not compile in a lambda that gives a
             // string.
             EXPECT_EQ(::mkfifo((dir + "/fifo").c_str(), 0600), 0);
             return dir + "/fifo";
         },
         2, "is not a regular file"},
    };
    for (const Case& c : cases) {
        auto run = testing_support::RunProcess(GLIMMER_SAVE_SHOW, {c.arrange()});
        EXPECT_EQ(run.exitCode, c.exitCode) << c.what << ": " << run.output;
        EXPECT_NE(run.output.find(c.output), std::string::npos) << c.what << ": " << run.output;
    }
    EXPECT_EQ(testing_support::RunProcess(GLIMMER_SAVE_SHOW, {}).exitCode, 2);
    EXPECT_EQ(testing_support::RunProcess(GLIMMER_SAVE_SHOW, {"a", "b"}).exitCode, 2);
}

}  // namespace
