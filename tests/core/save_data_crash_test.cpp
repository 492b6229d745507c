// A game killed at any moment while saving leaves a whole record: a child process saves in a
// tight loop and is killed at random moments, and after each kill the file must load.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "core/save_data.h"
#include "core/save_data_codec.h"
#include "support/log_capture.h"
#include "support/save_folder.h"

namespace {

using glimmer::DecodeSaveData;
using glimmer::SaveData;
using glimmer::SaveDataPart;

class SaveDataCrashTest : public testing_support::SaveFolderTest {};

TEST_F(SaveDataCrashTest, KilledWhileSavingLeavesTheOldOrTheNewRecord) {
    SaveDataPart first;
    first.levelIndex = 11;
    SaveDataPart second;
    second.levelIndex = 99;
    second.bgmVolume = 0.5f;
    second.jumpPledge = true;
    SaveData::Data() = first;
    SaveData::Save();

    std::mt19937 random(7);
    std::uniform_int_distribution<int> delayMicroseconds(0, 4000);
    bool sawSecond = false;
    for (int round = 0; round < 200; ++round) {
        pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            for (bool flip = true;; flip = !flip) {
                SaveData::Data() = flip ? second : first;
                SaveData::Save();
            }
        }
        ::usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended by itself in round " << round;

        auto decoded = DecodeSaveData(ReadBytes(savePath()));
        ASSERT_TRUE(decoded.record) << "round " << round << ": " << decoded.error;
        ASSERT_TRUE(*decoded.record == first || *decoded.record == second) << "round " << round;
        sawSecond = sawSecond || *decoded.record == second;
    }
    EXPECT_TRUE(sawSecond) << "no kill came after a finished save; the test proved nothing";

    // The next run starts from that file, and a killed save's leftovers do not block saving.
    testing_support::LogCapture log;
    SaveData::ForgetForTesting();
    const SaveDataPart loaded = SaveData::Data();
    EXPECT_TRUE(loaded == first || loaded == second);
    SaveData::Data().levelIndex = 50;
    SaveData::Save();
    EXPECT_TRUE(log.Errors().empty());
    for (const auto& entry : std::filesystem::directory_iterator(folder())) {
        EXPECT_FALSE(glimmer::IsTemporaryOf(savePath(), entry.path().filename().string()))
            << entry.path() << " left behind";
    }
    EXPECT_FALSE(std::filesystem::exists(savePath() + ".bad"));
}

}  // namespace
