// Deployment settings for tests that never reach a server: a fixed base address and 100
// distinct salts that name their own index, so a wrong salt choice shows in the digest.
#pragma once

#include <cstdio>

#include "service/service_settings.h"

namespace stackvale::test {

inline ServiceSettings offlineServiceSettings() {
    ServiceSettings settings;
    settings.valid = true;
    settings.baseUrl = "https://127.0.0.1:9";
    for (int i = 0; i < kSaltCount; ++i) {
        char salt[kSaltLength + 1];
        std::snprintf(salt, sizeof salt, "TestSalt%08d", i);
        settings.salts[static_cast<std::size_t>(i)] = salt;
    }
    return settings;
}

}  // namespace stackvale::test
