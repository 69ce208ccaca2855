/*
 * Resolves asset names against a root folder, picks and creates the folder for saved data, and
 * reads whole files. The string and byte getters share one bounded reader, which tells missing,
 * oversized and failed files apart; the getters drop that distinction and return empty data. Both
 * folders are settings kept in the singleton, so a change applies from the next call.
 */
#include "engine/storage/file_utils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace engine {
namespace fs = std::filesystem;

// Only Failed sets error, and contents holds data only on Read: each other exit leaves it empty.
FileRead readWholeFile(const std::string& path, std::string& contents, std::string& error,
                       std::size_t maxBytes) {
    contents.clear();
    // Non-blocking, so that a pipe put in the file's place fails below instead of waiting.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) {
            return FileRead::Missing;
        }
        error = std::strerror(errno);
        return FileRead::Failed;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file";
        ::close(fd);
        return FileRead::Failed;
    }
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        ::close(fd);
        return FileRead::TooLarge;
    }
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            // The subtraction cannot wrap, as contents never exceeds maxBytes. With a limit of
            // 20000 and 16384 bytes held, 3616 more fit and a longer read is refused.
            if (static_cast<std::size_t>(n) > maxBytes - contents.size()) {
                contents.clear();  // it grew past the limit while being read
                ::close(fd);
                return FileRead::TooLarge;
            }
            contents.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            error = std::strerror(errno);
            contents.clear();
            ::close(fd);
            return FileRead::Failed;
        }
    }
    ::close(fd);
    return FileRead::Read;
}

FileUtils* FileUtils::getInstance() {
    static FileUtils utils;
    return &utils;
}

void FileUtils::setAssetRoot(const std::string& directory) {
    assetRoot_ = directory;
    // The trailing slash lets fullPathForFilename join by plain concatenation; an empty root stays
    // empty, so names remain relative to the working directory.
    if (!assetRoot_.empty() && assetRoot_.back() != '/') {
        assetRoot_ += '/';
    }
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty() || filename.front() == '/') {
        return filename;
    }
    return assetRoot_ + filename;
}

bool FileUtils::isFileExist(const std::string& filename) const {
    std::error_code ec;
    // The error code overload turns a failed lookup into false instead of an exception; a folder
    // also gives false.
    return fs::is_regular_file(fullPathForFilename(filename), ec);
}

std::string FileUtils::getWritablePath() const {
    std::string path = writablePath_;
    if (path.empty()) {
        const char* data = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        // An unset or empty XDG_DATA_HOME falls through to HOME, and with HOME unset to a folder
        // relative to the working directory.
        path = data != nullptr && *data != '\0' ? std::string(data) + "/stackvale"
               : home != nullptr                ? std::string(home) + "/.local/share/stackvale"
                                                : std::string("stackvale-data");
    }
    std::error_code ec;
    fs::create_directories(path, ec);
    // This call overwrites ec, so a folder that could not be created still yields a path.
    const fs::path absolute = fs::absolute(path, ec);
    if (!ec) {
        path = absolute.string();
    }
    if (path.back() != '/') {
        path += '/';
    }
    return path;
}

void FileUtils::setWritablePath(const std::string& directory) {
    writablePath_ = directory;
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& filename) const {
    const std::string text = getStringFromFile(filename);
    return {text.begin(), text.end()};
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::string contents;
    std::string error;
    readWholeFile(fullPathForFilename(filename), contents, error);
    return contents;
}

}  // namespace engine
