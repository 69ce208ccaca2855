// The key-value settings store: bool, int and double by key, with defaults for missing keys.
// Everything lives in one file in the writable directory; every write rewrites it atomically
// (new file, then rename), so a crash never loses the previous state. A damaged file keeps every
// line that is whole: it is set aside under a name of its own next to the store and what could
// be read is written back at once. A file that cannot be read, a damaged one that cannot be set
// aside, and every file of a read-only writable directory are left alone: the game plays on what
// could be read and its writes wait in memory until a later write can use the file. Lasting
// problems are reported once on stderr. Nothing the file system does crashes the game.
//
// Values that belong together are written in one batch, so that a crash keeps all or none:
//   { engine::KeyValueBatch batch; store->setIntegerForKey(a, 1); store->setIntegerForKey(b, 2); }
#pragma once

#include <mutex>
#include <string>

namespace engine {

class KeyValueStore {
  public:
    static KeyValueStore* getInstance();

    /// A stored value other than 0 or 1 reads as the default.
    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0);
    /// Each setter writes the whole store to disk before it returns (while the file cannot be
    /// read, it keeps the value in memory instead); an empty key is refused. Inside a batch the
    /// value is only staged: getters see it at once, the disk at the batch's end. A value equal
    /// to the one stored writes nothing.
    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setDoubleForKey(const std::string& key, double value);
    /// Writes are immediate; flush only confirms that the file is current.
    void flush();

    /// Path of the store file inside the writable directory.
    std::string getFilePath() const;
    /// Reads the file again (after the writable directory changed); of what is in memory only the
    /// writes still waiting for an unreadable file are kept.
    void reload();
};

/// Stages every write made while it lives (on any thread, which waits for the batch) and writes
/// them all in one replace of the file when it ends. Batches nest: the outermost one writes.
class KeyValueBatch {
  public:
    KeyValueBatch();
    ~KeyValueBatch();
    KeyValueBatch(const KeyValueBatch&) = delete;
    KeyValueBatch& operator=(const KeyValueBatch&) = delete;

  private:
    std::unique_lock<std::recursive_mutex> lock_;
};

}  // namespace engine
