// The save meets what a player's folder may hold in its place: a FIFO, a device, a folder, a
// file of another user, a read-only folder, another copy of the game. The game always starts,
// says what it met, and never writes over what it could not read.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>

#include "core/folder_lock.h"
#include "core/save_data.h"
#include "core/save_data_codec.h"
#include "support/log_capture.h"
#include "support/permission_bits.h"
#include "support/save_folder.h"

namespace {

namespace fs = std::filesystem;
using glimmer::SaveData;
using glimmer::SaveDataPart;
using Kind = glimmer::SaveProblem::Kind;

constexpr uid_t kNobody = 65534;

// What lies at a path, to see that it was left alone: its kind, and a file's bytes and inode.
std::string Describe(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return "nothing";
    if (S_ISFIFO(info.st_mode)) return "a FIFO";
    if (S_ISLNK(info.st_mode)) return "a link to " + fs::read_symlink(path).string();
    if (S_ISDIR(info.st_mode)) return "a folder";
    std::ifstream in(path, std::ios::binary);
    return "a file of inode " + std::to_string(info.st_ino) + ": " +
           std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class SaveDataFilesTest : public testing_support::SaveFolderTest {
  protected:
    void WriteProgress() {
        SaveDataPart progress;
        progress.levelIndex = 40;
        WriteBytes(savePath(), glimmer::EncodeSaveData(progress));
    }
};

TEST_F(SaveDataFilesTest, WhatLiesInThePlaceOfTheSaveIsToldAndNotWrittenOver) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        bool needsPermissionBits;
        bool makesAnotherUsersFile;   // only root can give a file away
        std::optional<Kind> problem;  // after the load and one save
        int played;                   // the level the run plays from
        bool saves;
    };
    const std::string save = savePath();
    const Case cases[] = {
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(save.c_str(), 0600), 0); }, false, false,
         Kind::Unreadable, 0, false},
        {"a device", [&] { fs::create_symlink("/dev/null", save); }, false, false, Kind::Unreadable,
         0, false},
        {"a folder", [&] { fs::create_directories(save + "/inside"); }, false, false,
         Kind::Unreadable, 0, false},
        {"a file of another user that may not be read",
         [&] {
             WriteProgress();
             ASSERT_EQ(::chmod(save.c_str(), 0600), 0);  // while it is still ours
             ASSERT_EQ(::chown(save.c_str(), kNobody, kNobody), 0);
         },
         true, true, Kind::Unreadable, 0, false},
        {"a file of another user that may be read",
         [&] {
             WriteProgress();
             ASSERT_EQ(::chmod(save.c_str(), 0644), 0);  // while it is still ours
             ASSERT_EQ(::chown(save.c_str(), kNobody, kNobody), 0);
         },
         true, true, std::nullopt, 40, true},
        // As in /tmp: anyone may add files, but only a file's owner replace it.
        {"a file of another user in a shared folder",
         [&] {
             WriteProgress();
             ASSERT_EQ(::chmod(save.c_str(), 0644), 0);
             ASSERT_EQ(::chmod(folder().c_str(), 01777), 0);
             ASSERT_EQ(::chown(save.c_str(), kNobody, kNobody), 0);
             ASSERT_EQ(::chown(folder().c_str(), kNobody, kNobody), 0);
         },
         true, true, Kind::NotWritten, 40, false},
        {"a folder of another user",
         [&] {
             WriteProgress();
             ASSERT_EQ(::chmod(save.c_str(), 0644), 0);
             ASSERT_EQ(::chmod(folder().c_str(), 0755), 0);
             ASSERT_EQ(::chown(folder().c_str(), kNobody, kNobody), 0);
         },
         true, true, Kind::NotWritten, 40, false},
        {"a read-only folder on a first start",
         [&] { ASSERT_EQ(::chmod(folder().c_str(), 0555), 0); }, true, false, Kind::NotWritten, 0,
         false},
        {"a read-only folder with a save",
         [&] {
             WriteProgress();
             ASSERT_EQ(::chmod(folder().c_str(), 0555), 0);
         },
         true, false, Kind::NotWritten, 40, false},
        {"a damaged save in a read-only folder",
         [&] {
             WriteBytes(save, {'j', 'u', 'n', 'k'});
             ASSERT_EQ(::chmod(folder().c_str(), 0555), 0);
         },
         true, false, Kind::DamagedStuck, 0, false},
    };
    for (const Case& c : cases) {
        if (c.makesAnotherUsersFile && ::geteuid() != 0) {
            std::cout << "skipped \"" << c.what << "\": only root can give a file away\n";
            continue;
        }
        SaveData::ForgetForTesting();
        fs::remove_all(save);
        testing_support::LogCapture log;
        std::optional<testing_support::PermissionBitsApply> bits;
        if (c.needsPermissionBits) {
            bits.emplace();
            ASSERT_TRUE(bits->applies()) << c.what;
        }
        c.arrange();
        const std::string before = Describe(save);

        EXPECT_EQ(SaveData::Data().levelIndex, c.played) << c.what;
        SaveData::Data().levelIndex = 3;
        EXPECT_EQ(SaveData::Save(), c.saves) << c.what;
        if (c.problem) {
            ASSERT_TRUE(SaveData::Problem()) << c.what;
            EXPECT_EQ(SaveData::Problem()->kind, *c.problem) << c.what;
            EXPECT_FALSE(log.Errors().empty()) << c.what;
        } else {
            EXPECT_FALSE(SaveData::Problem()) << c.what;
            EXPECT_TRUE(log.Errors().empty()) << c.what;
        }
        if (!c.saves) {
            EXPECT_EQ(Describe(save), before) << c.what;
        }
        // A save that failed took its temporary with it.
        for (const auto& entry : fs::directory_iterator(folder())) {
            EXPECT_EQ(entry.path().filename(), "sd.save") << c.what;
        }
        bits.reset();
        ASSERT_EQ(::chown(folder().c_str(), ::geteuid(), ::getegid()), 0);
        ASSERT_EQ(::chmod(folder().c_str(), 0700), 0);
        if (c.saves) {
            SaveData::ForgetForTesting();
            EXPECT_EQ(SaveData::Data().levelIndex, 3) << c.what;
        }
    }
}

// A second copy of the game on the same folder plays from the save as the first left it, but
// neither saves over it nor moves it, and says why; once the first is gone it saves again.
TEST_F(SaveDataFilesTest, ASecondCopyOnTheFolderPlaysWithoutSaving) {
    WriteProgress();
    const std::string before = Describe(savePath());
    auto first = std::make_unique<glimmer::FolderLock>(folder());
    ASSERT_EQ(first->state(), glimmer::FolderLock::State::Held);
    testing_support::LogCapture log;

    EXPECT_EQ(SaveData::Data().levelIndex, 40);
    ASSERT_TRUE(SaveData::Problem());
    EXPECT_EQ(SaveData::Problem()->kind, Kind::InUse);
    EXPECT_NE(
        log.Errors().at(0).find("Glimmer is already running with this save (" + folder() + ")"),
        std::string::npos)
        << log.Errors()[0];
    SaveData::Data().levelIndex = 41;
    EXPECT_FALSE(SaveData::Save());
    SaveData::Delete();
    EXPECT_EQ(Describe(savePath()), before);

    first.reset();
    SaveData::ForgetForTesting();
    SaveData::Data().levelIndex = 41;
    EXPECT_TRUE(SaveData::Save());
}

// Two copies started on one folder and saving at the same moments: the one that took the
// folder first writes every save, the other none, so the file is always one copy's record.
TEST_F(SaveDataFilesTest, TwoCopiesSavingAtOnceOnlyTheFirstWrites) {
    WriteProgress();
    constexpr int kSaves = 100;
    int ready[2], go[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(go), 0);
    pid_t copies[2];
    for (int c = 0; c < 2; ++c) {
        copies[c] = ::fork();
        ASSERT_NE(copies[c], -1);
        if (copies[c] == 0) {
            ::close(ready[0]);
            ::close(go[1]);
            testing_support::LogCapture quiet;
            SaveData::Data();  // starts: reads the save and takes the folder if it can
            char byte = 'r';
            if (::write(ready[1], &byte, 1) != 1 || ::read(go[0], &byte, 1) != 1) ::_exit(9);
            int saved = 0;
            for (int i = 0; i < kSaves; ++i) {
                SaveData::Data().levelIndex = 10 + c;
                if (SaveData::Save()) ++saved;
            }
            const bool toldInUse = SaveData::Problem() && SaveData::Problem()->kind == Kind::InUse;
            ::_exit(saved == kSaves && !toldInUse ? 1 : saved == 0 && toldInUse ? 2 : 3);
        }
    }
    ::close(ready[1]);
    ::close(go[0]);
    // Both have started before either saves.
    char byte;
    for (int c = 0; c < 2; ++c) EXPECT_EQ(::read(ready[0], &byte, 1), 1);
    EXPECT_EQ(::write(go[1], "gg", 2), 2);
    ::close(go[1]);  // a copy still waiting for the word ends
    int outcome[2];
    for (int c = 0; c < 2; ++c) {
        int status = 0;
        ASSERT_EQ(::waitpid(copies[c], &status, 0), copies[c]);
        ASSERT_TRUE(WIFEXITED(status));
        outcome[c] = WEXITSTATUS(status);
    }
    ::close(ready[0]);
    // 1: saved every time; 2: saved never, told the folder is in use.
    ASSERT_TRUE((outcome[0] == 1 && outcome[1] == 2) || (outcome[0] == 2 && outcome[1] == 1))
        << outcome[0] << " " << outcome[1];
    const int first = outcome[0] == 1 ? 0 : 1;
    auto decoded = glimmer::DecodeSaveData(ReadBytes(savePath()));
    ASSERT_TRUE(decoded.record) << decoded.error;
    EXPECT_EQ(decoded.record->levelIndex, 10 + first);
    for (const auto& entry : fs::directory_iterator(folder())) {
        EXPECT_EQ(entry.path().filename(), "sd.save");
    }
}

// Even a damaged file is the first copy's to keep aside: the second leaves it where it is.
TEST_F(SaveDataFilesTest, ASecondCopyLeavesADamagedSaveToTheFirst) {
    WriteBytes(savePath(), {'j', 'u', 'n', 'k'});
    glimmer::FolderLock first(folder());
    EXPECT_EQ(SaveData::Data(), SaveDataPart{});
    EXPECT_EQ(ReadBytes(savePath()), (std::vector<std::uint8_t>{'j', 'u', 'n', 'k'}));
    EXPECT_FALSE(fs::exists(savePath() + ".bad"));
}

// The first problem is the one told; the listener hears each as it comes.
TEST_F(SaveDataFilesTest, TheFirstProblemIsKeptAndEveryOneIsHeard) {
    std::vector<Kind> heard;
    SaveData::SetProblemListener([&](const glimmer::SaveProblem& p) { heard.push_back(p.kind); });
    WriteBytes(savePath(), {'j', 'u', 'n', 'k'});
    SaveData::Data();
    fs::remove(savePath());
    fs::create_directories(savePath() + "/inside");  // the next saves cannot land
    EXPECT_FALSE(SaveData::Save());
    EXPECT_FALSE(SaveData::Save());
    EXPECT_EQ(heard, (std::vector<Kind>{Kind::Damaged, Kind::NotWritten, Kind::NotWritten}));
    ASSERT_TRUE(SaveData::Problem());
    EXPECT_EQ(SaveData::Problem()->kind, Kind::Damaged);
    EXPECT_EQ(SaveData::Problem()->keptAs, "sd.save.bad");
}

}  // namespace
