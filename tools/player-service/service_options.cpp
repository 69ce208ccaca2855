/*
 * Turns the command line into a ServiceOptions by reading name and value pairs from left to right,
 * then checks the rules that span several options. The first problem stops the reading with a
 * message, and fields set before it stay set. The numeric options and the port of an origin share
 * one strict number reader.
 */
#include "service_options.h"

#include <charconv>

#include "demo_players.h"

namespace {

/// A whole decimal number from `lowest` to `highest`, nothing else.
std::optional<int> parseNumber(const std::string& text, int lowest, int highest) {
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars stops at the first character that does not fit, so "80x" leaves the end pointer
    // short of the text's end and is refused; it also takes no leading space or plus sign.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        number < lowest || number > highest) {
        return std::nullopt;
    }
    return number;
}

std::optional<int> parsePort(const std::string& text) {
    return parseNumber(text, 0, 65535);
}

}  // namespace

bool parseServiceOptions(int argc, const char* const* argv, ServiceOptions& options,
                         std::string& error) {
    // Set before the loop so that --country-codes can replace it.
    options.countryCodesPath = STACKVALE_COUNTRY_CODES;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        // This comes before the name is looked up, so an unknown name in last place is reported as
        // lacking a value.
        if (i + 1 >= argc) {
            error = name + " needs a value";
            return false;
        }
        // The next argument is taken whatever it looks like: "--db --port" stores "--port" as the
        // path. An option given twice keeps its last value.
        const std::string value = argv[++i];
        if (name == "--settings") {
            options.settingsPath = value;
        } else if (name == "--db") {
            options.databasePath = value;
        } else if (name == "--country-codes") {
            options.countryCodesPath = value;
        } else if (name == "--cert") {
            options.certificatePath = value;
        } else if (name == "--key") {
            options.keyPath = value;
        } else if (name == "--page") {
            options.pageDirectory = value;
        } else if (name == "--cert-out") {
            options.certificateOutPath = value;
        } else if (name == "--port") {
            options.port = parsePort(value);
            if (!options.port) {
                error = "--port needs a number from 0 to 65535";
                return false;
            }
        } else if (name == "--seed-players") {
            const auto count = parseNumber(value, 1, kMaxSeededPlayers);
            if (!count) {
                error =
                    "--seed-players needs a number from 1 to " + std::to_string(kMaxSeededPlayers);
                return false;
            }
            options.seedPlayers = *count;
        } else if (name == "--slow-submit") {
            const auto milliseconds = parseNumber(value, 1, 10000);
            if (!milliseconds) {
                error = "--slow-submit needs a number of milliseconds from 1 to 10000";
                return false;
            }
            options.slowSubmitMilliseconds = *milliseconds;
        } else {
            error = "unknown option " + name;
            return false;
        }
    }
    if (options.settingsPath.empty() || options.databasePath.empty()) {
        error = "--settings and --db are required";
        return false;
    }
    // Both empty or both given pass; exactly one is refused. The next check can therefore look at
    // the certificate path alone.
    if (options.certificatePath.empty() != options.keyPath.empty()) {
        error = "--cert and --key go together";
        return false;
    }
    if (options.certificatePath.empty() && options.certificateOutPath.empty()) {
        error = "give --cert and --key, or --cert-out for a self-made certificate";
        return false;
    }
    return true;
}

std::optional<int> portOfOrigin(const std::string& origin) {
    const std::string scheme = "https://";
    if (origin.compare(0, scheme.size(), scheme) != 0) {
        return std::nullopt;
    }
    const std::string host = origin.substr(scheme.size());
    const std::size_t colon = host.rfind(':');
    if (colon == std::string::npos || host.back() == ']') {
        return 443;
    }
    return parsePort(host.substr(colon + 1));
}
