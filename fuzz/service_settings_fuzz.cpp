// The deployment settings reader gets arbitrary bytes. It may refuse them, but must never crash,
// and settings it accepts must hold what the service needs: an https origin and 100 distinct salts
// of 16 alphanumerics.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "service/service_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string json(reinterpret_cast<const char*>(data), size);
    const ServiceSettings settings = parseServiceSettings(json, "/deployment");
    if (!settings.valid) {
        if (settings.error.empty()) {
            std::abort();
        }
        return 0;
    }
    if (settings.baseUrl.compare(0, 8, "https://") != 0 || settings.baseUrl.back() == '/') {
        std::abort();
    }
    std::set<std::string> distinct;
    for (const std::string& salt : settings.salts) {
        for (unsigned char c : salt) {
            if (c > 127 || !std::isalnum(c)) {
                std::abort();
            }
        }
        if (salt.size() != static_cast<std::size_t>(kSaltLength) || !distinct.insert(salt).second) {
            std::abort();
        }
    }
    return 0;
}
