/*
 * Defines fsync and rename itself, so calls bound to these symbols are noted here and then handed
 * on to the real function. Notes collect in one shared list, guarded by a mutex, and only between
 * a start and a stop.
 */
#include "tests/engine/storage/file_call_recorder.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <mutex>

namespace stackvale::test {
namespace {

std::mutex recordMutex;
bool recording = false;
std::vector<std::string> record;

void add(const std::string& call) {
    std::lock_guard<std::mutex> lock(recordMutex);
    if (recording) {
        record.push_back(call);
    }
}

template <typename Function>
Function next(const char* name) {
    // RTLD_NEXT searches past the object holding this code, so the wrapper gets the real function;
    // finding itself instead, it would recurse without end.
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

void startRecordingFileCalls() {
    std::lock_guard<std::mutex> lock(recordMutex);
    record.clear();
    recording = true;
}

std::vector<std::string> stopRecordingFileCalls() {
    std::lock_guard<std::mutex> lock(recordMutex);
    recording = false;
    return record;
}

}  // namespace stackvale::test

extern "C" int fsync(int fd) {
    static const auto real = stackvale::test::next<int (*)(int)>("fsync");
    struct stat info {};
    std::error_code ec;
    const std::string path =
        std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), ec).string();
    if (::fstat(fd, &info) == 0) {
        stackvale::test::add((S_ISDIR(info.st_mode) ? "fsync folder " : "fsync file ") + path);
    }
    return real(fd);
}

extern "C" int rename(const char* from, const char* to) noexcept {
    static const auto real = stackvale::test::next<int (*)(const char*, const char*)>("rename");
    // Noted before the real call, so a rename that fails is recorded too.
    stackvale::test::add(std::string("rename ") + to);
    return real(from, to);
}
