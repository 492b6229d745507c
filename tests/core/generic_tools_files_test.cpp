// GenericTools' file helpers, each test in a temporary directory of its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/generic_tools.h"
#include "support/file_text.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

namespace glimmer {
namespace {
namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Members are built in declaration order, and dir_ is initialised from folder_.path(), so folder_
// must stay declared before it. Every helper takes a bare name and resolves it inside that folder
// through At.
class GenericToolsFilesTest : public ::testing::Test {
  protected:
    std::string At(const std::string& name) const { return (dir_ / name).string(); }
    void Put(const std::string& name, const std::string& bytes) const {
        // Binary mode keeps the bytes exactly as given. The stream is a temporary that closes at
        // the end of the statement, so the file is complete before GenericTools looks at it.
        std::ofstream(At(name), std::ios::binary) << bytes;
    }
    std::string Bytes(const std::string& name) const { return testing_support::ReadText(At(name)); }

    testing_support::TempFolder folder_{"glimmer-files"};
    const fs::path& dir_ = folder_.path();
    testing_support::LogCapture log_;
};

TEST_F(GenericToolsFilesTest, SaveThenReadRoundTripsUtf8WithoutAByteOrderMark) {
    const std::string text = "微光\n第二行";
    // The first text has 23 bytes and the second 16, so a write that did not truncate would leave
    // 7 old bytes at the end.
    GenericTools::SaveFile(At("a.txt"), "old text that is longer");
    GenericTools::SaveFile(At("a.txt"), text);
    EXPECT_EQ(Bytes("a.txt"), text);  // replaced, no mark in front

    std::optional<std::string> read = GenericTools::ReadFile(At("a.txt"));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, text);
    // The second write's line repeats the first, so it goes out as a count.
    EXPECT_EQ(log_.Infos(), (Lines{"write success " + At("a.txt"),
                                   "write success " + At("a.txt") + " (repeated 1 time)",
                                   "read success " + At("a.txt")}));
}

TEST_F(GenericToolsFilesTest, ReadDropsAByteOrderMarkAndKeepsAnEmptyFileApartFromAMissingOne) {
    // The literal can run on into "text" because t is not a hex digit. A word starting with a to f
    // would be swallowed by the \xBF escape.
    Put("marked.txt", "\xEF\xBB\xBFtext");
    Put("empty.txt", "");
    EXPECT_EQ(GenericTools::ReadFile(At("marked.txt")), "text");
    // An optional without a value never equals a string, so this passes only if the empty file
    // really was read.
    EXPECT_EQ(GenericTools::ReadFile(At("empty.txt")), "");

    EXPECT_EQ(GenericTools::ReadFile(At("missing.txt")), std::nullopt);
    EXPECT_EQ(GenericTools::ReadFile(dir_.string()), std::nullopt);  // a directory is no file
    EXPECT_EQ(log_.Errors(), (Lines{"read file no path:" + At("missing.txt"),
                                    "read file no path:" + dir_.string()}));
}

TEST_F(GenericToolsFilesTest, AFailedWriteThrowsAndReportsNoSuccess) {
    // EXPECT_THROW also accepts types derived from the one named, so any subclass of
    // std::runtime_error satisfies it.
    EXPECT_THROW(GenericTools::SaveFile(At("no/such/dir/a.txt"), "x"), std::runtime_error);
    EXPECT_TRUE(log_.Infos().empty());
}

TEST_F(GenericToolsFilesTest, GetFilesNameMatchesTheExtensionPattern) {
    // Each name guards one mistake: c.txt.bak and notes.txte a pattern not anchored at the end,
    // e.TXT a match that ignores case, and *x.txt and ?.png wildcard characters that are part of a
    // file's own name.
    for (const char* name :
         {"b.txt", "a.txt", "c.txt.bak", "d.png", "e.TXT", "notes.txte", "*x.txt", "?.png"}) {
        Put(name, "");
    }
    // This directory's name fits "txt", "t?t" and "*", yet it appears in none of the expected
    // lists: only files count.
    fs::create_directory(dir_ / "folder.txt");
    struct Case {
        const char* filetype;
        Lines names;
    };
    // The vectors are compared in order, so the names must come back sorted by byte value: '*'
    // (0x2A), then '?' (0x3F), then the letters.
    const Case cases[] = {
        {"txt", {"*x.txt", "a.txt", "b.txt"}},
        {"png", {"?.png", "d.png"}},
        {"t?t", {"*x.txt", "a.txt", "b.txt"}},
        {"*", {"*x.txt", "?.png", "a.txt", "b.txt", "c.txt.bak", "d.png", "e.TXT", "notes.txte"}},
        {"jpg", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GenericTools::GetFilesName(dir_.string(), c.filetype), c.names) << c.filetype;
    }
}

TEST_F(GenericToolsFilesTest, TraverseTxtFilesRewritesEveryTextFile) {
    Put("one.txt", "rain");
    Put("two.txt", "night");
    Put("keep.md", "rain");
    // With an empty callback no file is even read, or a "read success" line would be in the log.
    GenericTools::TraverseTxtFiles(dir_.string(), nullptr);
    EXPECT_TRUE(log_.lines().empty());

    GenericTools::TraverseTxtFiles(dir_.string(),
                                   [](const std::string& s) { return "[" + s + "]"; });
    EXPECT_EQ(Bytes("one.txt"), "[rain]");
    EXPECT_EQ(Bytes("two.txt"), "[night]");
    EXPECT_EQ(Bytes("keep.md"), "rain");
    // Each file is read and written before the next is opened, in name order, and keep.md is not
    // touched at all.
    EXPECT_EQ(log_.Infos(),
              (Lines{"read success " + At("one.txt"), "write success " + At("one.txt"),
                     "read success " + At("two.txt"), "write success " + At("two.txt")}));
}

TEST_F(GenericToolsFilesTest, RenameMovesAnExistingFileAndNeverOverwrites) {
    Put("from.txt", "moved");
    GenericTools::RenameFile(At("from.txt"), At("to.txt"));
    EXPECT_FALSE(fs::exists(At("from.txt")));
    EXPECT_EQ(Bytes("to.txt"), "moved");

    GenericTools::RenameFile(At("absent.txt"), At("other.txt"));  // nothing to move
    EXPECT_FALSE(fs::exists(At("other.txt")));

    Put("second.txt", "second");
    // to.txt exists since the first rename. The refusal must leave both files as they were, which
    // the next two checks confirm.
    EXPECT_THROW(GenericTools::RenameFile(At("second.txt"), At("to.txt")), fs::filesystem_error);
    EXPECT_EQ(Bytes("to.txt"), "moved");
    EXPECT_EQ(Bytes("second.txt"), "second");
}

TEST_F(GenericToolsFilesTest, DeleteRemovesTheFileAndLogsIt) {
    Put("gone.txt", "x");
    GenericTools::DeleteFile(At("gone.txt"));
    EXPECT_FALSE(fs::exists(At("gone.txt")));
    EXPECT_EQ(log_.Infos(), (Lines{"delete " + At("gone.txt")}));

    // Without this the line of the first delete would still be there and the check below would
    // fail.
    log_.Clear();
    GenericTools::DeleteFile(At("gone.txt"));  // already gone: nothing done, nothing claimed
    EXPECT_TRUE(log_.lines().empty());

    fs::create_directory(dir_ / "sub");
    // The directory is empty on purpose: std::filesystem::remove alone would delete it, so the
    // refusal has to come from DeleteFile itself.
    EXPECT_THROW(GenericTools::DeleteFile(At("sub")), fs::filesystem_error);
    EXPECT_TRUE(fs::is_directory(dir_ / "sub"));
}

}  // namespace
}  // namespace glimmer
