/*
 * Turns the text of an answer into a typed model. Each parse function gives `readEnvelope` the
 * body and a reader for the payload; `readEnvelope` alone decides between success and nothing, and
 * the reader then fills the model with the small typed helpers, which all look values up through
 * `member`. The JSON tree lives only while `readEnvelope` runs, so the readers copy everything
 * they keep.
 */
#include "service/tov_hub_responses.h"

#include <rapidjson/document.h>

namespace {

using rapidjson::Value;

// Nothing stands for an absent payload, so a missing member and a missing payload read alike.
const Value* member(const Value* object, const char* name) {
    // RapidJSON's `FindMember` requires an object, so anything else has to stop here. Returning
    // null lets lookups be chained without checks in between.
    if (object == nullptr || !object->IsObject()) {
        return nullptr;
    }
    const auto found = object->FindMember(name);
    return found == object->MemberEnd() ? nullptr : &found->value;
}

int32_t readInt(const Value* object, const char* name) {
    const Value* v = member(object, name);
    // `IsInt` accepts just whole numbers that fit in 32 signed bits: 3000000000, 2.5 and "12" all
    // read as 0.
    return v != nullptr && v->IsInt() ? v->GetInt() : 0;
}

std::string readString(const Value* object, const char* name) {
    const Value* v = member(object, name);
    // Built from pointer and length, so a name containing an escaped zero character keeps its full
    // length.
    return v != nullptr && v->IsString() ? std::string(v->GetString(), v->GetStringLength())
                                         : std::string();
}

bool readTrue(const Value* object, const char* name) {
    const Value* v = member(object, name);
    // The JSON literal true is required; 1 or "true" reads as false.
    return v != nullptr && v->IsTrue();
}

AvatarPiece readPiece(const Value* avatar, const char* name) {
    const Value* piece = member(avatar, name);
    return {readInt(piece, "part"), readInt(piece, "color")};
}

Avatar readAvatar(const Value* object) {
    // Without an "avatar" object this is null, and all eight pieces come out with part 0 and color
    // 0.
    const Value* a = member(object, "avatar");
    Avatar avatar;
    avatar.hair = readPiece(a, "hair");
    avatar.body = readPiece(a, "body");
    avatar.eye = readPiece(a, "eye");
    avatar.brow = readPiece(a, "brow");
    avatar.mouth = readPiece(a, "mouth");
    avatar.clothes = readPiece(a, "clothes");
    avatar.background = readPiece(a, "background");
    avatar.frame = readPiece(a, "frame");
    return avatar;
}

// Serves both as the reader for one leaderboard entry and as the reader for a whole payload, so it
// must accept null.
GamePlayerRecord readGamePlayerRecord(const Value* object) {
    GamePlayerRecord record;
    record.value = readInt(object, "value");
    record.rank = readInt(object, "rank");
    record.nickName = readString(object, "nickName");
    record.country = readString(object, "country");
    record.isMine = readTrue(object, "isMine");
    record.avatar = readAvatar(object);
    return record;
}

// Parses the envelope and hands its payload (null when absent) to `read` on "code" 200. The
// iterative parser keeps deeply nested input off the call stack.
template <typename Read>
auto readEnvelope(const std::string& body, Read read) -> std::optional<decltype(read(nullptr))> {
    rapidjson::Document document;
    document.Parse<rapidjson::kParseIterativeFlag>(body.data(), body.size());
    // The parse error is checked first. A body such as [] parses, but its "code" reads as 0 and so
    // counts as a failure.
    if (document.HasParseError() || readInt(&document, "code") != 200) {
        return std::nullopt;
    }
    // An absent payload is still a success: {"code": 200} gives a model of zeros and empty
    // strings, not nothing. The pointer leads into `document`, so `read` must not keep it.
    return read(member(&document, "payload"));
}

}  // namespace

std::optional<PlayerRegistryResponseModel> parseRegistryResponse(const std::string& body) {
    return readEnvelope(body, [](const Value* payload) {
        PlayerRegistryResponseModel model;
        model.playerId = readInt(payload, "playerId");
        model.nickName = readString(payload, "nickName");
        model.avatar = readAvatar(payload);
        return model;
    });
}

std::optional<PlayerRegistryConfirmResponseModel> parseConfirmResponse(const std::string& body) {
    return readEnvelope(body, [](const Value* payload) {
        PlayerRegistryConfirmResponseModel model;
        model.playerId = readInt(payload, "playerId");
        const Value* records = member(payload, "playerRecords");
        // Anything but an array leaves the list empty, and the answer still counts as a success.
        if (records != nullptr && records->IsArray()) {
            for (const Value& element : records->GetArray()) {
                PlayerRecord record;
                record.playerId = readInt(&element, "playerId");
                record.leaderboardId = readInt(&element, "leaderboardId");
                model.playerRecords.push_back(record);
            }
        }
        return model;
    });
}

std::optional<PlayerDetailModel> parsePlayerDetailResponse(const std::string& body) {
    return readEnvelope(body, [](const Value* payload) {
        PlayerDetailModel model;
        model.id = readInt(payload, "id");
        model.nickName = readString(payload, "nickName");
        model.avatar = readAvatar(payload);
        return model;
    });
}

// Reads back the id and nickname alone; an avatar in the answer is ignored.
std::optional<PlayerUpdateResponseModel> parseUpdatePlayerResponse(const std::string& body) {
    return readEnvelope(body, [](const Value* payload) {
        PlayerUpdateResponseModel model;
        model.id = readInt(payload, "id");
        model.nickName = readString(payload, "nickName");
        return model;
    });
}

std::optional<std::vector<GamePlayerRecord>> parseLeaderboardRecordsResponse(
    const std::string& body) {
    return readEnvelope(body, [](const Value* payload) {
        std::vector<GamePlayerRecord> records;
        // Here the payload is itself the array, not an object holding one. Entries keep the order
        // of the answer, and one that is not an object becomes a record of zeros, so the list is
        // as long as the array.
        if (payload != nullptr && payload->IsArray()) {
            for (const Value& element : payload->GetArray()) {
                records.push_back(readGamePlayerRecord(&element));
            }
        }
        return records;
    });
}

std::optional<GamePlayerRecord> parseGetPlayerRecordResponse(const std::string& body) {
    // The payload is a single record, so the reader is passed directly and the result has its
    // return type.
    return readEnvelope(body, readGamePlayerRecord);
}
