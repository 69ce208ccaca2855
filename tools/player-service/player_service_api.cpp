/*
 * Serves the game's player endpoints as JSON over HTTP: install hooks a fixed route table into the
 * server, and answer runs the same table without one. A request goes from its route to a handler,
 * which parses the body or the query, compares the digest where the request carries one, calls the
 * PlayerStore and returns an Answer. The Answer holds a code, a message and a function that writes
 * the payload, and envelope runs that function only after the handler has returned. Server threads
 * can run handlers at the same time, so randomMutex_ guards the shared generator, while the store
 * does its own locking.
 */
#include "player_service_api.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <charconv>
#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <thread>

#include "request_signature.h"

namespace {

// registry and confirm accept only this game and platform; any other number is answered with code
// 400.
constexpr int kGameId = 8;
constexpr int kPlatform = 2;
// A larger page_size is lowered to this, not refused, so a request for 500 entries gets at most
// 100.
constexpr int kMaxPageSize = 100;

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

bool isLeaderboard(int id) {
    for (int known : kLeaderboardIds) {
        if (known == id) {
            return true;
        }
    }
    return false;
}

// Gives nothing when the text is not valid JSON or its root is not an object, so callers may use
// FindMember on the result without asking again.
std::optional<rapidjson::Document> parseObject(const std::string& body) {
    rapidjson::Document doc;
    // The iterative parser keeps its state on the heap. A body of many thousand opening brackets
    // fits within the size limit and would exhaust the thread's call stack with the recursive one.
    doc.Parse<rapidjson::kParseIterativeFlag>(body.c_str(), body.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        return std::nullopt;
    }
    return doc;
}

// A missing member and one of the wrong type look the same to the caller. IsInt holds only for
// whole numbers that fit 32 bits, so 2147483648, 1.5 and "7" all give nothing. `object` must
// really be an object, as FindMember requires one.
std::optional<int> intMember(const rapidjson::Value& object, const char* name) {
    auto it = object.FindMember(name);
    if (it == object.MemberEnd() || !it->value.IsInt()) {
        return std::nullopt;
    }
    return it->value.GetInt();
}

std::optional<std::string> stringMember(const rapidjson::Value& object, const char* name) {
    auto it = object.FindMember(name);
    if (it == object.MemberEnd() || !it->value.IsString()) {
        return std::nullopt;
    }
    // The explicit length keeps a zero character that the JSON wrote as an escape; without it the
    // copy would end there, and later checks would judge a shorter text than the one sent.
    return std::string(it->value.GetString(), it->value.GetStringLength());
}

// All eight members must be there, each with a whole part and color, or the result is nothing.
// Ranges are not looked at here: selfUpdate leaves them to isDrawableAvatar. Members with other
// names are ignored.
std::optional<PlayerAvatar> avatarMember(const rapidjson::Value& object) {
    auto it = object.FindMember("avatar");
    if (it == object.MemberEnd() || !it->value.IsObject()) {
        return std::nullopt;
    }
    PlayerAvatar avatar;
    for (int i = 0; i < kAvatarPartCount; ++i) {
        auto pair = it->value.FindMember(kAvatarMembers[i]);
        if (pair == it->value.MemberEnd() || !pair->value.IsObject()) {
            return std::nullopt;
        }
        auto part = intMember(pair->value, "part");
        auto color = intMember(pair->value, "color");
        if (!part || !color) {
            return std::nullopt;
        }
        avatar[i] = {*part, *color};
    }
    return avatar;
}

/// A query parameter that is a whole decimal int32, nothing else.
std::optional<int> intParameter(const httplib::Params& params, const char* name) {
    const auto found = params.find(name);
    if (found == params.end()) {
        return std::nullopt;
    }
    const std::string& text = found->second;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is no digit and still reports success, so "12a"
    // is caught only by comparing `end` with the end of the text. "+5" and " 5" fail to parse,
    // "2147483648" is out of range, and "-3" passes as a number.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// Writes the shape that avatarMember reads, with the members in the order of kAvatarMembers.
void writeAvatar(JsonWriter& w, const PlayerAvatar& avatar) {
    w.StartObject();
    for (int i = 0; i < kAvatarPartCount; ++i) {
        w.Key(kAvatarMembers[i]);
        w.StartObject();
        w.Key("part");
        w.Int(avatar[i].part);
        w.Key("color");
        w.Int(avatar[i].color);
        w.EndObject();
    }
    w.EndObject();
}

void writeString(JsonWriter& w, const std::string& text) {
    w.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
}

/// A player's id (under the member name the endpoint uses), nickname and avatar.
void writeProfile(JsonWriter& w, const char* idKey, int id, const std::string& nickName,
                  const PlayerAvatar& avatar) {
    w.StartObject();
    // registry passes "playerId" here, while getPlayer and selfUpdate pass "id"; the rest of the
    // object is the same for all three.
    w.Key(idKey);
    w.Int(id);
    w.Key("nickName");
    writeString(w, nickName);
    w.Key("avatar");
    writeAvatar(w, avatar);
    w.EndObject();
}

// The entry's playerId is not written out, so isMine is the one sign by which the receiver can
// tell its own row; the caller has to work it out.
void writeEntry(JsonWriter& w, const RankedEntry& entry, bool isMine) {
    w.StartObject();
    w.Key("rank");
    w.Int(entry.rank);
    w.Key("nickName");
    writeString(w, entry.nickName);
    w.Key("avatar");
    writeAvatar(w, entry.avatar);
    w.Key("value");
    w.Int(entry.value);
    w.Key("country");
    writeString(w, entry.country);
    w.Key("isMine");
    w.Bool(isMine);
    w.EndObject();
}

// BestValue has no owner, so the one playerId is repeated in each element. That gives the elements
// the same three members that submitRecords reads. With no values the result is an empty array,
// not null.
void writeRecords(JsonWriter& w, int playerId, const std::vector<BestValue>& values) {
    w.StartArray();
    for (const BestValue& v : values) {
        w.StartObject();
        w.Key("playerId");
        w.Int(playerId);
        w.Key("leaderboardId");
        w.Int(v.leaderboardId);
        w.Key("value");
        w.Int(v.value);
        w.EndObject();
    }
    w.EndArray();
}

/// A player's id and best values, as confirm and submit answer.
void writePlayerRecords(JsonWriter& w, int playerId, const std::vector<BestValue>& values) {
    w.StartObject();
    w.Key("playerId");
    w.Int(playerId);
    w.Key("playerRecords");
    writeRecords(w, playerId, values);
    w.EndObject();
}

}  // namespace

/// What goes into the envelope: a code, its message and, on success, the payload's writer.
struct PlayerServiceApi::Answer {
    int code = 200;
    std::string message = "OK";
    // Called from envelope, when the handler's locals are gone, so the function must own what it
    // writes. That is why the handlers capture by value; a captured reference would dangle.
    std::function<void(JsonWriter&)> payload;

    static Answer failure(int code, std::string message) {
        return {code, std::move(message), nullptr};
    }
    static Answer success(std::function<void(JsonWriter&)> payload) {
        return {200, "OK", std::move(payload)};
    }

    std::string envelope() const {
        rapidjson::StringBuffer buffer;
        JsonWriter w(buffer);
        w.StartObject();
        w.Key("code");
        w.Int(code);
        w.Key("message");
        writeString(w, message);
        w.Key("payload");
        // An empty function marks a failure: the member is still written, as null, so the envelope
        // has the same three members either way.
        if (payload) {
            payload(w);
        } else {
            w.Null();
        }
        w.EndObject();
        return buffer.GetString();
    }
};

namespace {
const char* const kBadRequest = "bad request";
const char* const kBadSignature = "bad signature";
const char* const kUnknownPlayer = "unknown player";
const char* const kUnknownLeaderboard = "unknown leaderboard";
const char* const kStorageFailed = "storage failed";
}  // namespace

// The store is kept by reference and must outlive this object, while the salts and country codes
// are held as members. registry draws from countryCodes, so the list needs at least one entry.
PlayerServiceApi::PlayerServiceApi(PlayerStore& store,
                                   const std::array<std::string, kSaltCount>& salts,
                                   std::vector<std::string> countryCodes)
    : store_(store),
      salts_(salts),
      countryCodes_(std::move(countryCodes)),
      random_(std::random_device{}()) {}

// Both install and answer go by this table, so a new endpoint needs a row here and a larger array
// size here and in the header. A GET handler is given the query and an empty body when called
// through the server.
const std::array<PlayerServiceApi::Route, 8> PlayerServiceApi::kRoutes = {{
    {"POST", "/v1/player/registry", &PlayerServiceApi::registry},
    {"POST", "/v1/player/confirm", &PlayerServiceApi::confirm},
    {"GET", "/v1/player/get", &PlayerServiceApi::getPlayer},
    {"POST", "/v1/player/self-update", &PlayerServiceApi::selfUpdate},
    {"POST", "/v1/player/submit-records", &PlayerServiceApi::submitRecords},
    {"GET", "/v1/game/leaderboard-records", &PlayerServiceApi::leaderboardRecords},
    {"POST", "/v1/player/player-ping", &PlayerServiceApi::ping},
    {"GET", "/v1/player/get-player-record", &PlayerServiceApi::getPlayerRecord},
}};

// The handlers registered here keep `this`, so the object must live for as long as the server can
// still call them.
void PlayerServiceApi::install(httplib::Server& server) {
    // The server library would answer a stated length over the limit with 413 and then read
    // and throw away all of it, holding a worker for as long as the sender likes: such a request
    // is answered before any of its body is read, and its connection closed. A chunked body
    // states no length, so the POST endpoints also count what they read.
    server.set_payload_max_length(kMaxRequestBytes);
    server.set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
        const std::string length = req.get_header_value("Content-Length");
        std::uint64_t bytes = 0;
        const auto [end, error] =
            std::from_chars(length.data(), length.data() + length.size(), bytes);
        // A missing or unreadable length does not count as over the limit and goes on to routing.
        // With a limit of 65536, "65536" passes and "65537" is refused. A number too big for 64
        // bits leaves `bytes` unset, so its error code has to be tested as well.
        const bool overLimit = (error == std::errc() && bytes > kMaxRequestBytes) ||
                               error == std::errc::result_out_of_range;
        if (!overLimit) {
            return httplib::Server::HandlerResponse::Unhandled;
        }
        res.status = 413;
        res.set_header("Connection", "close");
        return httplib::Server::HandlerResponse::Handled;
    });
    const char* const contentType = "application/json; charset=utf-8";
    for (const Route& route : kRoutes) {
        // Copied out of the table so that the lambdas hold the member pointer itself and no
        // reference to the loop variable.
        const Handler handler = route.handler;
        if (std::string(route.method) == "GET") {
            server.Get(route.path, [this, handler, contentType](const httplib::Request& req,
                                                                httplib::Response& res) {
                res.set_content((this->*handler)(req.params, "").envelope(), contentType);
            });
            continue;
        }
        server.Post(route.path, [this, handler, contentType](const httplib::Request& req,
                                                             httplib::Response& res,
                                                             const httplib::ContentReader& read) {
            if (req.is_multipart_form_data()) {
                // A form is not JSON; the server library would want a reader for its parts.
                res.status = 415;
                res.set_header("Connection", "close");
                return;
            }
            std::string body;
            bool tooLarge = false;
            const bool whole = read([&body, &tooLarge](const char* data, std::size_t size) {
                // body never grows past the limit, so the subtraction cannot wrap. With 60000
                // bytes held, 5536 are left: a piece of 6000 is not appended, and returning false
                // stops the read.
                tooLarge = size > kMaxRequestBytes - body.size();
                if (!tooLarge) {
                    body.append(data, size);
                }
                return !tooLarge;
            });
            if (!whole) {
                // Too long, or cut short or badly framed: what is left of it is not read.
                res.status = tooLarge || res.status == 413 ? 413 : 400;
                res.set_header("Connection", "close");
                return;
            }
            res.set_content((this->*handler)(req.params, body).envelope(), contentType);
        });
    }
    // Without a handler of its own a request's body would be read whole, and a chunked one
    // states no length to refuse it by: any other upload is answered at once, unread, and its
    // connection closed.
    const auto refuseUnread = [](const httplib::Request&, httplib::Response& res,
                                 const httplib::ContentReader&) {
        res.status = 404;
        res.set_header("Connection", "close");
    };
    // Handlers are tried in the order they were added and these patterns match every path, so they
    // must stay after the loop above; placed first, they would take the POST endpoints' requests.
    server.Post(".*", refuseUnread);
    server.Put(".*", refuseUnread);
    server.Patch(".*", refuseUnread);
    server.Delete(".*", refuseUnread);
}

// Method and path must match exactly, including case. The HTTP steps of install, such as the size
// limit and the refusal of forms, do not apply on this way in.
std::optional<std::string> PlayerServiceApi::answer(const std::string& method,
                                                    const std::string& path,
                                                    const httplib::Params& params,
                                                    const std::string& body) {
    for (const Route& route : kRoutes) {
        if (method == route.method && path == route.path) {
            return (this->*route.handler)(params, body).envelope();
        }
    }
    return std::nullopt;
}

// Creates a player from a random look. The request carries no digest, as the player has no id yet;
// the new row starts unconfirmed, and submitRecords turns the player away until confirm has been
// called.
PlayerServiceApi::Answer PlayerServiceApi::registry(const httplib::Params&,
                                                    const std::string& body) {
    auto doc = parseObject(body);
    // A missing member compares as unequal to the constant, so absent and wrong numbers are
    // refused by the same test.
    if (!doc || intMember(*doc, "gameId") != kGameId || intMember(*doc, "platform") != kPlatform) {
        return Answer::failure(400, kBadRequest);
    }
    NewPlayerLook look;
    {
        // The generator changes its state with every draw and must not be used by two threads at
        // once. The block ends the lock before the store is called, so slow storage does not hold
        // up other draws.
        std::lock_guard<std::mutex> lock(randomMutex_);
        look = makeNewPlayerLook(random_, countryCodes_);
    }
    const auto id = store_.addPlayer(look);
    if (!id) {
        return Answer::failure(500, kStorageFailed);
    }
    return Answer::success([id = *id, look](JsonWriter& w) {
        writeProfile(w, "playerId", id, look.nickName, look.avatar);
    });
}

// Marks a player as confirmed and answers with the best values, an empty list for someone who has
// none. Calling it again for the same player succeeds too.
PlayerServiceApi::Answer PlayerServiceApi::confirm(const httplib::Params&,
                                                   const std::string& body) {
    auto doc = parseObject(body);
    if (!doc) {
        return Answer::failure(400, kBadRequest);
    }
    const auto playerId = intMember(*doc, "playerId");
    const auto gameId = intMember(*doc, "gameId");
    const auto platform = intMember(*doc, "platform");
    const auto digest = stringMember(*doc, "salt");
    if (!playerId || !gameId || !platform || !digest) {
        return Answer::failure(400, kBadRequest);
    }
    // The signed text is the three numbers in decimal with nothing between them: player 42 with
    // game 8 and platform 2 gives "8242". It is built from the numbers as sent, so a wrong game id
    // with a digest that does not match answers 401, not 400.
    if (!isSignedBy(salts_, *playerId,
                    std::to_string(*gameId) + std::to_string(*platform) + std::to_string(*playerId),
                    *digest)) {
        return Answer::failure(401, kBadSignature);
    }
    if (*gameId != kGameId || *platform != kPlatform) {
        return Answer::failure(400, kBadRequest);
    }
    if (!store_.confirmPlayer(*playerId)) {
        return Answer::failure(404, kUnknownPlayer);
    }
    return Answer::success([id = *playerId, values = store_.bestValues(*playerId)](JsonWriter& w) {
        writePlayerRecords(w, id, values);
    });
}

// Needs no digest and answers with id, nickname and avatar only; the country and the confirmed
// flag are left out.
PlayerServiceApi::Answer PlayerServiceApi::getPlayer(const httplib::Params& params,
                                                     const std::string&) {
    const auto id = intParameter(params, "id");
    if (!id) {
        return Answer::failure(400, kBadRequest);
    }
    const auto player = store_.findPlayer(*id);
    if (!player) {
        return Answer::failure(404, kUnknownPlayer);
    }
    return Answer::success(
        [p = *player](JsonWriter& w) { writeProfile(w, "id", p.id, p.nickName, p.avatar); });
}

PlayerServiceApi::Answer PlayerServiceApi::selfUpdate(const httplib::Params&,
                                                      const std::string& body) {
    auto doc = parseObject(body);
    if (!doc) {
        return Answer::failure(400, kBadRequest);
    }
    const auto id = intMember(*doc, "id");
    const auto nickName = stringMember(*doc, "nickName");
    const auto digest = stringMember(*doc, "salt");
    const auto avatar = avatarMember(*doc);
    if (!id || !nickName || !digest || !avatar) {
        return Answer::failure(400, kBadRequest);
    }
    // Stored, it would be echoed in every answer naming the player, which strict JSON readers
    // then refuse whole.
    if (!isWellFormedUtf8(*nickName)) {
        return Answer::failure(400, "nickname is not valid UTF-8");
    }
    if (!isSignedBy(salts_, *id, *nickName, *digest)) {
        return Answer::failure(401, kBadSignature);
    }
    // These limits are tested after the digest, so an unsigned request learns nothing about them.
    // A nickname of 14 characters or a part number without a picture ends here, before the store
    // is touched.
    if (!isAcceptableNickName(*nickName) || !isDrawableAvatar(*avatar)) {
        return Answer::failure(400, kBadRequest);
    }
    if (!store_.updateProfile(*id, *nickName, *avatar)) {
        return Answer::failure(404, kUnknownPlayer);
    }
    return Answer::success([id = *id, nickName = *nickName, avatar = *avatar](JsonWriter& w) {
        writeProfile(w, "id", id, nickName, avatar);
    });
}

// Takes a batch of values as a whole: each check runs over all the records before the store is
// called, so one bad element means that none is stored. An empty array passes the checks on
// elements and simply returns the current best values.
PlayerServiceApi::Answer PlayerServiceApi::submitRecords(const httplib::Params&,
                                                         const std::string& body) {
    // The wait comes before parsing, so refused requests are delayed too, and the thread serving
    // the request sleeps through it.
    if (submitDelay_.count() > 0) {
        std::this_thread::sleep_for(submitDelay_);
    }
    auto doc = parseObject(body);
    if (!doc) {
        return Answer::failure(400, kBadRequest);
    }
    const auto playerId = intMember(*doc, "playerId");
    const auto digest = stringMember(*doc, "salt");
    auto records = doc->FindMember("playerRecords");
    if (!playerId || !digest || records == doc->MemberEnd() || !records->value.IsArray()) {
        return Answer::failure(400, kBadRequest);
    }
    // The signed text starts with the number of records, followed by owner, leaderboard and value
    // of each in the order sent. One record of player 42 with leaderboard id 3 and value 150 gives
    // "1" + "42" + "3" + "150", that is "1423150". The client must build the same text, so the
    // order here cannot change on its own.
    std::string signedFields = std::to_string(records->value.Size());
    std::vector<BestValue> values;
    bool wellFormed = true;
    bool allOwn = true;
    for (const auto& element : records->value.GetArray()) {
        // An element may be any JSON value, and intMember may only be called on an object.
        const auto owner = element.IsObject() ? intMember(element, "playerId") : std::nullopt;
        const auto leaderboardId =
            element.IsObject() ? intMember(element, "leaderboardId") : std::nullopt;
        const auto value = element.IsObject() ? intMember(element, "value") : std::nullopt;
        if (!owner || !leaderboardId || !value) {
            wellFormed = false;
            break;
        }
        signedFields +=
            std::to_string(*owner) + std::to_string(*leaderboardId) + std::to_string(*value);
        // Only noted here and acted on after the digest is compared, so that a mismatched digest
        // answers 401 whoever the records name.
        allOwn = allOwn && *owner == *playerId;
        values.push_back({*leaderboardId, *value});
    }
    if (!wellFormed) {
        return Answer::failure(400, kBadRequest);
    }
    if (!isSignedBy(salts_, *playerId, signedFields, *digest)) {
        return Answer::failure(401, kBadSignature);
    }
    // A player records values for himself only.
    if (!allOwn) {
        return Answer::failure(400, kBadRequest);
    }
    for (const BestValue& v : values) {
        if (!isLeaderboard(v.leaderboardId)) {
            return Answer::failure(404, kUnknownLeaderboard);
        }
    }
    const auto player = store_.findPlayer(*playerId);
    if (!player) {
        return Answer::failure(404, kUnknownPlayer);
    }
    if (!player->confirmed) {
        return Answer::failure(403, "player not confirmed");
    }
    if (!store_.submitValues(*playerId, values)) {
        return Answer::failure(500, kStorageFailed);
    }
    // The values are read back after storing, so the answer shows what now counts: with 200 stored
    // and 150 submitted, it says 200.
    return Answer::success([id = *playerId, best = store_.bestValues(*playerId)](JsonWriter& w) {
        writePlayerRecords(w, id, best);
    });
}

PlayerServiceApi::Answer PlayerServiceApi::ping(const httplib::Params&, const std::string& body) {
    auto doc = parseObject(body);
    if (!doc) {
        return Answer::failure(400, kBadRequest);
    }
    const auto playerId = intMember(*doc, "playerId");
    const auto digest = stringMember(*doc, "salt");
    if (!playerId || !digest) {
        return Answer::failure(400, kBadRequest);
    }
    // The id is the only field to sign, so its decimal form is the whole signed text.
    if (!isSignedBy(salts_, *playerId, std::to_string(*playerId), *digest)) {
        return Answer::failure(401, kBadSignature);
    }
    if (!store_.notePing(*playerId, static_cast<std::int64_t>(std::time(nullptr)))) {
        return Answer::failure(404, kUnknownPlayer);
    }
    return Answer::success([id = *playerId](JsonWriter& w) {
        w.StartObject();
        w.Key("playerId");
        w.Int(id);
        w.EndObject();
    });
}

// Having no record on a leaderboard is a normal state, not an error. The entry is then filled from
// the player, and rank and value keep their defaults.
RankedEntry PlayerServiceApi::ownEntry(const StoredPlayer& player, int leaderboardId) {
    if (auto entry = store_.entryOf(player.id, leaderboardId)) {
        return *entry;
    }
    RankedEntry unranked;
    unranked.playerId = player.id;
    unranked.nickName = player.nickName;
    unranked.avatar = player.avatar;
    unranked.country = player.country;
    return unranked;
}

PlayerServiceApi::Answer PlayerServiceApi::leaderboardRecords(const httplib::Params& params,
                                                              const std::string&) {
    const auto leaderboardId = intParameter(params, "id");
    const auto pageSize = intParameter(params, "page_size");
    const auto playerId = intParameter(params, "player_id");
    // A negative size has to be refused here because SQLite takes a negative LIMIT as no limit,
    // which would get round kMaxPageSize.
    if (!leaderboardId || !pageSize || !playerId || *pageSize < 0) {
        return Answer::failure(400, kBadRequest);
    }
    if (!isLeaderboard(*leaderboardId)) {
        return Answer::failure(404, kUnknownLeaderboard);
    }
    const auto player = store_.findPlayer(*playerId);
    if (!player) {
        return Answer::failure(404, kUnknownPlayer);
    }
    // The caller's own entry comes first, wherever it ranks; the page follows.
    RankedEntry own = ownEntry(*player, *leaderboardId);
    // A page size of 0 gives an empty page, and the answer then holds the caller's own entry
    // alone.
    auto page = store_.topEntries(*leaderboardId, std::min(*pageSize, kMaxPageSize));
    return Answer::success(
        [own = std::move(own), page = std::move(page), me = *playerId](JsonWriter& w) {
            w.StartArray();
            writeEntry(w, own, true);
            for (const RankedEntry& entry : page) {
                // A caller who ranks within the page appears twice, first and again at his place,
                // and both entries are marked as his.
                writeEntry(w, entry, entry.playerId == me);
            }
            w.EndArray();
        });
}

// A known player without a record still gets code 200, with the unranked entry from ownEntry; 404
// is for an unknown leaderboard or player.
PlayerServiceApi::Answer PlayerServiceApi::getPlayerRecord(const httplib::Params& params,
                                                           const std::string&) {
    const auto playerId = intParameter(params, "playerId");
    const auto leaderboardId = intParameter(params, "leaderboardId");
    if (!playerId || !leaderboardId) {
        return Answer::failure(400, kBadRequest);
    }
    if (!isLeaderboard(*leaderboardId)) {
        return Answer::failure(404, kUnknownLeaderboard);
    }
    const auto player = store_.findPlayer(*playerId);
    if (!player) {
        return Answer::failure(404, kUnknownPlayer);
    }
    return Answer::success(
        [own = ownEntry(*player, *leaderboardId)](JsonWriter& w) { writeEntry(w, own, true); });
}
