// The local player service for tests: a subprocess on an ephemeral loopback port with fresh
// random salts, a fresh database and a self-made certificate. Typical use:
//   static PlayerServiceFixture* service;  // in SetUpTestSuite: service = new
//   PlayerServiceFixture; ASSERT_TRUE(service->started());
//   HttpClient::getInstance()->setCaFile(service->caFile());  // or read service->settingsPath()
// stop(), or the destructor, ends the service with SIGTERM (SIGKILL if it lingers).
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "service/service_settings.h"

namespace stackvale::test {

class PlayerServiceFixture {
  public:
    /// Writes the settings, starts the service and waits (a few seconds at most) until it listens;
    /// `extraArguments` go to the service after the usual ones (e.g. {"--seed-players", "40"}).
    explicit PlayerServiceFixture(const std::vector<std::string>& extraArguments = {});
    ~PlayerServiceFixture();
    PlayerServiceFixture(const PlayerServiceFixture&) = delete;
    PlayerServiceFixture& operator=(const PlayerServiceFixture&) = delete;

    /// True once the service listens; otherwise error() says why.
    bool started() const { return port_ > 0; }
    const std::string& error() const { return error_; }
    /// "https://127.0.0.1:PORT", no trailing slash.
    const std::string& baseUrl() const { return settings_.baseUrl; }
    /// The deployment settings file (base address, salts, CA file) the game reads.
    const std::string& settingsPath() const { return settingsPath_; }
    /// The service's certificate, to trust as an extra CA file.
    const std::string& caFile() const { return settings_.caFile; }
    /// The same settings as read back from settingsPath(), salts included.
    const ServiceSettings& settings() const { return settings_; }
    /// The service's process id while it runs, to look at its resources.
    pid_t pid() const { return pid_; }

    /// Stops the service; true when it exited cleanly (status 0) in time. Safe to repeat.
    bool stop();

  private:
    std::string directory_;
    std::string settingsPath_;
    ServiceSettings settings_;
    std::string error_;
    pid_t pid_ = -1;
    int output_ = -1;
    int port_ = 0;
    bool stoppedCleanly_ = true;
};

}  // namespace stackvale::test
