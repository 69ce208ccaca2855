// Command line of the player service:
//   player-service --settings FILE --db FILE [--port N] [--country-codes FILE]
//                  (--cert FILE --key FILE | --cert-out FILE) [--seed-players N]
//                  [--slow-submit MS] [--page DIR]
// --settings is the game's own deployment settings file (salts; the base address's port is
// where the service listens unless --port says otherwise, 0 meaning any free port).
// --page serves the browser build's page folder under /play/, beside the endpoints, so the
// page and the service it calls share one origin.
// --seed-players fills a database that holds no player yet with N made-up players (1 to 1000).
// --slow-submit makes each best-value submission wait MS milliseconds (1 to 10000) before it is
// stored, as a slow service would: for tests of the order of answers.
#pragma once

#include <optional>
#include <string>

struct ServiceOptions {
    std::string settingsPath;
    std::string databasePath;
    std::string countryCodesPath;
    std::string certificatePath;
    std::string keyPath;
    /// Where a self-made certificate is written when no --cert/--key is given.
    std::string certificateOutPath;
    std::optional<int> port;
    /// The browser build's page folder, served under /play/; empty: none.
    std::string pageDirectory;
    /// Made-up players to add to an empty database; 0 adds none.
    int seedPlayers = 0;
    /// How long a submission waits before it is stored; 0 not at all.
    int slowSubmitMilliseconds = 0;
};

/// Reads the arguments; false with `error` filled when they are incomplete or malformed.
bool parseServiceOptions(int argc, const char* const* argv, ServiceOptions& options,
                         std::string& error);
/// The port of an "https://host[:port]" origin: the given one, else 443; nothing if malformed.
std::optional<int> portOfOrigin(const std::string& origin);
