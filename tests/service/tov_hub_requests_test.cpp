/*
 * Pins down the requests the hub client builds: URL, headers, JSON body and digest. Tests call a
 * build function with the shared offline settings, then compare the body as text or parse it back
 * to look at member order and values. Expected digests are recomputed here from the salt table, so
 * a change in what gets signed, or in its order, shows up as a mismatch.
 */
#include "service/tov_hub_requests.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <climits>
#include <string>
#include <vector>

#include "service/sha256.h"
#include "tests/service/service_test_settings.h"

namespace {

using engine::HttpRequest;
using stackvale::test::offlineServiceSettings;

const ServiceSettings settings = offlineServiceSettings();
const std::string base = "https://127.0.0.1:9";
const std::vector<std::string> jsonHeader = {"Content-Type: application/json; charset=utf-8"};

// The index must lie inside the salt table; the cast would turn a negative one into a huge size_t.
std::string salt(int index) {
    return settings.salts[static_cast<std::size_t>(index)];
}

rapidjson::Document parse(const std::string& body) {
    rapidjson::Document document;
    document.Parse(body.c_str());
    // EXPECT rather than ASSERT, since ASSERT returns without a value and would not compile here.
    // A bad body is reported and the test goes on.
    EXPECT_FALSE(document.HasParseError()) << body;
    return document;
}

// rapidjson keeps members in document order, so comparing this list checks the order and also
// catches a missing or extra member.
std::vector<std::string> memberNames(const rapidjson::Value& object) {
    std::vector<std::string> names;
    for (const auto& m : object.GetObject()) {
        names.emplace_back(m.name.GetString());
    }
    return names;
}

// The salt member carries the digest, not the salt itself. The temporary document lives until the
// string has been copied out of it.
std::string digestIn(const std::string& body) {
    return parse(body)["salt"].GetString();
}

// Comparing the full text fixes the four-space indent and the member order. The digest covers salt
// 7, then game id 8, platform 2 and player id 7 run together as 827, which is not the order of the
// members in the body.
TEST(TovHubRequests, ConfirmIsAPrettyPrintedSignedPost) {
    const TovHubRequest request = buildConfirmRequest(settings, 7);
    EXPECT_EQ(request.method, HttpRequest::Type::POST);
    EXPECT_EQ(request.url, base + "/v1/player/confirm");
    EXPECT_EQ(request.headers, jsonHeader);
    EXPECT_EQ(request.body,
              "{\n"
              "    \"requestId\": 0,\n"
              "    \"playerId\": 7,\n"
              "    \"platform\": 2,\n"
              "    \"gameId\": 8,\n"
              "    \"salt\": \"" +
                  sha256(salt(7) + "827") +
                  "\"\n"
                  "}");
}

TEST(TovHubRequests, RegistryIsAnUnsignedPost) {
    const TovHubRequest request = buildRegistryRequest(settings);
    EXPECT_EQ(request.method, HttpRequest::Type::POST);
    EXPECT_EQ(request.url, base + "/v1/player/registry");
    EXPECT_EQ(request.headers, jsonHeader);
    EXPECT_EQ(request.body, "{\n    \"requestId\": 0,\n    \"gameId\": 8,\n    \"platform\": 2\n}");
}

// C++ keeps the sign in a remainder, so negative ids need 100 added: -7 % 100 is -7, giving 93,
// and INT_MIN leaves -48, giving 52. An exact multiple such as -100 must give 0, not 100. The ping
// digest signs the id with its minus sign.
TEST(TovHubRequests, SaltIsChosenByPlayerIdModulo100ForAnyId) {
    struct Case {
        int playerId;
        int saltIndex;
    };
    const Case cases[] = {{1234, 34}, {100, 0}, {99, 99},  {1, 1},        {0, 0},
                          {-1, 99},   {-7, 93}, {-100, 0}, {INT_MAX, 47}, {INT_MIN, 52}};
    for (const Case& c : cases) {
        EXPECT_EQ(saltIndexForPlayer(c.playerId), c.saltIndex) << c.playerId;
        EXPECT_EQ(digestIn(buildPingRequest(settings, c.playerId).body),
                  sha256(salt(c.saltIndex) + std::to_string(c.playerId)))
            << c.playerId;
    }
}

// Id 1234 picks salt 34. The digest is taken over the raw nickname, before JSON escapes the quote
// in the third one. Parts left unset here, such as brow, must still appear in the avatar object.
TEST(TovHubRequests, UpdateSignsTheNicknameUnchangedAndSendsTheAvatarInProtocolOrder) {
    Avatar avatar;
    avatar.body = {1, 2};
    avatar.hair = {12, 3};
    avatar.eye = {3, 5};
    avatar.frame = {7, 6};
    for (const std::string nick : {"", "Rook", "a b\"c", "Zoë"}) {
        const TovHubRequest request = buildUpdatePlayerRequest(settings, 1234, avatar, nick);
        EXPECT_EQ(request.url, base + "/v1/player/self-update");
        EXPECT_EQ(digestIn(request.body), sha256(salt(34) + nick)) << nick;
        const rapidjson::Document body = parse(request.body);
        EXPECT_EQ(memberNames(body),
                  (std::vector<std::string>{"requestId", "id", "nickName", "avatar", "salt"}));
        EXPECT_EQ(body["id"].GetInt(), 1234);
        EXPECT_EQ(body["nickName"].GetString(), nick);
        EXPECT_EQ(memberNames(body["avatar"]),
                  (std::vector<std::string>{"hair", "body", "eye", "brow", "mouth", "clothes",
                                            "background", "frame"}));
        EXPECT_EQ(body["avatar"]["hair"]["part"].GetInt(), 12);
        EXPECT_EQ(body["avatar"]["hair"]["color"].GetInt(), 3);
        EXPECT_EQ(body["avatar"]["eye"]["color"].GetInt(), 5);
        EXPECT_EQ(body["avatar"]["frame"]["part"].GetInt(), 7);
        EXPECT_EQ(memberNames(body["avatar"]["body"]), (std::vector<std::string>{"part", "color"}));
    }
}

// The records come in with player id 0 and must go out with 5. The signed text after the salt is
// the record count, then id, leaderboard and value of each record with no separators: 2517420518-3
// here.
TEST(TovHubRequests, SubmitSignsEveryRecordWithTheClientsOwnId) {
    const TovHubRequest request =
        buildSubmitRecordsRequest(settings, 5, {{0, 17, 420}, {0, 18, -3}});
    EXPECT_EQ(request.url, base + "/v1/player/submit-records");
    EXPECT_EQ(digestIn(request.body), sha256(salt(5) + "2" +
                                             "5"
                                             "17"
                                             "420" +
                                             "5"
                                             "18"
                                             "-3"));
    const rapidjson::Document body = parse(request.body);
    EXPECT_EQ(memberNames(body),
              (std::vector<std::string>{"requestId", "playerId", "salt", "playerRecords"}));
    const auto& records = body["playerRecords"];
    ASSERT_EQ(records.Size(), 2u);
    EXPECT_EQ(memberNames(records[0]),
              (std::vector<std::string>{"playerId", "leaderboardId", "value"}));
    EXPECT_EQ(records[0]["playerId"].GetInt(), 5);
    EXPECT_EQ(records[1]["playerId"].GetInt(), 5);
    EXPECT_EQ(records[1]["leaderboardId"].GetInt(), 18);
    EXPECT_EQ(records[1]["value"].GetInt(), -3);

    // With no records the count 0 is still signed, and the member stays an empty array instead of
    // being left out.
    const TovHubRequest none = buildSubmitRecordsRequest(settings, 5, {});
    EXPECT_EQ(digestIn(none.body), sha256(salt(5) + "0"));
    EXPECT_TRUE(parse(none.body)["playerRecords"].IsArray());
    EXPECT_EQ(parse(none.body)["playerRecords"].Size(), 0u);
}

TEST(TovHubRequests, PingSendsIdAndDigest) {
    const rapidjson::Document body = parse(buildPingRequest(settings, 42).body);
    EXPECT_EQ(memberNames(body), (std::vector<std::string>{"requestId", "playerId", "salt"}));
    EXPECT_EQ(body["requestId"].GetInt(), 0);
    EXPECT_EQ(body["playerId"].GetInt(), 42);
}

// The URLs must match to the character, including parameter order and the minus in player_id=-4.
// Reads carry the JSON content type even though they have no body.
TEST(TovHubRequests, ReadsAreBodilessGetsWithLiteralQueries) {
    struct Case {
        TovHubRequest request;
        std::string url;
    };
    const Case cases[] = {
        {buildPlayerDetailRequest(settings, 42), base + "/v1/player/get?id=42"},
        {buildLeaderboardRecordsRequest(settings, 17, 25, -4),
         base + "/v1/game/leaderboard-records?id=17&page_size=25&player_id=-4"},
        {buildGetPlayerRecordRequest(settings, 42, 18),
         base + "/v1/player/get-player-record?playerId=42&leaderboardId=18"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.request.method, HttpRequest::Type::GET);
        EXPECT_EQ(c.request.url, c.url);
        EXPECT_EQ(c.request.headers, jsonHeader);
        EXPECT_TRUE(c.request.body.empty());
    }
}

}  // namespace
