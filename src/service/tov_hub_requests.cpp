/*
 * Builds the HTTP requests of the player service without sending or storing anything. Reads are
 * GETs: their builders put the arguments in the query string and go through `frame`. Writes are
 * POSTs: their builders hand `post` a lambda that fills in the JSON body after the members shared
 * by all of them. A signed builder first joins its signed values into one string and passes that
 * to `sign`, so the order of values in that string and the order of members in the body are two
 * separate things.
 */
#include "service/tov_hub_requests.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include "catalogue/catalogue.h"
#include "service/sha256.h"

namespace {

using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;
using Type = engine::HttpRequest::Type;

const char* const kContentType = "Content-Type: application/json; charset=utf-8";

// GET and POST share this, so a GET carries the JSON content type as well and keeps the default
// empty body.
TovHubRequest frame(Type method, const ServiceSettings& settings, const std::string& pathAndQuery) {
    TovHubRequest request;
    request.method = method;
    request.url = settings.baseUrl + pathAndQuery;
    request.headers = {kContentType};
    return request;
}

// Every body is one object that opens with "requestId": 0; `members` writes the rest in order.
template <typename Members>
TovHubRequest post(const ServiceSettings& settings, const std::string& path, Members members) {
    TovHubRequest request = frame(Type::POST, settings, path);
    rapidjson::StringBuffer text;
    Writer writer(text);
    writer.StartObject();
    writer.Key("requestId");
    writer.Int(0);
    // `members` runs inside the open object, so it must write key and value pairs and close
    // whatever it opens. It runs before `post` returns, which is why the builders' lambdas may
    // capture their arguments by reference.
    members(writer);
    writer.EndObject();
    request.body.assign(text.GetString(), text.GetSize());
    return request;
}

// The digest of the player's salt followed by the signed fields; the salt itself is never sent.
std::string sign(const ServiceSettings& settings, int playerId, const std::string& fields) {
    // The index is 0 to 99 even for a negative id, so the cast to an unsigned type cannot wrap.
    // The salt comes first, with no separator before the fields.
    return sha256(settings.salts[static_cast<std::size_t>(saltIndexForPlayer(playerId))] + fields);
}

void writeString(Writer& writer, const char* key, const std::string& value) {
    writer.Key(key);
    // The length is passed explicitly, so a zero byte inside the value does not cut it short.
    writer.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
}

void writeInt(Writer& writer, const char* key, int value) {
    writer.Key(key);
    writer.Int(value);
}

void writeAvatar(Writer& writer, const Avatar& avatar) {
    // These names must match the ones `readAvatar` looks up in an answer, or a piece would be sent
    // under one name and read under another.
    const std::pair<const char*, const AvatarPiece&> pieces[] = {{"hair", avatar.hair},
                                                                 {"body", avatar.body},
                                                                 {"eye", avatar.eye},
                                                                 {"brow", avatar.brow},
                                                                 {"mouth", avatar.mouth},
                                                                 {"clothes", avatar.clothes},
                                                                 {"background", avatar.background},
                                                                 {"frame", avatar.frame}};
    writer.Key("avatar");
    writer.StartObject();
    for (const auto& [name, piece] : pieces) {
        writer.Key(name);
        writer.StartObject();
        writeInt(writer, "part", piece.part);
        writeInt(writer, "color", piece.color);
        writer.EndObject();
    }
    writer.EndObject();
}

}  // namespace

int saltIndexForPlayer(int playerId) {
    // In C++ the remainder takes the sign of the dividend, so one `%` is not enough: with 100
    // salts, -7 gives -7, then 93, then 93. A positive id such as 250 gives 50, then 150, then 50
    // again.
    return ((playerId % kSaltCount) + kSaltCount) % kSaltCount;
}

// Unsigned, because the salt is picked by player id and none is given here.
TovHubRequest buildRegistryRequest(const ServiceSettings& settings) {
    return post(settings, TOVHUB_PATH_REGISTRY, [](Writer& w) {
        writeInt(w, "gameId", TOVHUB_GAME_ID);
        writeInt(w, "platform", TOVHUB_PLATFORM);
    });
}

TovHubRequest buildConfirmRequest(const ServiceSettings& settings, int playerId) {
    // Signed in the order game, platform, player: for player 12345 the text after the salt is
    // "8212345". The body lists the same three values in another order, which does not affect the
    // digest.
    const std::string digest = sign(settings, playerId,
                                    std::to_string(TOVHUB_GAME_ID) +
                                        std::to_string(TOVHUB_PLATFORM) + std::to_string(playerId));
    return post(settings, TOVHUB_PATH_CONFIRM, [&](Writer& w) {
        writeInt(w, "playerId", playerId);
        writeInt(w, "platform", TOVHUB_PLATFORM);
        writeInt(w, "gameId", TOVHUB_GAME_ID);
        // The member called "salt" carries the 64-character digest.
        writeString(w, "salt", digest);
    });
}

TovHubRequest buildPlayerDetailRequest(const ServiceSettings& settings, int playerId) {
    return frame(Type::GET, settings, TOVHUB_PATH_GET_PLAYER + "?id=" + std::to_string(playerId));
}

TovHubRequest buildUpdatePlayerRequest(const ServiceSettings& settings, int playerId,
                                       const Avatar& avatar, const std::string& nickName) {
    // The signed text is the nickname as passed in, before JSON escaping; the player id takes part
    // by choosing the salt.
    const std::string digest = sign(settings, playerId, nickName);
    return post(settings, TOVHUB_PATH_SELF_UPDATE, [&](Writer& w) {
        writeInt(w, "id", playerId);
        writeString(w, "nickName", nickName);
        writeAvatar(w, avatar);
        writeString(w, "salt", digest);
    });
}

TovHubRequest buildSubmitRecordsRequest(const ServiceSettings& settings, int playerId,
                                        const std::vector<PlayerRecord>& records) {
    // Starts with the record count, then adds player, leaderboard and value for each record. For
    // player 7 with records (3, 1200) and (4, 50) the text is "2" + "731200" + "7450". An empty
    // list signs "0" and sends an empty array.
    std::string fields = std::to_string(records.size());
    for (const PlayerRecord& record : records) {
        fields += std::to_string(playerId) + std::to_string(record.leaderboardId) +
                  std::to_string(record.value);
    }
    const std::string digest = sign(settings, playerId, fields);
    return post(settings, TOVHUB_PATH_SUBMIT_RECORDS, [&](Writer& w) {
        writeInt(w, "playerId", playerId);
        writeString(w, "salt", digest);
        w.Key("playerRecords");
        w.StartArray();
        // Must visit the records in the same order as the signing loop above. Each entry gets the
        // `playerId` argument, as in the signed text, and not the id stored in the record.
        for (const PlayerRecord& record : records) {
            w.StartObject();
            writeInt(w, "playerId", playerId);
            writeInt(w, "leaderboardId", record.leaderboardId);
            writeInt(w, "value", record.value);
            w.EndObject();
        }
        w.EndArray();
    });
}

TovHubRequest buildLeaderboardRecordsRequest(const ServiceSettings& settings, int leaderboardId,
                                             int pageSize, int playerId) {
    return frame(Type::GET, settings,
                 TOVHUB_PATH_LEADERBOARD_RECORDS + "?id=" + std::to_string(leaderboardId) +
                     "&page_size=" + std::to_string(pageSize) +
                     "&player_id=" + std::to_string(playerId));
}

TovHubRequest buildPingRequest(const ServiceSettings& settings, int playerId) {
    // Player 142 signs the text "142" with salt 42.
    const std::string digest = sign(settings, playerId, std::to_string(playerId));
    return post(settings, TOVHUB_PATH_PLAYER_PING, [&](Writer& w) {
        writeInt(w, "playerId", playerId);
        writeString(w, "salt", digest);
    });
}

TovHubRequest buildGetPlayerRecordRequest(const ServiceSettings& settings, int playerId,
                                          int leaderboardId) {
    // The parameters here are spelled "playerId" and "leaderboardId", unlike the "player_id" and
    // "id" of the leaderboard query.
    return frame(Type::GET, settings,
                 TOVHUB_PATH_GET_PLAYER_RECORD + "?playerId=" + std::to_string(playerId) +
                     "&leaderboardId=" + std::to_string(leaderboardId));
}
