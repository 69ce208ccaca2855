// Where files are: the read-only asset root (pictures, fonts, sounds) and the writable directory
// (store file, database). Relative asset paths such as "hub/cup.png" resolve against the root.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace engine {

/// How a whole-file read ended.
enum class FileRead {
    Read,      ///< the whole file is in `contents`
    Missing,   ///< nothing exists at the path
    Failed,    ///< something is there but could not be read (see `error`)
    TooLarge,  ///< a regular file longer than the caller's limit; none of it was read
};

/// Reads the regular file at `path` whole. Never blocks on a pipe or device and never throws;
/// a folder or other non-file in its place Failed. A file longer than `maxBytes` is refused
/// before it is read.
FileRead readWholeFile(const std::string& path, std::string& contents, std::string& error,
                       std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

class FileUtils {
  public:
    static FileUtils* getInstance();

    void setAssetRoot(const std::string& directory);
    const std::string& getAssetRoot() const { return assetRoot_; }
    /// Asset path to a full path; absolute paths are returned as given.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;

    /// The writable directory, created if missing; always ends with a separator.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& directory);
    /// Marks the writable directory as one nothing can be written in (a read-only folder or
    /// mount): the store and the database then only read what is there, and saving is off.
    void setWritablePathReadOnly(bool readOnly) { writablePathReadOnly_ = readOnly; }
    bool isWritablePathReadOnly() const { return writablePathReadOnly_; }

    /// Whole file contents; empty when the file cannot be read.
    std::vector<uint8_t> getDataFromFile(const std::string& filename) const;
    std::string getStringFromFile(const std::string& filename) const;

  private:
    std::string assetRoot_;
    std::string writablePath_;
    bool writablePathReadOnly_ = false;
};

}  // namespace engine
