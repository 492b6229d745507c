// Whole-file reads sort what they meet: read, missing, too big to be read, or not readable.
#include "core/atomic_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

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
    struct Case {
        const char* what;
        std::string path;
        glimmer::OpenForReading open;
        FileBytes::Status status;
        std::size_t bytes;
        std::string error;  // a part of it
    };
    // The limit is inclusive: 16 bytes are read in full, while 17 give TooBig with no bytes at
    // all, and the error names the real size.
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
    };
    for (const Case& c : cases) {
        FileBytes read = ReadFileBytes(c.path, kMax, c.open);
        EXPECT_EQ(read.status, c.status) << c.what;
        EXPECT_EQ(read.bytes.size(), c.bytes) << c.what;
        // An empty expected text is found at position 0 of every string, so for those cases this
        // check passes with any message. The branch below then demands that the error really is
        // empty.
        EXPECT_NE(read.error.find(c.error), std::string::npos) << c.what << ": " << read.error;
        if (c.error.empty()) {
            EXPECT_EQ(read.error, "") << c.what;
        }
    }
}

}  // namespace
