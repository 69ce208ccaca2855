/*
 * Prepares the start of a recorded or replayed run by filtering its command line, probing a folder
 * for earlier saves and generating a settings file with randomly drawn salts.
 */
#include "desktop/replay/replay_setup.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <filesystem>
#include <random>
#include <set>

#include "engine/storage/atomic_file.h"

std::vector<std::string> argumentsToRecord(const std::vector<std::string>& arguments) {
    // Options with a value that say where files go or how the run is shown.
    const std::set<std::string> dropWithValue = {"--record",          "--replay", "--report",
                                                 "--writable",        "--assets", "--screenshot",
                                                 "--service-settings"};
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // The extra step skips the option's value too: "--record run.json --headless x" keeps just
        // "x".
        if (dropWithValue.count(arguments[i]) != 0) {
            ++i;
        } else if (arguments[i] != "--headless") {
            kept.push_back(arguments[i]);
        }
    }
    return kept;
}

bool holdsNoSavedGame(const std::string& folder) {
    // These overloads report through ec instead of throwing, and a folder that does not exist
    // counts as holding no saved game.
    std::error_code ec;
    const std::filesystem::path dir(folder);
    return !std::filesystem::exists(dir / "settings.store", ec) &&
           !std::filesystem::exists(dir / "stackvale.db", ec);
}

bool writeReplayServiceSettings(const std::string& path, const std::string& baseUrl) {
    static const char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    std::mt19937 random(device());
    // Both ends are inclusive and sizeof counts the terminating zero: 62 characters make 63 bytes,
    // so the last index is 61.
    std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof kAlphabet) - 2);
    std::set<std::string> salts;
    // The set drops duplicates, so the loop goes by its size and ends with 100 distinct salts.
    while (salts.size() < 100) {
        std::string salt;
        for (int i = 0; i < 16; ++i) {
            salt += kAlphabet[pick(random)];
        }
        salts.insert(salt);
    }
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("baseUrl");
    writer.String(baseUrl.c_str(), static_cast<rapidjson::SizeType>(baseUrl.size()));
    writer.Key("salts");
    writer.StartArray();
    for (const std::string& salt : salts) {
        writer.String(salt.c_str());
    }
    writer.EndArray();
    writer.EndObject();
    return engine::writeFileAtomically(path, std::string(buffer.GetString()) + "\n");
}
