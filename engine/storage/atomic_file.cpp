/*
 * Replaces a file through a uniquely named sibling, and deletes siblings that an interrupted
 * replacement left behind. Writing and cleanup share one suffix and random length, so the cleanup
 * can recognise the names the writer makes. Up to the rename, a failed step ends the replacement;
 * past it the new contents are in place whatever is returned.
 */
#include "engine/storage/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/storage/persistent_storage.h"

namespace engine {
namespace {

constexpr const char* kTemporarySuffix = ".tmp-";
constexpr std::size_t kTemporaryRandomLength = 6;  // the XXXXXX of mkostemp

// A single write may take only part of the data, so the loop resumes at the first unwritten byte;
// empty contents succeed without a write.
bool writeAll(int fd, const std::string& contents) {
    std::size_t written = 0;
    while (written < contents.size()) {
        const ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
        if (n <= 0) {
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

bool syncFolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    // The slash is kept, so that "/a" gives "/" and not an empty name; a bare file name gives the
    // current folder.
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    return ::close(fd) == 0 && synced;
}

}  // namespace

bool writeFileAtomically(const std::string& path, const std::string& contents) {
    const std::string pattern = path + kTemporarySuffix + std::string(kTemporaryRandomLength, 'X');
    // mkostemp fills in the X's in place, so it needs a writable, null-terminated buffer.
    std::vector<char> temp(pattern.begin(), pattern.end());
    temp.push_back('\0');
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool written = writeAll(fd, contents) && ::fsync(fd) == 0;
    // The close comes first so that the descriptor is released even when writing failed; the
    // rename is reached only after both succeeded.
    if (::close(fd) != 0 || !written || std::rename(temp.data(), path.c_str()) != 0) {
        ::unlink(temp.data());
        return false;
    }
    const bool synced = syncFolderOf(path);
    persistDurableWrites();
    return synced;
}

int removeLeftoverTemporaryFiles(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path file(path);
    const std::string prefix = file.filename().string() + kTemporarySuffix;
    auto isLeftover = [&prefix](const std::string& name) {
        // For "a.txt" a name must be "a.txt.tmp-" plus six letters or digits: 10 + 6 = 16
        // characters.
        if (name.size() != prefix.size() + kTemporaryRandomLength || name.rfind(prefix, 0) != 0) {
            return false;
        }
        for (std::size_t i = prefix.size(); i < name.size(); ++i) {
            if (!std::isalnum(static_cast<unsigned char>(name[i]))) {
                return false;
            }
        }
        return true;
    };
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(file.parent_path(), ec), end; !ec && it != end;
         it.increment(ec)) {
        std::error_code typeError;
        if (isLeftover(it->path().filename().string()) && it->is_regular_file(typeError) &&
            ::unlink(it->path().c_str()) == 0) {
            ++removed;
        }
    }
    return removed;
}

}  // namespace engine
