#include "engine/storage/file_utils.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {
namespace fs = std::filesystem;

FileUtils* FileUtils::getInstance() {
    static FileUtils utils;
    return &utils;
}

void FileUtils::setAssetRoot(const std::string& directory) {
    assetRoot_ = directory;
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
    return fs::is_regular_file(fullPathForFilename(filename), ec);
}

std::string FileUtils::getWritablePath() const {
    std::string path = writablePath_;
    if (path.empty()) {
        const char* data = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        path = data != nullptr && *data != '\0' ? std::string(data) + "/stackvale"
               : home != nullptr                ? std::string(home) + "/.local/share/stackvale"
                                                : std::string("stackvale-data");
    }
    std::error_code ec;
    fs::create_directories(path, ec);
    path = fs::absolute(path, ec).string();
    if (path.back() != '/') {
        path += '/';
    }
    return path;
}

void FileUtils::setWritablePath(const std::string& directory) {
    writablePath_ = directory;
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& filename) const {
    std::ifstream in(fullPathForFilename(filename), std::ios::binary);
    if (!in) {
        return {};
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    const std::vector<uint8_t> data = getDataFromFile(filename);
    return {data.begin(), data.end()};
}

}  // namespace engine
