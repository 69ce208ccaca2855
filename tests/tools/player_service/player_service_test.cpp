/*
 * Exercises a player service over HTTPS and judges it by the "code" and "payload" of its JSON
 * replies. One service instance is started for the suite and shared through a static pointer, so
 * players and scores left by one test stay visible to the next. The helpers build JSON by hand,
 * sign the concatenated field values with a salt picked by player id, and send everything through
 * one call function. Order matters: a player has to be registered and then confirmed before its
 * records are accepted.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/sha.h>
#include <rapidjson/document.h>

#include <fstream>
#include <set>
#include <string>

#include "tests/support/player_service_fixture.h"

namespace {

using stackvale::test::PlayerServiceFixture;

std::string sha256Hex(const std::string& text) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    // Two hex digits per byte plus a terminator: 32 digest bytes need 65 chars.
    char hex[2 * SHA256_DIGEST_LENGTH + 1];
    for (std::size_t i = 0; i < SHA256_DIGEST_LENGTH; ++i) {
        // Each write puts two digits and a NUL, and the next write overwrites that NUL. The last
        // one stays at index 64 and ends the string that is returned.
        std::snprintf(hex + 2 * i, 3, "%02x", digest[i]);
    }
    return hex;
}

// Lines are kept exactly as read, without trimming. If the file cannot be opened the set is empty,
// so the country check fails instead of passing unnoticed.
std::set<std::string> listedCountries() {
    std::ifstream in(STACKVALE_SOURCE_DIR "/tools/player-service/country_codes.txt");
    std::set<std::string> codes;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] != '#') {
            codes.insert(line);
        }
    }
    return codes;
}

// Several parts sit on the highest index the registration test allows, such as hair 15 of 16 and
// clothes 16 of 17, so an accepted update also covers the upper edge of those ranges.
const char* const kAvatarJson =
    R"({"hair":{"part":15,"color":7},"body":{"part":7,"color":0},"eye":{"part":3,"color":5},)"
    R"("brow":{"part":2,"color":1},"mouth":{"part":9,"color":2},"clothes":{"part":16,"color":3},)"
    R"("background":{"part":7,"color":4},"frame":{"part":0,"color":6}})";

class PlayerServiceTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { service_ = new PlayerServiceFixture; }
    static void TearDownTestSuite() {
        // A non-fatal check, so the fixture is still deleted when stopping fails.
        EXPECT_TRUE(service_->stop()) << "the service ends cleanly on SIGTERM";
        delete service_;
        service_ = nullptr;
    }
    // A fatal failure here keeps the test body from running against a service that never started.
    void SetUp() override { ASSERT_TRUE(service_->started()) << service_->error(); }

    /// The envelope of a call; "code" -1 when the HTTP exchange itself failed.
    rapidjson::Document call(const std::string& path, const std::string& body = "") {
        httplib::SSLClient client("127.0.0.1", port());
        client.set_ca_cert_path(service_->caFile().c_str());
        client.enable_server_certificate_verification(true);
        // An empty body selects GET, so a POST without a body cannot be sent through this helper.
        auto result = body.empty()
                          ? client.Get(path.c_str())
                          : client.Post(path.c_str(), body, "application/json; charset=utf-8");
        rapidjson::Document doc;
        // Refusals such as 401 or 404 are read from the envelope, so they must arrive with HTTP
        // status 200; any other status turns into -1.
        if (!result || result->status != 200) {
            doc.Parse(R"({"code": -1})");
        } else {
            // Parse copies the strings into the document, which therefore stays valid after the
            // HTTP result is gone.
            doc.Parse(result->body.c_str());
        }
        return doc;
    }

    // Takes the digits after the last colon, so a base URL ending in ":8443" gives 8443.
    int port() const {
        const std::string& url = service_->baseUrl();
        return std::stoi(url.substr(url.rfind(':') + 1));
    }

    // The salt goes in front of the fields. C++ keeps the sign in %, hence the second step: id
    // 1234 uses salt 34, while -7 gives -7, then 93.
    std::string sign(int playerId, const std::string& fields) {
        return sha256Hex(service_->settings().salts[((playerId % 100) + 100) % 100] + fields);
    }

    int registerPlayer() {
        auto doc = call("/v1/player/registry", R"({"requestId": 0, "gameId": 8, "platform": 2})");
        EXPECT_EQ(doc["code"].GetInt(), 200);
        return doc["payload"]["playerId"].GetInt();
    }

    // The digest the service accepts covers game id, platform and player id without separators, so
    // player 41 signs "8241". The caller supplies it, which lets tests pass a wrong one.
    int confirm(int id, const std::string& digest) {
        const std::string body = R"({"requestId": 0, "playerId": )" + std::to_string(id) +
                                 R"(, "platform": 2, "gameId": 8, "salt": ")" + digest + "\"}";
        return call("/v1/player/confirm", body)["code"].GetInt();
    }

    int newConfirmedPlayer() {
        const int id = registerPlayer();
        EXPECT_EQ(confirm(id, sign(id, "82" + std::to_string(id))), 200);
        return id;
    }

    // An owner of 0 means the sender, and an empty digest means a correct one is computed. The
    // sender's salt signs even a record owned by someone else. Player 41 sending 500 to
    // leaderboard 17 signs "14117500".
    int submit(int id, int leaderboardId, int value, int owner = 0, std::string digest = "") {
        if (owner == 0) {
            owner = id;
        }
        const std::string fields =
            "1" + std::to_string(owner) + std::to_string(leaderboardId) + std::to_string(value);
        if (digest.empty()) {
            digest = sign(id, fields);
        }
        const std::string body = R"({"requestId": 0, "playerId": )" + std::to_string(id) +
                                 R"(, "salt": ")" + digest +
                                 R"(", "playerRecords": [{"playerId": )" + std::to_string(owner) +
                                 R"(, "leaderboardId": )" + std::to_string(leaderboardId) +
                                 R"(, "value": )" + std::to_string(value) + "}]}";
        return call("/v1/player/submit-records", body)["code"].GetInt();
    }

    // The nickname is pasted in unescaped, so it must not contain quotes or backslashes. A digest
    // over the nickname alone is enough; the avatar is not part of it.
    int update(int id, const std::string& nickName, const std::string& digest) {
        const std::string body = R"({"requestId": 0, "id": )" + std::to_string(id) +
                                 R"(, "nickName": ")" + nickName + R"(", "avatar": )" +
                                 kAvatarJson + R"(, "salt": ")" + digest + "\"}";
        return call("/v1/player/self-update", body)["code"].GetInt();
    }

    std::string nickNameOf(int id) {
        auto doc = call("/v1/player/get?id=" + std::to_string(id));
        return doc["code"].GetInt() == 200 ? doc["payload"]["nickName"].GetString() : "";
    }

    static PlayerServiceFixture* service_;
};

PlayerServiceFixture* PlayerServiceTest::service_ = nullptr;

TEST_F(PlayerServiceTest, NewPlayersGetANicknameAnAvatarInRangeAndAListedCountry) {
    const std::set<std::string> countries = listedCountries();
    const char* members[] = {"hair",  "body",    "eye",        "brow",
                             "mouth", "clothes", "background", "frame"};
    // Exclusive upper bounds, in the same order as the member names: hair may be 0 to 15.
    const int partCounts[] = {16, 8, 8, 8, 10, 17, 8, 8};
    std::set<int> ids;
    for (int n = 0; n < 5; ++n) {
        auto doc = call("/v1/player/registry", R"({"requestId": 0, "gameId": 8, "platform": 2})");
        ASSERT_EQ(doc["code"].GetInt(), 200);
        const auto& payload = doc["payload"];
        const int id = payload["playerId"].GetInt();
        EXPECT_TRUE(ids.insert(id).second);
        const std::string nickName = payload["nickName"].GetString();
        EXPECT_FALSE(nickName.empty());
        EXPECT_LE(nickName.size(), 13u);
        for (int i = 0; i < 8; ++i) {
            const auto& pair = payload["avatar"][members[i]];
            EXPECT_GE(pair["part"].GetInt(), 0);
            EXPECT_LT(pair["part"].GetInt(), partCounts[i]) << members[i];
            EXPECT_GE(pair["color"].GetInt(), 0);
            EXPECT_LT(pair["color"].GetInt(), 8) << members[i];
        }
        auto own = call("/v1/player/get-player-record?playerId=" + std::to_string(id) +
                        "&leaderboardId=17");
        ASSERT_EQ(own["code"].GetInt(), 200);
        EXPECT_EQ(countries.count(own["payload"]["country"].GetString()), 1u);
        EXPECT_EQ(nickNameOf(id), nickName);
    }
}

TEST_F(PlayerServiceTest, ABadDigestIsRefusedAndChangesNothing) {
    const int id = registerPlayer();
    // The signed text is right but the salt is the neighbouring one, wrapping from 99 to 0.
    const std::string otherSalt =
        sha256Hex(service_->settings().salts[(id + 1) % 100] + "82" + std::to_string(id));
    EXPECT_EQ(confirm(id, otherSalt), 401);
    EXPECT_EQ(confirm(id, sign(id, "82" + std::to_string(id)).substr(1) + "0"), 401);
    // This request is correctly signed, so 403 comes from the player's state and not from the
    // digest.
    EXPECT_EQ(submit(id, 17, 500), 403) << "still unconfirmed";

    EXPECT_EQ(confirm(id, sign(id, "82" + std::to_string(id))), 200);
    const std::string before = nickNameOf(id);
    EXPECT_EQ(update(id, "Mallory", sign(id, "Someone")), 401);
    EXPECT_EQ(nickNameOf(id), before);
    // Signed for 501 but sent with 500, so the digest must cover the value.
    EXPECT_EQ(submit(id, 17, 500, id, sign(id, "1" + std::to_string(id) + "17" + "501")), 401);
    const std::string ping =
        R"({"requestId": 0, "playerId": )" + std::to_string(id) + R"(, "salt": "00"})";
    EXPECT_EQ(call("/v1/player/player-ping", ping)["code"].GetInt(), 401);
    auto own =
        call("/v1/player/get-player-record?playerId=" + std::to_string(id) + "&leaderboardId=17");
    EXPECT_EQ(own["payload"]["rank"].GetInt(), 0) << "nothing was recorded";

    // The same kinds of request now pass with matching digests, which shows the digest caused the
    // earlier refusals.
    EXPECT_EQ(update(id, "Nova", sign(id, "Nova")), 200);
    EXPECT_EQ(nickNameOf(id), "Nova");
    const std::string goodPing = R"({"requestId": 0, "playerId": )" + std::to_string(id) +
                                 R"(, "salt": ")" + sign(id, std::to_string(id)) + "\"}";
    EXPECT_EQ(call("/v1/player/player-ping", goodPing)["code"].GetInt(), 200);
}

TEST_F(PlayerServiceTest, SaltIndexIsNonNegativeForNegativeIds) {
    // A correctly signed request for an id nobody has passes the digest check, then finds no one.
    EXPECT_EQ(confirm(-7, sign(-7, "82-7")), 404);
    // Salt 7 is what dropping the minus sign would select; the service must use 93.
    EXPECT_EQ(confirm(-7, sha256Hex(service_->settings().salts[7] + "82-7")), 401);
}

TEST_F(PlayerServiceTest, RefusesRecordsForSomeoneElseAndProfilesItCannotDraw) {
    const int id = newConfirmedPlayer();
    const int other = newConfirmedPlayer();
    // The digest is valid here, so 400 rather than 401 shows that the owner mismatch itself is
    // refused.
    EXPECT_EQ(submit(id, 17, 999, other), 400);
    EXPECT_EQ(submit(id, 99, 5), 404) << "unknown leaderboard";
    EXPECT_EQ(update(id, "", sign(id, "")), 400);
    // Fourteen letters, one more than the longest nickname registration may hand out.
    EXPECT_EQ(update(id, "FourteenLetter", sign(id, "FourteenLetter")), 400);
    auto own = call("/v1/player/get-player-record?playerId=" + std::to_string(other) +
                    "&leaderboardId=17");
    EXPECT_EQ(own["payload"]["rank"].GetInt(), 0);
    EXPECT_NE(call("/v1/player/get?id=999999")["code"].GetInt(), 200);
    EXPECT_NE(call("/v1/player/get?id=abc")["code"].GetInt(), 200);
}

TEST_F(PlayerServiceTest, LeaderboardRanksByBestValueWithTheCallersEntryFirst) {
    // Each test suite run has its own database, but other tests add players: use leaderboard 18
    // values far above theirs so these four hold the top places.
    const int a = newConfirmedPlayer(), b = newConfirmedPlayer(), c = newConfirmedPlayer(),
              d = newConfirmedPlayer();
    // After these submissions a holds 1,000,090, b and c 1,000,080 and d 1,000,010, which ranks
    // them 1 to 4 in the order a, b, c, d.
    ASSERT_EQ(submit(a, 18, 1'000'050), 200);
    ASSERT_EQ(submit(b, 18, 1'000'080), 200);
    ASSERT_EQ(submit(c, 18, 1'000'080), 200);  // ties with b, reached later
    ASSERT_EQ(submit(d, 18, 1'000'010), 200);
    ASSERT_EQ(submit(a, 18, 1'000'090), 200);
    ASSERT_EQ(submit(a, 18, 20), 200);  // a worse value keeps the best
    ASSERT_EQ(submit(d, 17, 5), 200);   // the other leaderboard stays apart

    auto page =
        call("/v1/game/leaderboard-records?id=18&page_size=2&player_id=" + std::to_string(d));
    ASSERT_EQ(page["code"].GetInt(), 200);
    const auto& entries = page["payload"];
    // The caller's entry comes on top of page_size, so d sees ranks 4, 1, 2.
    ASSERT_EQ(entries.Size(), 3u) << "own entry, then a page of two";
    EXPECT_EQ(entries[0]["rank"].GetInt(), 4);
    EXPECT_EQ(entries[0]["value"].GetInt(), 1'000'010);
    EXPECT_TRUE(entries[0]["isMine"].GetBool());
    EXPECT_EQ(entries[1]["rank"].GetInt(), 1);
    EXPECT_EQ(entries[1]["value"].GetInt(), 1'000'090);
    EXPECT_EQ(entries[2]["rank"].GetInt(), 2);
    EXPECT_EQ(entries[2]["nickName"].GetString(), nickNameOf(b));
    EXPECT_FALSE(entries[1]["isMine"].GetBool());

    auto full =
        call("/v1/game/leaderboard-records?id=18&page_size=25&player_id=" + std::to_string(c));
    const auto& rows = full["payload"];
    ASSERT_GE(rows.Size(), 5u);
    EXPECT_EQ(rows[0]["rank"].GetInt(), 3);
    int mine = 0;
    // Row 0 is the caller's extra entry and is skipped. From row 1 on, the index equals the rank,
    // so c appears again at row 3 and is the single row counted as its own.
    for (rapidjson::SizeType i = 1; i < rows.Size(); ++i) {
        EXPECT_EQ(rows[i]["rank"].GetInt(), static_cast<int>(i));
        mine += rows[i]["isMine"].GetBool() ? 1 : 0;
    }
    EXPECT_EQ(mine, 1);
    EXPECT_TRUE(rows[3]["isMine"].GetBool());

    auto own =
        call("/v1/player/get-player-record?playerId=" + std::to_string(c) + "&leaderboardId=18");
    ASSERT_EQ(own["code"].GetInt(), 200);
    EXPECT_EQ(own["payload"]["rank"].GetInt(), 3);
    EXPECT_EQ(own["payload"]["value"].GetInt(), 1'000'080);
    EXPECT_TRUE(own["payload"]["isMine"].GetBool());
    EXPECT_NE(
        call("/v1/game/leaderboard-records?id=18&page_size=25&player_id=999999")["code"].GetInt(),
        200);
}

}  // namespace
