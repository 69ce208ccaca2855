/*
 * Wraps the game's launch with the hook step and settles which service settings file a run uses,
 * passing that choice on through the process environment.
 */
#include "desktop/hooked_delegate.h"

#include <cstdio>
#include <cstdlib>

#include "service/service_settings.h"

bool HookedDelegate::applicationDidFinishLaunching() {
    // A failed launch returns here, so the hook only runs on a game that started.
    if (!game_.applicationDidFinishLaunching()) {
        return false;
    }
    if (hooks_.launched) {
        hooks_.launched(options_);
    }
    return true;
}

std::string useServiceSettings(const std::string& file) {
    // The game reads the settings file through the environment, whichever way it was named.
    if (!file.empty()) {
        // The last argument lets a named file replace a value already set.
        setenv("STACKVALE_SERVICE_SETTINGS", file.c_str(), 1);
    }
    const std::string path = serviceSettingsPathFromEnvironment();
    if (path.empty()) {
        return {};
    }
    const ServiceSettings settings = loadServiceSettings(path);
    if (!settings.valid) {
        std::fprintf(stderr, "stackvale: service settings %s unusable (%s); playing offline\n",
                     path.c_str(), settings.error.c_str());
        return {};
    }
    return settings.baseUrl;
}
