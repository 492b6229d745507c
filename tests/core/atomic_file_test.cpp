// Whole-file reads sort what they meet: read, missing, too big to be read, or not readable;
// whole-file writes by several writers at once each land whole.
#include "core/atomic_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "support/temp_save_folder.h"

namespace {

namespace fs = std::filesystem;
using glimmer::FileBytes;
using glimmer::ReadFileBytes;

// Fails in the way a POSIX open does, by returning -1 and setting errno. It ignores the path, so
// the refusal does not depend on permission bits, which do not stop a root user.
int DeniedOpen(const char*) {
    errno = EACCES;
    return -1;
}

class ReadFileBytesTest : public ::testing::Test {
  protected:
    std::string Write(const std::string& name, std::size_t size) {
        const std::string path = folder_.path() + "/" + name;
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file, so all its bytes are on disk before the path is returned.
        std::ofstream(path, std::ios::binary) << std::string(size, 'x');
        return path;
    }
    std::string Path(const std::string& name) const { return folder_.path() + "/" + name; }

  private:
    testing_support::TempSaveFolder folder_;  // only for a temporary folder
};

TEST_F(ReadFileBytesTest, EachKindOfFileGetsItsOwnStatus) {
    constexpr std::size_t kMax = 16;
    fs::create_directories(Path("folder"));
    ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);  // no writer: opening it would wait
    fs::create_symlink("/dev/null", Path("device"));
    fs::create_symlink(Write("target", 3), Path("link"));
    struct Case {
        const char* what;
        std::string path;
        glimmer::OpenForReading open;
        FileBytes::Status status;
        std::size_t bytes;
        std::string error;  // a part of it
    };
    const Case cases[] = {
        {"empty", Write("empty", 0), glimmer::OpenReadOnly, FileBytes::Status::Read, 0, ""},
        {"as big as allowed", Write("full", kMax), glimmer::OpenReadOnly, FileBytes::Status::Read,
         kMax, ""},
        {"one byte more", Write("over", kMax + 1), glimmer::OpenReadOnly, FileBytes::Status::TooBig,
         0, "17 bytes"},
        {"missing", Path("none"), glimmer::OpenReadOnly, FileBytes::Status::Missing, 0, ""},
        {"a folder", Path("folder"), glimmer::OpenReadOnly, FileBytes::Status::Failed, 0,
         "is not a regular file"},
        {"no access", Write("denied", 4), DeniedOpen, FileBytes::Status::Failed, 0,
         std::strerror(EACCES)},
        {"a FIFO", Path("fifo"), glimmer::OpenReadOnly, FileBytes::Status::Failed, 0,
         "is not a regular file"},
        {"a device", Path("device"), glimmer::OpenReadOnly, FileBytes::Status::Failed, 0,
         "is not a regular file"},
        {"a link to a file", Path("link"), glimmer::OpenReadOnly, FileBytes::Status::Read, 3, ""},
        // Says it is empty and holds more: caught while it is read, and none of it kept.
        {"growing while read", "/proc/self/status", glimmer::OpenReadOnly,
         FileBytes::Status::TooBig, 0, "grew past 16 bytes"},
        {"a dangling link",
         [&] {
             fs::create_symlink(Path("gone"), Path("dangling"));
             return Path("dangling");
         }(),
         glimmer::OpenReadOnly, FileBytes::Status::Missing, 0, ""},
    };
    for (const Case& c : cases) {
        FileBytes read = ReadFileBytes(c.path, kMax, c.open);
        EXPECT_EQ(read.status, c.status) << c.what;
        EXPECT_EQ(read.bytes.size(), c.bytes) << c.what;
        EXPECT_NE(read.error.find(c.error), std::string::npos) << c.what << ": " << read.error;
        if (c.error.empty()) {
            EXPECT_EQ(read.error, "") << c.what;
        }
    }
}

std::vector<char> Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> Names(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

class WriteFileAtomicallyTest : public ::testing::Test {
  protected:
    std::string Path(const std::string& name) const { return folder_.path() + "/" + name; }
    const std::string& folder() const { return folder_.path(); }

  private:
    testing_support::TempSaveFolder folder_;
};

// Two copies of the game saving into one folder at the same moments: each save must land
// whole. With one shared temporary name the writers removed and renamed each other's files.
TEST_F(WriteFileAtomicallyTest, TwoWritersAtOnceEachSaveLandsWhole) {
    const std::string path = Path("sd.save");
    constexpr int kSaves = 400;
    const std::vector<std::uint8_t> records[2] = {std::vector<std::uint8_t>(300, 'a'),
                                                  std::vector<std::uint8_t>(500, 'b')};
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        writers[w] = ::fork();
        ASSERT_NE(writers[w], -1);
        if (writers[w] == 0) {
            int failed = 0;
            for (int i = 0; i < kSaves; ++i) {
                if (!glimmer::WriteFileAtomically(path, records[w]).empty()) ++failed;
            }
            ::_exit(failed > 0 ? 1 : 0);
        }
    }
    for (pid_t writer : writers) {
        int status = 0;
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed";
    }
    const std::vector<char> found = Contents(path);
    EXPECT_TRUE(found == std::vector<char>(300, 'a') || found == std::vector<char>(500, 'b'));
    EXPECT_EQ(Names(folder()), std::set<std::string>{"sd.save"});  // no temporary left
}

// What is there under a temporary's name may be another writer's file in the middle of its
// save: a write neither removes nor reuses it.
TEST_F(WriteFileAtomicallyTest, AWriteLeavesOtherFilesByTemporaryNamesAlone) {
    const std::string path = Path("sd.save");
    const std::string others[] = {path + ".tmp",
                                  path + "." + std::to_string(::getpid()) + ".0.tmp"};
    for (const std::string& other : others) std::ofstream(other) << "theirs";
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(glimmer::WriteFileAtomically(path, std::vector<std::uint8_t>{'o', 'k'}), "");
    }
    EXPECT_EQ(Contents(path), (std::vector<char>{'o', 'k'}));
    for (const std::string& other : others) {
        EXPECT_EQ(Contents(other), (std::vector<char>{'t', 'h', 'e', 'i', 'r', 's'})) << other;
    }
    EXPECT_EQ(Names(folder()).size(), 3u);
}

// A disk that fills in the middle of a save: here the process may write no more than 10 bytes
// to a file, so the first write is cut short and the next fails.
TEST_F(WriteFileAtomicallyTest, AWriteCutShortFailsAndLeavesTheOldFile) {
    const std::string path = Path("sd.save");
    std::ofstream(path) << "old";
    pid_t writer = ::fork();
    ASSERT_NE(writer, -1);
    if (writer == 0) {
        ::signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead of ending the process
        const rlimit limit{10, 10};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const std::string error =
            glimmer::WriteFileAtomically(path, std::vector<std::uint8_t>(100, 'n'));
        ::_exit(error.find("cannot write " + path + ".") == 0 &&
                        error.find(std::strerror(EFBIG)) != std::string::npos
                    ? 0
                    : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "not told why it failed";
    EXPECT_EQ(Contents(path), (std::vector<char>{'o', 'l', 'd'}));
    EXPECT_EQ(Names(folder()), std::set<std::string>{"sd.save"});
}

TEST_F(WriteFileAtomicallyTest, AFailedWriteLeavesNoTemporary) {
    fs::create_directories(Path("sd.save/inside"));  // nothing can be renamed over a folder
    EXPECT_NE(glimmer::WriteFileAtomically(Path("sd.save"), std::vector<std::uint8_t>{1})
                  .find("cannot rename"),
              std::string::npos);
    EXPECT_EQ(Names(folder()), std::set<std::string>{"sd.save"});
}

TEST(TemporaryNames, OnlyTheWritersOwnPatternIsATemporary) {
    const std::string path = "/data/sd.save";
    struct Case {
        const char* name;
        bool temporary;
    };
    const Case cases[] = {
        {"sd.save.tmp", true},     {"sd.save.123.0.tmp", true}, {"sd.save.7.45.tmp", true},
        {"sd.save", false},        {"sd.save.bad", false},      {"sd.save.bad.1", false},
        {"sd.save.12.tmp", false}, {"sd.save.x.1.tmp", false},  {"sd.save.1.x.tmp", false},
        {"sd.save..1.tmp", false}, {"sd.save.1..tmp", false},   {"sd.save.1.2.tmp.old", false},
        {"other.1.2.tmp", false},  {"xsd.save.1.2.tmp", false}, {"sd.save.1.2.3.tmp", false},
        {"sd.savetmp", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(glimmer::IsTemporaryOf(path, c.name), c.temporary) << c.name;
    }
}

TEST_F(WriteFileAtomicallyTest, LeftoversOfKilledWritersAreRemovedAndNothingElse) {
    const std::string path = Path("sd.save");
    const std::string leftovers[] = {"sd.save.tmp", "sd.save.41.0.tmp", "sd.save.99999.12.tmp"};
    const std::string kept[] = {"sd.save", "sd.save.bad", "notes.tmp", "sd.save.41.tmp"};
    for (const std::string& name : leftovers) std::ofstream(Path(name)) << "x";
    for (const std::string& name : kept) std::ofstream(Path(name)) << "x";
    fs::create_directories(Path("sd.save.5.5.tmp"));  // a folder is nobody's temporary

    EXPECT_EQ(glimmer::RemoveLeftoverTemporaries(path), 3);
    std::set<std::string> expected(std::begin(kept), std::end(kept));
    expected.insert("sd.save.5.5.tmp");
    EXPECT_EQ(Names(folder()), expected);
}

}  // namespace
