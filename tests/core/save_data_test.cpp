// SaveData with real files: first start, old and new records, damaged files, failed writes.
#include "core/save_data.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "core/save_data_codec.h"
#include "support/log_capture.h"
#include "support/nrbf_stream.h"
#include "support/save_folder.h"

namespace {

namespace fs = std::filesystem;
using glimmer::DecodeSaveData;
using glimmer::EncodeSaveData;
using glimmer::SaveData;
using glimmer::SaveDataPart;
using testing_support::LogCapture;
using namespace testing_support;

class SaveDataTest : public SaveFolderTest {
  protected:
    // Reads the file directly, past the record SaveData holds in memory, so a test can tell what
    // was written from what was only changed.
    SaveDataPart Stored() {
        auto decoded = DecodeSaveData(ReadBytes(savePath()));
        EXPECT_TRUE(decoded.record) << decoded.error;
        return decoded.record.value_or(SaveDataPart{});
    }
    // Captures the log for the whole test. Tests that loop over cases and count errors clear it in
    // each round, otherwise earlier rounds would be counted too.
    LogCapture log;
};

// Looks for a part of a line, so the rest of a message may change without breaking the tests.
bool AnyContains(const std::vector<std::string>& lines, const std::string& part) {
    for (const auto& line : lines) {
        if (line.find(part) != std::string::npos) return true;
    }
    return false;
}

TEST_F(SaveDataTest, FirstStartGivesTheDefaultsAndWritesTheFile) {
    ASSERT_FALSE(fs::exists(savePath()));
    // The first access does the loading. As there is no file, this call also writes one with the
    // defaults, which the checks below rely on.
    EXPECT_EQ(SaveData::Data(), SaveDataPart{});
    EXPECT_EQ(SaveData::Path(), savePath());
    EXPECT_EQ(ReadBytes(savePath()), EncodeSaveData(SaveDataPart{}));
    EXPECT_FALSE(fs::exists(savePath() + ".tmp"));
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(SaveDataTest, ChangesReachTheFileOnSaveAndComeBackInTheNextRun) {
    SaveData::Data().levelIndex = 12;
    SaveData::Data().jumpPledge = true;
    // The file exists because the first Data() call created it, and it still holds the defaults.
    // Changes through the reference stay in memory until Save.
    EXPECT_EQ(Stored(), SaveDataPart{});  // nothing written before the save
    SaveData::Save();
    SaveData::ForgetForTesting();  // as a new run of the game
    EXPECT_EQ(SaveData::Data().levelIndex, 12);
    EXPECT_TRUE(SaveData::Data().jumpPledge);
}

TEST_F(SaveDataTest, RecordOfVersionTwoOrLaterIsUsedAsReadAndNotRewritten) {
    for (int version : {2, 3}) {
        // Drops the record in memory, so that Data() below reads the file of this round and not
        // the result of the previous one.
        SaveData::ForgetForTesting();
        StreamClass c;
        c.libraries = {{2, "SomeOtherGame"}};
        c.members = {Int32Member("version", version), Int32Member("levelIndex", 30),
                     SingleMember("remererLightSize", 0.5f),
                     BoolMember("remererLightRandColor", true), Int32Member("addedLater", 7)};
        const Bytes file = BuildStream(c);
        WriteBytes(savePath(), file);
        const ino_t before = Inode(savePath());

        // Members missing from the file keep their defaults, and the version stays as read, even
        // 3, which is above the version our writer uses.
        SaveDataPart expected;
        expected.version = version;
        expected.levelIndex = 30;
        expected.remererLightSize = 0.5f;
        expected.remererLightRandColor = true;
        EXPECT_EQ(SaveData::Data(), expected) << "version " << version;
        // A rewrite would name our library, drop the unknown member and replace the inode.
        EXPECT_EQ(ReadBytes(savePath()), file) << "version " << version;
        EXPECT_EQ(Inode(savePath()), before) << "version " << version;
    }
}

TEST_F(SaveDataTest, RecordOfVersionOneOrLessIsUpgradedAndRewritten) {
    struct Case {
        const char* what;
        std::vector<StreamMember> members;
    };
    const Case cases[] = {
        {"version 0 with every member",
         {Int32Member("version", 0), Int32Member("levelIndex", 77), SingleMember("bgmVolume", 0.3f),
          SingleMember("audVolume", 0.4f), SingleMember("playerLightSize", 1.5f),
          Int32Member("rememerCount", 4), BoolMember("hadHurt", false),
          BoolMember("hadChooseLevel", true), SingleMember("pledgeSpeed", 2.0f),
          BoolMember("jumpPledge", true), SingleMember("remererLightSize", 0.25f),
          BoolMember("remererLightRandColor", true)}},
        {"version 1 without the memory-light members",
         {Int32Member("version", 1), Int32Member("levelIndex", 77), SingleMember("bgmVolume", 0.3f),
          SingleMember("audVolume", 0.4f), SingleMember("playerLightSize", 1.5f),
          Int32Member("rememerCount", 4), BoolMember("hadHurt", false),
          BoolMember("hadChooseLevel", true), SingleMember("pledgeSpeed", 2.0f),
          BoolMember("jumpPledge", true)}},
    };
    // version is left at its default of 2, the number the upgrade raises old records to.
    // remererLightSize and remererLightRandColor also stay at their defaults, although the version
    // 0 file stores 0.25 and true: the upgrade resets these two whatever the file says.
    SaveDataPart expected;
    expected.levelIndex = 77;
    expected.bgmVolume = 0.3f;
    expected.audVolume = 0.4f;
    expected.playerLightSize = 1.5f;
    expected.rememerCount = 4;
    expected.hadHurt = false;
    expected.hadChooseLevel = true;
    expected.pledgeSpeed = 2.0f;
    expected.jumpPledge = true;
    for (const auto& test : cases) {
        SaveData::ForgetForTesting();
        StreamClass c;
        c.members = test.members;
        WriteBytes(savePath(), BuildStream(c));
        EXPECT_EQ(SaveData::Data(), expected) << test.what;
        // No Save is called here: loading an old record is enough to write the upgraded one back.
        EXPECT_EQ(ReadBytes(savePath()), EncodeSaveData(expected)) << test.what;
    }
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(SaveDataTest, DamagedFileIsKeptAsideAndTheDefaultsTakeItsPlace) {
    SaveDataPart progress;
    progress.levelIndex = 40;
    // A valid record with progress in it, used as raw material for the cut and the oversized file.
    // Were any of it accepted, level 40 would show up in place of the defaults.
    const Bytes good = EncodeSaveData(progress);
    struct Case {
        const char* what;
        Bytes file;
    };
    // The cut at 60 bytes falls inside the member names: header 17, library 18, class start with
    // name 18 and member count 4 make 57, so only the length byte and two letters of "version" are
    // left after them.
    const Case cases[] = {
        {"empty file", {}},
        {"not the format", {'h', 'e', 'l', 'l', 'o'}},
        {"cut short", Bytes(good.begin(), good.begin() + 60)},
        {"another class",
         [] {
             StreamClass c;
             c.className = "Other";
             return BuildStream(c);
         }()},
        {"far too big to be a record",
         [&] {
             Bytes big = good;
             // 2 << 20 is 2 MiB. The file starts with a complete good record followed by zeros, so
             // a good beginning must not be enough for it to be accepted.
             big.resize(2 << 20, 0);
             return big;
         }()},
    };
    for (const auto& test : cases) {
        SaveData::ForgetForTesting();
        log.Clear();
        // Without this the next damaged file would be kept as .bad.1, and the check below would
        // read the copy of the previous round.
        fs::remove(savePath() + ".bad");
        WriteBytes(savePath(), test.file);

        EXPECT_EQ(SaveData::Data(), SaveDataPart{}) << test.what;
        EXPECT_EQ(ReadBytes(savePath() + ".bad"), test.file) << test.what;
        EXPECT_EQ(ReadBytes(savePath()), EncodeSaveData(SaveDataPart{})) << test.what;
        // ASSERT, because the messages below read Errors()[0], which must exist.
        ASSERT_EQ(log.Errors().size(), 1u) << test.what;
        EXPECT_TRUE(AnyContains(log.Errors(), savePath() + " is unreadable")) << log.Errors()[0];
        EXPECT_TRUE(AnyContains(log.Errors(), "kept as " + savePath() + ".bad,"))
            << log.Errors()[0];
    }
}

TEST_F(SaveDataTest, EveryDamagedFileIsKeptUnderANameOfItsOwn) {
    // The names in the order they are taken: a name already in use is passed over for the next
    // number.
    const std::vector<std::string> kept = {savePath() + ".bad", savePath() + ".bad.1",
                                           savePath() + ".bad.2"};
    for (std::size_t i = 0; i < kept.size(); ++i) {
        SaveData::ForgetForTesting();
        // The last byte is the digit of the round, which makes the three files differ and shows
        // later which content went under which name.
        WriteBytes(savePath(), {'d', 'a', 'm', 'a', 'g', 'e', static_cast<std::uint8_t>('0' + i)});
        EXPECT_EQ(SaveData::Data(), SaveDataPart{});
        // The log is not cleared between rounds, so the comma matters: it ends the name, and the
        // message for .bad.1 cannot match the search for .bad.
        EXPECT_TRUE(AnyContains(log.Errors(), "kept as " + kept[i] + ",")) << kept[i];
    }
    // Checked only after the last round, to show that a later damaged file did not overwrite an
    // earlier one.
    for (std::size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(ReadBytes(kept[i]),
                  (Bytes{'d', 'a', 'm', 'a', 'g', 'e', static_cast<std::uint8_t>('0' + i)}))
            << kept[i];
    }
}

// Openers that fail the way the system does when a good file cannot be read.
int DeniedOpen(const char*) {
    errno = EACCES;
    return -1;
}
int FailingDeviceOpen(const char*) {
    errno = EIO;
    return -1;
}
int OutOfDescriptorsOpen(const char*) {
    // EMFILE means the process has used up its file descriptors. It says nothing about the file,
    // which may be perfectly good.
    errno = EMFILE;
    return -1;
}

TEST_F(SaveDataTest, FileThatCannotBeReadIsLeftAloneAndNothingIsSavedOverIt) {
    struct Case {
        const char* what;
        glimmer::OpenForReading open;
        // A string and not a pointer, because strerror may reuse its buffer on the next call.
        std::string reason;
    };
    const Case cases[] = {
        {"no permission", DeniedOpen, std::strerror(EACCES)},
        {"an I/O error", FailingDeviceOpen, std::strerror(EIO)},
        {"too many open files", OutOfDescriptorsOpen, std::strerror(EMFILE)},
    };
    SaveDataPart progress;
    progress.levelIndex = 40;
    const Bytes good = EncodeSaveData(progress);
    for (const auto& test : cases) {
        SaveData::ForgetForTesting();
        log.Clear();
        WriteBytes(savePath(), good);
        // The inode shows a replacement that the content alone would hide, such as the same bytes
        // written to a new file.
        const ino_t before = Inode(savePath());
        // Must come before the first Data() call, since that is where the file is opened.
        SaveData::SetOpenerForTesting(test.open);

        // The game gets defaults, but unlike with a damaged file these must not be written out:
        // the file on disk may still hold the real progress.
        EXPECT_EQ(SaveData::Data(), SaveDataPart{}) << test.what;
        ASSERT_EQ(log.Errors().size(), 1u) << test.what;
        EXPECT_TRUE(AnyContains(log.Errors(), "cannot read the save file " + savePath()))
            << log.Errors()[0];
        EXPECT_TRUE(AnyContains(log.Errors(), test.reason)) << log.Errors()[0];

        // Play goes on, but no save, upgrade or delete reaches the file.
        SaveData::Data().levelIndex = 3;
        EXPECT_FALSE(SaveData::Save()) << test.what;
        SaveData::Delete();
        // One error each for the failed read, the refused save and the refused delete.
        ASSERT_EQ(log.Errors().size(), 3u) << test.what;
        EXPECT_TRUE(AnyContains(log.Errors(), "not saving the record: " + savePath())) << test.what;
        EXPECT_EQ(ReadBytes(savePath()), good) << test.what;
        EXPECT_EQ(Inode(savePath()), before) << test.what;
        EXPECT_FALSE(fs::exists(savePath() + ".bad")) << test.what;

        // Once the file can be read again the progress is all there.
        SaveData::ForgetForTesting();
        // ForgetForTesting also puts the usual opener back; no other call here does. Level 40
        // comes from the untouched file, not the 3 set in memory.
        EXPECT_EQ(SaveData::Data().levelIndex, 40) << test.what;
        // Saving is allowed again after a successful read, so the refusal lasts only as long as
        // the record that could not be loaded.
        EXPECT_TRUE(SaveData::Save()) << test.what;
    }
}

TEST_F(SaveDataTest, AFolderInThePlaceOfTheFileIsLeftAloneAndNotSavedOver) {
    // Creates the save path itself as a folder. The folder inside makes it non-empty, so a plain
    // remove could not clear it away unnoticed.
    fs::create_directories(savePath() + "/inside");
    EXPECT_EQ(SaveData::Data(), SaveDataPart{});
    EXPECT_TRUE(AnyContains(log.Errors(), "cannot read the save file " + savePath()));
    EXPECT_FALSE(SaveData::Save());
    EXPECT_TRUE(fs::is_directory(savePath() + "/inside"));
    EXPECT_FALSE(fs::exists(savePath() + ".bad"));
}

TEST_F(SaveDataTest, FailedWriteIsLoggedAndTheRecordStaysInMemory) {
    struct Case {
        const char* what;
        // Plain function pointers suffice because the lambdas capture nothing. Each pair must undo
        // its own damage, as the next case uses the same folder.
        void (*breakIt)(const std::string& folder, const std::string& path);
        void (*mendIt)(const std::string& folder, const std::string& path);
    };
    const Case cases[] = {
        {"folder gone",
         [](const std::string& folder, const std::string&) { fs::remove_all(folder); },
         [](const std::string& folder, const std::string&) { fs::create_directories(folder); }},
        {"a folder where the file goes",
         [](const std::string&, const std::string& path) {
             fs::remove(path);
             fs::create_directories(path + "/inside");
         },
         [](const std::string&, const std::string& path) { fs::remove_all(path); }},
    };
    for (const auto& test : cases) {
        SaveData::ForgetForTesting();
        fs::create_directories(folder());
        // Loads the record while the folder is still intact. Breaking it earlier would test a
        // failed read, which blocks saving, and not a failed write.
        SaveData::Data().levelIndex = 8;
        log.Clear();
        test.breakIt(folder(), savePath());

        // Unlike after a failed read, saving is not blocked from here on: each Save tries again,
        // which the second half of the loop depends on.
        EXPECT_FALSE(SaveData::Save()) << test.what;
        ASSERT_EQ(log.Errors().size(), 1u) << test.what;
        EXPECT_TRUE(AnyContains(log.Errors(), "cannot save the record to " + savePath()))
            << log.Errors()[0];
        EXPECT_EQ(SaveData::Data().levelIndex, 8) << test.what;
        EXPECT_FALSE(fs::exists(savePath() + ".tmp")) << test.what;

        // The game goes on: once the fault is gone the next save lands.
        test.mendIt(folder(), savePath());
        SaveData::Data().levelIndex = 9;
        EXPECT_TRUE(SaveData::Save()) << test.what;
        EXPECT_EQ(Stored().levelIndex, 9) << test.what;
    }
}

TEST_F(SaveDataTest, DeleteKeepsTheRecordInMemoryAndTheNextSaveWritesAgain) {
    SaveData::Data().levelIndex = 5;
    SaveData::Save();
    SaveData::Delete();
    EXPECT_FALSE(fs::exists(savePath()));
    // Delete removes only the file. The record in memory stays in use, and a later Save writes it
    // back with level 5.
    EXPECT_EQ(SaveData::Data().levelIndex, 5);
    EXPECT_FALSE(fs::exists(savePath()));  // reading does not write
    SaveData::Save();
    EXPECT_EQ(Stored().levelIndex, 5);
    SaveData::Delete();
    SaveData::Delete();  // nothing to delete is no error
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(SaveDataTest, SaveBeforeAnyAccessKeepsTheStoredProgress) {
    SaveDataPart progress;
    progress.levelIndex = 42;
    WriteBytes(savePath(), EncodeSaveData(progress));
    // No Data() call comes before this in the test, so Save has to load the file first. Writing a
    // fresh default record would wipe out level 42.
    SaveData::Save();
    EXPECT_EQ(Stored(), progress);
}

TEST_F(SaveDataTest, WithoutADataFolderTheGameGoesOnInMemory) {
    // A data folder that cannot be made: its parent is a file.
    WriteBytes(folder() + "/plain", {'x'});
    // No folder can be created below a plain file. The override takes effect with the
    // ForgetForTesting that follows, when path and record are worked out anew.
    engine::DataDirectory::SetOverride(folder() + "/plain/sub");
    SaveData::ForgetForTesting();

    // The empty path stands for having no place to save. Data() still works and keeps changes, and
    // only Save reports the failure.
    EXPECT_EQ(SaveData::Path(), "");
    EXPECT_EQ(SaveData::Data(), SaveDataPart{});
    SaveData::Data().levelIndex = 3;
    EXPECT_FALSE(SaveData::Save());
    EXPECT_EQ(SaveData::Data().levelIndex, 3);
    EXPECT_TRUE(AnyContains(log.Errors(), "cannot save the record"));
}

}  // namespace
