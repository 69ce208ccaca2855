// The player service's endpoints get arbitrary calls, handed over as its server would: the
// method and target ("POST /v1/player/confirm", "GET /v1/player/get?id=1") on the first line,
// the body after it. None may crash, hang or touch memory it does not own, and whatever they
// answer must be an envelope that a strict JSON reader takes.
#include <httplib.h>
#include <rapidjson/document.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "player_service_api.h"
#include "player_store.h"

namespace {

/// One service for the whole run, on a database in memory: players registered by one input
/// are there for the next, as they are for a running service.
PlayerServiceApi& service() {
    static PlayerStore store;
    static PlayerServiceApi* api = [] {
        std::string error;
        if (!store.open(":memory:", error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::abort();
        }
        // Known salts, so that the seed inputs can carry valid digests.
        std::array<std::string, kSaltCount> salts;
        for (int i = 0; i < kSaltCount; ++i) {
            char salt[kSaltLength + 1];
            std::snprintf(salt, sizeof salt, "fuzzing-salt-%03d", i);
            salts[static_cast<std::size_t>(i)] = salt;
        }
        return new PlayerServiceApi(store, salts, {"US", "GB", "JP"});
    }();
    return *api;
}

bool isEnvelope(const std::string& answer) {
    rapidjson::Document doc;
    doc.Parse<rapidjson::kParseValidateEncodingFlag>(answer.c_str(), answer.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        return false;
    }
    const auto code = doc.FindMember("code");
    const auto message = doc.FindMember("message");
    return code != doc.MemberEnd() && code->value.IsInt() && message != doc.MemberEnd() &&
           message->value.IsString() && doc.HasMember("payload");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t lineEnd = input.find('\n');
    const std::string requestLine = input.substr(0, lineEnd);
    const std::string body = lineEnd == std::string::npos ? "" : input.substr(lineEnd + 1);
    const std::size_t space = requestLine.find(' ');
    const std::string method = requestLine.substr(0, space);
    const std::string target = space == std::string::npos ? "" : requestLine.substr(space + 1);
    const std::size_t question = target.find('?');
    httplib::Params params;
    if (question != std::string::npos) {
        httplib::detail::parse_query_text(target.substr(question + 1), params);
    }
    const auto answer = service().answer(method, target.substr(0, question), params, body);
    if (answer && !isEnvelope(*answer)) {
        std::fprintf(stderr, "not an envelope: %s\n", answer->c_str());
        std::abort();
    }
    return 0;
}
