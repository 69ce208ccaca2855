/*
 * Turns a JSON settings file into a checked settings value. Loading reads the whole file and hands
 * its text and folder to the parser, which checks the address, the certificate path and the salts
 * in that order and stops at the first failure. A failed check is returned as a value with a
 * reason in it, not thrown, so callers must test `valid` before using the rest.
 */
#include "service/service_settings.h"

#include <rapidjson/document.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {

// Starts from a fresh value, so fields parsed before the failure are dropped.
ServiceSettings invalid(const std::string& why) {
    ServiceSettings s;
    s.error = why;
    return s;
}

bool isHttpsOrigin(const std::string& url) {
    const std::string scheme = "https://";
    if (url.compare(0, scheme.size(), scheme) != 0 || url.size() == scheme.size()) {
        return false;
    }
    // An origin: host and optional port, no path, query or trailing slash.
    for (std::size_t i = scheme.size(); i < url.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        if (!(std::isalnum(c) || c == '.' || c == '-' || c == ':' || c == '[' || c == ']')) {
            return false;
        }
    }
    return true;
}

bool isSalt(const std::string& salt) {
    if (salt.size() != kSaltLength) {
        return false;
    }
    for (char c : salt) {
        const unsigned char u = static_cast<unsigned char>(c);
        // Above 127 the answer of isalnum depends on the locale, so those bytes are refused first.
        if (u > 127 || !std::isalnum(u)) {
            return false;
        }
    }
    return true;
}

}  // namespace

ServiceSettings parseServiceSettings(const std::string& json, const std::string& baseDir) {
    rapidjson::Document doc;
    // The iterative parser does not recurse, so deeply nested input cannot exhaust the call stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(json.c_str(), json.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        return invalid("not a JSON object");
    }
    ServiceSettings s;
    auto base = doc.FindMember("baseUrl");
    if (base == doc.MemberEnd() || !base->value.IsString() ||
        !isHttpsOrigin(base->value.GetString())) {
        return invalid("baseUrl must be an https origin without a path");
    }
    s.baseUrl = base->value.GetString();

    auto ca = doc.FindMember("caFile");
    if (ca != doc.MemberEnd()) {
        if (!ca->value.IsString()) {
            return invalid("caFile must be a string");
        }
        s.caFile = ca->value.GetString();
        // With baseDir "/etc/app", "ca.pem" becomes "/etc/app/ca.pem"; absolute and empty paths
        // stay as they are.
        if (!s.caFile.empty() && s.caFile.front() != '/' && !baseDir.empty()) {
            s.caFile = baseDir + (baseDir.back() == '/' ? "" : "/") + s.caFile;
        }
    }

    auto salts = doc.FindMember("salts");
    // The exact count also keeps the index into the fixed-size `salts` array in bounds below.
    if (salts == doc.MemberEnd() || !salts->value.IsArray() ||
        salts->value.Size() != static_cast<rapidjson::SizeType>(kSaltCount)) {
        return invalid("salts must be an array of 100 strings");
    }
    std::set<std::string> seen;
    for (rapidjson::SizeType i = 0; i < salts->value.Size(); ++i) {
        const auto& v = salts->value[i];
        // The type test must come first, as GetString needs a string; insert reports false for a
        // salt already seen.
        if (!v.IsString() || !isSalt(v.GetString()) || !seen.insert(v.GetString()).second) {
            return invalid("salt " + std::to_string(i) + " is not 16 distinct alphanumerics");
        }
        s.salts[i] = v.GetString();
    }
    s.valid = true;
    return s;
}

ServiceSettings loadServiceSettings(const std::string& path) {
    // Only a regular file: opening a pipe with no writer would hold the start up for ever.
    std::error_code ec;
    // With `ec` a missing file does not throw; it passes both tests below and fails at the open.
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (std::filesystem::is_directory(status)) {
        return invalid("cannot read " + path + ": it is a folder");
    }
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        return invalid("cannot read " + path + ": it is not a regular file");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return invalid("cannot read " + path);
    }
    std::stringstream text;
    text << in.rdbuf();
    // "conf/service.json" gives the folder "conf"; a bare file name gives an empty one.
    const std::size_t slash = path.find_last_of('/');
    return parseServiceSettings(text.str(),
                                slash == std::string::npos ? "" : path.substr(0, slash));
}

std::string serviceSettingsPathFromEnvironment() {
    // getenv returns null for an unset variable, and a std::string must not be built from null.
    const char* path = std::getenv("STACKVALE_SERVICE_SETTINGS");
    return path != nullptr ? path : "";
}
