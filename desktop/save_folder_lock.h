// Keeps a second copy of a desktop program off a save folder that a running copy uses: both
// would write the same settings and city, each overwriting the other's progress. The lock is a
// flock on a file in the folder, which the kernel drops when its process ends, however it ends.
#pragma once

#include <string>

class SaveFolderLock {
  public:
    enum class State {
        Held,             ///< this process holds the lock until the object goes away
        HeldByAnother,    ///< a running program uses the folder
        CannotBeChecked,  ///< the lock file could not be made or locked (see `reason`)
    };

    /// Tries once, without waiting, to take the lock of `directory`.
    explicit SaveFolderLock(const std::string& directory);
    ~SaveFolderLock();
    SaveFolderLock(const SaveFolderLock&) = delete;
    SaveFolderLock& operator=(const SaveFolderLock&) = delete;

    State state() const { return state_; }
    /// Why the lock could not be checked; empty otherwise.
    const std::string& reason() const { return reason_; }

  private:
    int fd_ = -1;
    State state_ = State::CannotBeChecked;
    std::string reason_;
};
