// The data folder's lock: one holder at a time, in this process or another, and free again
// when the holder lets go or ends.
#include "core/folder_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>

#include "support/temp_save_folder.h"

namespace {

using glimmer::FolderLock;

TEST(FolderLock, OneHolderAtATimeInThisProcess) {
    testing_support::TempSaveFolder folder;  // only for a temporary folder
    auto first = std::make_unique<FolderLock>(folder.path());
    EXPECT_EQ(first->state(), FolderLock::State::Held) << first->error();
    FolderLock second(folder.path());
    EXPECT_EQ(second.state(), FolderLock::State::InUse);
    EXPECT_NE(second.error().find(folder.path()), std::string::npos) << second.error();
    first.reset();
    FolderLock third(folder.path());
    EXPECT_EQ(third.state(), FolderLock::State::Held) << third.error();
}

// Another process holds the folder until it ends; the pipes only say when each step is done.
TEST(FolderLock, AnotherProcessHoldsItUntilItEnds) {
    testing_support::TempSaveFolder folder;
    int locked[2], release[2];
    ASSERT_EQ(::pipe(locked), 0);
    ASSERT_EQ(::pipe(release), 0);
    pid_t holder = ::fork();
    ASSERT_NE(holder, -1);
    if (holder == 0) {
        ::close(release[1]);  // so that the parent's close is the end of the pipe
        FolderLock lock(folder.path());
        char state = lock.state() == FolderLock::State::Held ? 'H' : 'x';
        (void)!::write(locked[1], &state, 1);
        (void)!::read(release[0], &state, 1);
        ::_exit(0);
    }
    char state = 0;
    ASSERT_EQ(::read(locked[0], &state, 1), 1);
    EXPECT_EQ(state, 'H');
    EXPECT_EQ(FolderLock(folder.path()).state(), FolderLock::State::InUse);

    ::close(release[1]);  // the holder reads the end and exits
    int status = 0;
    ASSERT_EQ(::waitpid(holder, &status, 0), holder);
    EXPECT_EQ(FolderLock(folder.path()).state(), FolderLock::State::Held);
    for (int fd : {locked[0], locked[1], release[0]}) ::close(fd);
}

TEST(FolderLock, NoFolderNoLock) {
    testing_support::TempSaveFolder folder;
    FolderLock lock(folder.path() + "/missing");
    EXPECT_EQ(lock.state(), FolderLock::State::Failed);
    EXPECT_NE(lock.error().find("cannot open " + folder.path() + "/missing"), std::string::npos)
        << lock.error();
}

}  // namespace
