/*
 * Opens or creates the lock file and tries flock on it; the descriptor stays open only while the
 * lock is held, until the destructor closes it.
 */
#include "desktop/save_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

SaveFolderLock::SaveFolderLock(const std::string& directory) {
    const std::string path =
        directory + (!directory.empty() && directory.back() == '/' ? "" : "/") + "stackvale.lock";
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        reason_ = std::strerror(errno);
        return;
    }
    int locked = 0;
    // Only an interrupted call is repeated; LOCK_NB makes a lock held elsewhere fail with
    // EWOULDBLOCK.
    do {
        locked = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked == 0) {
        state_ = State::Held;
        return;
    }
    if (errno == EWOULDBLOCK) {
        state_ = State::HeldByAnother;
    } else {
        // Read before close, which may change errno.
        reason_ = std::strerror(errno);
    }
    ::close(fd_);
    fd_ = -1;
}

SaveFolderLock::~SaveFolderLock() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}
