/*
 * Runs the player service as a child process for the lifetime of the fixture. The constructor
 * writes settings without a port, forks and executes the service, and reads its first output line
 * from a pipe to learn the port. It then rewrites the settings with the full address and loads
 * them back. A failed step leaves its reason in error_ and port_ at 0, so started() stays false.
 * stop() ends and reaps the child, and the destructor calls it too.
 */
#include "tests/support/player_service_fixture.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <set>

#include "tests/support/headless_env.h"

namespace stackvale::test {

namespace {

constexpr auto kStartLimit = std::chrono::seconds(10);
constexpr auto kStopLimit = std::chrono::seconds(5);

// The flush is part of the result: buffered text may fail only when it reaches the disk, and a
// stream that never opened fails here as well.
bool writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out.flush());
}

/// Reads the child's first line of output, waiting no longer than the limit.
std::string readFirstLine(int fd) {
    // One deadline covers the whole line, so output that trickles in cannot extend the wait.
    const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
    std::string line;
    while (line.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd p{fd, POLLIN, 0};
        // The remaining time is tested before poll, because a negative time-out would make poll
        // wait without end.
        if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) {
            break;
        }
        char chunk[256];
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n <= 0) {
            break;
        }
        line.append(chunk, static_cast<std::size_t>(n));
    }
    // Without a newline, find gives npos and substr returns whatever arrived, which the caller
    // quotes in its error.
    return line.substr(0, line.find('\n'));
}

std::set<std::string> freshSalts() {
    static const char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    // The array size counts the closing NUL: 62 characters make 63, and 63 - 2 = 61 is the last
    // index, as the distribution includes both ends.
    std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof kAlphabet) - 2);
    std::set<std::string> salts;
    // The set drops a repeated salt, so the loop goes by its size rather than by a number of
    // rounds.
    while (salts.size() < static_cast<std::size_t>(kSaltCount)) {
        std::string salt;
        for (int i = 0; i < kSaltLength; ++i) {
            salt += kAlphabet[pick(device)];
        }
        salts.insert(salt);
    }
    return salts;
}

// Values go in unescaped, so the paths must hold no quotes or backslashes. The set's sorted order
// keeps the salts alike in both writings of the file.
std::string settingsJson(const std::string& baseUrl, const std::string& caFile,
                         const std::set<std::string>& salts) {
    std::string json =
        "{\n  \"baseUrl\": \"" + baseUrl + "\",\n  \"caFile\": \"" + caFile + "\",\n  \"salts\": [";
    const char* separator = "\n    ";
    for (const std::string& salt : salts) {
        json += separator + ("\"" + salt + "\"");
        separator = ",\n    ";
    }
    return json + "\n  ]\n}\n";
}

}  // namespace

PlayerServiceFixture::PlayerServiceFixture(const std::vector<std::string>& extraArguments) {
    directory_ = makeTempDirectory("player-service");
    settingsPath_ = directory_ + "service_settings.json";
    const std::string caFile = directory_ + "service_cert.pem";
    // The port is known only once the service listens; the file is rewritten with it below.
    const std::set<std::string> salts = freshSalts();
    if (!writeFile(settingsPath_, settingsJson("https://127.0.0.1", caFile, salts))) {
        error_ = "cannot write " + settingsPath_;
        return;
    }
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        error_ = "no pipe";
        return;
    }
    const std::string database = directory_ + "players.db";
    std::vector<const char*> argv = {STACKVALE_PLAYER_SERVICE_BIN,
                                     "--settings",
                                     settingsPath_.c_str(),
                                     "--db",
                                     database.c_str(),
                                     "--port",
                                     "0",
                                     "--cert-out",
                                     caFile.c_str()};
    for (const std::string& argument : extraArguments) {
        argv.push_back(argument.c_str());
    }
    // execv finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);  // never outlive a crashed test
        dup2(pipeFds[1], STDOUT_FILENO);
        execv(argv[0], const_cast<char* const*>(argv.data()));
        // Reached only when execv failed. _exit skips the exit handlers and stream buffers copied
        // from the test process; the parent then reads an empty line.
        _exit(127);
    }
    // With the parent's copy of the write end closed, a child that dies early gives end-of-file
    // instead of a wait for the full limit.
    close(pipeFds[1]);
    // The read end stays open until stop(), since a service writing to a pipe without a reader
    // would get SIGPIPE.
    output_ = pipeFds[0];
    if (pid_ < 0) {
        error_ = "cannot start " + std::string(argv[0]);
        return;
    }
    const std::string line = readFirstLine(output_);
    const std::string expected = "listening on 127.0.0.1:";
    if (line.compare(0, expected.size(), expected) != 0) {
        error_ = "the player service did not come up (said \"" + line + "\")";
        stop();
        return;
    }
    const std::string baseUrl = "https://127.0.0.1:" + line.substr(expected.size());
    writeFile(settingsPath_, settingsJson(baseUrl, caFile, salts));
    settings_ = loadServiceSettings(settingsPath_);
    if (!settings_.valid) {
        error_ = settingsPath_ + ": " + settings_.error;
        stop();
        return;
    }
    // Set last, because started() tests only the port and must not be true before the settings are
    // loaded.
    port_ = std::stoi(line.substr(expected.size()));
}

PlayerServiceFixture::~PlayerServiceFixture() {
    stop();
}

bool PlayerServiceFixture::stop() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        const auto deadline = std::chrono::steady_clock::now() + kStopLimit;
        int status = 0;
        bool exited = true;
        // Zero means the child still runs. It is polled every 10 ms, and past the limit it is
        // killed and reaped by a blocking wait, which counts as not clean.
        while (waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid_, SIGKILL);
                waitpid(pid_, &status, 0);
                exited = false;
                break;
            }
            usleep(10'000);
        }
        stoppedCleanly_ = exited && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        // Forgetting the pid keeps a second stop() from signalling a process that has since been
        // given the same number; it returns the remembered result.
        pid_ = -1;
    }
    if (output_ >= 0) {
        close(output_);
        output_ = -1;
    }
    port_ = 0;
    return stoppedCleanly_;
}

}  // namespace stackvale::test
