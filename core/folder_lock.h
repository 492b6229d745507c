// FolderLock: an advisory lock on a folder, held while the object lives, so that two copies of
// the game on one data folder know of each other instead of saving over each other.
#pragma once

#include <string>

namespace glimmer {

class FolderLock {
  public:
    // Held: this object has the lock. InUse: another holder has it (another process, or another
    // FolderLock in this one). Failed: there is no lock to be had here (error says why).
    enum class State { Held, InUse, Failed };

    // Tries once, without waiting.
    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State state() const { return state_; }
    const std::string& error() const { return error_; }

  private:
    int fd_ = -1;
    State state_ = State::Failed;
    std::string error_;
};

}  // namespace glimmer
