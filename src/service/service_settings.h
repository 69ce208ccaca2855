// Deployment settings of the online player service: its base address and the 100 request salts
// the service shares with us, read from a JSON file outside the code:
//   { "baseUrl": "https://127.0.0.1:8443", "caFile": "optional/extra-ca.pem",
//     "salts": ["16 alphanumerics", ... 100 distinct entries] }
// A missing or invalid file yields settings that are not valid; the service is then unusable.
#pragma once

#include <array>
#include <string>

constexpr int kSaltCount = 100;
constexpr int kSaltLength = 16;

struct ServiceSettings {
    bool valid = false;
    std::string baseUrl;  ///< an https origin without a trailing slash
    std::string caFile;   ///< extra trusted certificates, empty for the system's only
    std::array<std::string, kSaltCount> salts;
    std::string error;  ///< why the settings are not valid
};

/// Reads and checks a settings file.
ServiceSettings loadServiceSettings(const std::string& path);
/// Checks and reads settings from JSON text; `caFile` relative paths resolve against `baseDir`.
ServiceSettings parseServiceSettings(const std::string& json, const std::string& baseDir = "");
/// The settings file named by the environment variable STACKVALE_SERVICE_SETTINGS, if any.
std::string serviceSettingsPathFromEnvironment();
