/*
 * Drives a running player service over HTTPS on the loopback address and checks its answers, its
 * refusals and its use of memory and connections. The PlayerServiceTest tests share one service
 * and its data, so they register players of their own. Requests are JSON text, signed with a salt
 * chosen by player id and sent through helpers that open a new connection per call; tests of
 * framing, timeouts and keep-alive use their own client. An HTTP status and the "code" inside the
 * answer are separate results. The page test starts its own service.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/sha.h>
#include <rapidjson/document.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tests/support/headless_env.h"
#include "tests/support/player_service_fixture.h"

namespace {

using stackvale::test::PlayerServiceFixture;

// Turns the 32 digest bytes into 64 lower-case hex digits; the buffer's 65th place is for the
// closing NUL.
std::string sha256Hex(const std::string& text) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    char hex[2 * SHA256_DIGEST_LENGTH + 1];
    for (std::size_t i = 0; i < SHA256_DIGEST_LENGTH; ++i) {
        // Each round writes two digits and a NUL, and the next round overwrites that NUL. The zero
        // in the format keeps the width fixed, so byte 10 becomes "0a".
        std::snprintf(hex + 2 * i, 3, "%02x", digest[i]);
    }
    return hex;
}

// Returns an empty set when the list cannot be opened, and a country looked up in it then fails
// the test.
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

/// The process's peak resident memory in KiB, 0 when it cannot be read.
long peakResidentKib(pid_t pid) {
    // The kernel's line looks like "VmHWM: 5120 kB"; stol skips the blanks after the six-character
    // label and stops at the unit, giving 5120. The value is a high-water mark, so the difference
    // of two readings shows growth past the earlier peak, even if the memory was freed in between.
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);) {
        if (line.compare(0, 6, "VmHWM:") == 0) {
            return std::stol(line.substr(6));
        }
    }
    return 0;
}

// 65536 bytes. It has to agree with the service's own limit, because a body of this size must be
// accepted and one byte more refused.
constexpr std::size_t kRequestLimit = 64 * 1024;
const char* const kRegistryBody = R"({"requestId": 0, "gameId": 8, "platform": 2})";

// Hair 15, body 7, mouth 9, clothes 16 and background 7 are the highest parts in range, so an
// accepted update also covers the upper ends. Compare partCounts below.
const char* const kAvatarJson =
    R"({"hair":{"part":15,"color":7},"body":{"part":7,"color":0},"eye":{"part":3,"color":5},)"
    R"("brow":{"part":2,"color":1},"mouth":{"part":9,"color":2},"clothes":{"part":16,"color":3},)"
    R"("background":{"part":7,"color":4},"frame":{"part":0,"color":6}})";

// Holds one service for the whole suite and the helpers that speak to it. Most helpers return the
// answer's "code", and those that sign take the digest as a parameter, so that a test can send a
// wrong one.
class PlayerServiceTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The service hangs up on uploads it refuses: a write must fail, not end the program.
        std::signal(SIGPIPE, SIG_IGN);
        // A failed start is not reported here; SetUp asserts it before every test and prints the
        // fixture's error.
        service_ = new PlayerServiceFixture;
    }
    static void TearDownTestSuite() {
        EXPECT_TRUE(service_->stop()) << "the service ends cleanly on SIGTERM";
        delete service_;
        service_ = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(service_->started()) << service_->error(); }

    // Makes the client accept only a certificate that the fixture's CA file vouches for. Call it
    // before the client's first request.
    void trust(httplib::SSLClient& client) {
        client.set_ca_cert_path(service_->caFile().c_str());
        client.enable_server_certificate_verification(true);
    }

    /// The text of a call's answer; empty when the HTTP exchange itself failed.
    std::string exchange(const std::string& path, const std::string& body = "") {
        // A new client per call keeps the state of one connection from reaching the next call. An
        // empty body selects GET, anything else POST.
        httplib::SSLClient client("127.0.0.1", port());
        trust(client);
        auto result = body.empty()
                          ? client.Get(path.c_str())
                          : client.Post(path.c_str(), body, "application/json; charset=utf-8");
        return result && result->status == 200 ? result->body : "";
    }

    /// The envelope of a call; "code" -1 when the HTTP exchange itself failed.
    rapidjson::Document call(const std::string& path, const std::string& body = "") {
        const std::string answer = exchange(path, body);
        rapidjson::Document doc;
        doc.Parse(answer.empty() ? R"({"code": -1})" : answer.c_str());
        return doc;
    }

    /// Posts `body` in chunks of `piece` bytes, with no length announced up front.
    httplib::Result postChunked(httplib::SSLClient& client, const std::string& path,
                                const std::string& body, std::size_t piece) {
        return client.Post(
            path.c_str(),
            [&body, piece](std::size_t offset, httplib::DataSink& sink) {
                // The library calls this again with the number of bytes sent so far. For 65536
                // bytes in pieces of 4000 it sends 16 full pieces and one of 1536, then finds the
                // offset at the end and closes the body.
                if (offset >= body.size()) {
                    sink.done();
                    return true;
                }
                return sink.write(body.data() + offset, std::min(piece, body.size() - offset));
            },
            "application/json; charset=utf-8");
    }

    // The port is whatever follows the last colon of the base URL, so a URL ending in ":8443"
    // gives 8443.
    int port() const {
        const std::string& url = service_->baseUrl();
        return std::stoi(url.substr(url.rfind(':') + 1));
    }

    // Signs as the service expects: the salt at index id modulo 100, followed by the fields. In
    // C++ -7 % 100 is -7, so 100 is added and the remainder taken again, which gives 93; for 250
    // the result stays 50.
    std::string sign(int playerId, const std::string& fields) {
        return sha256Hex(service_->settings().salts[((playerId % 100) + 100) % 100] + fields);
    }

    int registerPlayer() {
        auto doc = call("/v1/player/registry", kRegistryBody);
        EXPECT_EQ(doc["code"].GetInt(), 200);
        return doc["payload"]["playerId"].GetInt();
    }

    // Returns the code inside the answer, or -1 when the exchange failed. The digest is pasted in
    // as given.
    int confirm(int id, const std::string& digest) {
        const std::string body = R"({"requestId": 0, "playerId": )" + std::to_string(id) +
                                 R"(, "platform": 2, "gameId": 8, "salt": ")" + digest + "\"}";
        return call("/v1/player/confirm", body)["code"].GetInt();
    }

    // The signed text is "82" followed by the id, so player 41 signs "8241"; the 8 and the 2 equal
    // the gameId and platform in the body that confirm sends.
    int newConfirmedPlayer() {
        const int id = registerPlayer();
        EXPECT_EQ(confirm(id, sign(id, "82" + std::to_string(id))), 200);
        return id;
    }

    // An owner of 0 stands for the caller and an empty digest for a correct one. With another
    // owner the request is still signed with the caller's salt, which lets a test send a properly
    // signed record for someone else.
    int submit(int id, int leaderboardId, int value, int owner = 0, std::string digest = "") {
        if (owner == 0) {
            owner = id;
        }
        // The fields are joined without separators: player 41, leaderboard 17 and value 500 give
        // "14117500". Order matters, as the service has to build the same text.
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

    // The nickname goes into the JSON unescaped. The encoding test depends on this to send raw
    // bytes and escape sequences, so a plain name must not contain a quote or a backslash.
    std::string selfUpdateBody(int id, const std::string& nickName, const std::string& digest) {
        return R"({"requestId": 0, "id": )" + std::to_string(id) + R"(, "nickName": ")" + nickName +
               R"(", "avatar": )" + kAvatarJson + R"(, "salt": ")" + digest + "\"}";
    }

    int update(int id, const std::string& nickName, const std::string& digest) {
        return call("/v1/player/self-update", selfUpdateBody(id, nickName, digest))["code"]
            .GetInt();
    }

    // Gives an empty string for any answer other than 200, so comparing against a known name also
    // fails when the player cannot be read.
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
    // Matched by index with members; a valid part runs from 0 to the count minus 1, so hair goes
    // up to 15.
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
        // size() counts bytes, so this is at least as strict as a limit of 13 characters.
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
        // The record endpoint answers with a country even though this player has submitted no
        // value yet.
        EXPECT_EQ(countries.count(own["payload"]["country"].GetString()), 1u);
        EXPECT_EQ(nickNameOf(id), nickName);
    }
}

TEST_F(PlayerServiceTest, ABadDigestIsRefusedAndChangesNothing) {
    const int id = registerPlayer();
    // The digest is well formed and covers the right fields, but uses the next player's salt, so
    // the choice of salt is the only thing wrong.
    const std::string otherSalt =
        sha256Hex(service_->settings().salts[(id + 1) % 100] + "82" + std::to_string(id));
    EXPECT_EQ(confirm(id, otherSalt), 401);
    // Dropping the first digit and adding a 0 keeps the length at 64, so the refusal is about the
    // content and not the format.
    EXPECT_EQ(confirm(id, sign(id, "82" + std::to_string(id)).substr(1) + "0"), 401);
    // This request is signed correctly; 403 instead of 401 shows that it fails on the missing
    // confirmation.
    EXPECT_EQ(submit(id, 17, 500), 403) << "still unconfirmed";

    EXPECT_EQ(confirm(id, sign(id, "82" + std::to_string(id))), 200);
    const std::string before = nickNameOf(id);
    // The digest is valid for a different nickname, which shows that the name sent is covered by
    // it. The submit below does the same with value 501 signed and 500 sent.
    EXPECT_EQ(update(id, "Mallory", sign(id, "Someone")), 401);
    EXPECT_EQ(nickNameOf(id), before);
    EXPECT_EQ(submit(id, 17, 500, id, sign(id, "1" + std::to_string(id) + "17" + "501")), 401);
    const std::string ping =
        R"({"requestId": 0, "playerId": )" + std::to_string(id) + R"(, "salt": "00"})";
    EXPECT_EQ(call("/v1/player/player-ping", ping)["code"].GetInt(), 401);
    auto own =
        call("/v1/player/get-player-record?playerId=" + std::to_string(id) + "&leaderboardId=17");
    // Rank 0 is what a player without a value gets.
    EXPECT_EQ(own["payload"]["rank"].GetInt(), 0) << "nothing was recorded";

    // The same calls with correct digests succeed, so the refusals above were due to the digests.
    EXPECT_EQ(update(id, "Nova", sign(id, "Nova")), 200);
    EXPECT_EQ(nickNameOf(id), "Nova");
    const std::string goodPing = R"({"requestId": 0, "playerId": )" + std::to_string(id) +
                                 R"(, "salt": ")" + sign(id, std::to_string(id)) + "\"}";
    EXPECT_EQ(call("/v1/player/player-ping", goodPing)["code"].GetInt(), 200);
}

TEST_F(PlayerServiceTest, SaltIndexIsNonNegativeForNegativeIds) {
    // A correctly signed request for an id nobody has passes the digest check, then finds no one.
    EXPECT_EQ(confirm(-7, sign(-7, "82-7")), 404);
    // 7 is the index that dropping the minus sign would give. The 401 here beside the 404 above
    // shows that the digest is checked before the player is looked up.
    EXPECT_EQ(confirm(-7, sha256Hex(service_->settings().salts[7] + "82-7")), 401);
}

TEST_F(PlayerServiceTest, RefusesRecordsForSomeoneElseAndProfilesItCannotDraw) {
    const int id = newConfirmedPlayer();
    const int other = newConfirmedPlayer();
    // The digest is correct for these fields, so the 400 comes from the owner not being the
    // caller.
    EXPECT_EQ(submit(id, 17, 999, other), 400);
    EXPECT_EQ(submit(id, 99, 5), 404) << "unknown leaderboard";
    EXPECT_EQ(update(id, "", sign(id, "")), 400);
    // 14 letters, one more than the 13 accepted in the encoding test below.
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
    // The order of these calls decides the outcome. b reaches 1,000,080 before c and so wins the
    // tie; a climbs from 1,000,050 to 1,000,090, and its later 20 changes nothing. The places are
    // a, b, c, d.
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
    ASSERT_EQ(entries.Size(), 3u) << "own entry, then a page of two";
    // The caller's entry comes on top of the page size and keeps its real rank, 4, although the
    // page holds only ranks 1 and 2.
    EXPECT_EQ(entries[0]["rank"].GetInt(), 4);
    EXPECT_EQ(entries[0]["value"].GetInt(), 1'000'010);
    EXPECT_TRUE(entries[0]["isMine"].GetBool());
    EXPECT_EQ(entries[1]["rank"].GetInt(), 1);
    EXPECT_EQ(entries[1]["value"].GetInt(), 1'000'090);
    EXPECT_EQ(entries[2]["rank"].GetInt(), 2);
    // b and c have the same value, so the name is needed to tell which of them was put second.
    EXPECT_EQ(entries[2]["nickName"].GetString(), nickNameOf(b));
    EXPECT_FALSE(entries[1]["isMine"].GetBool());

    auto full =
        call("/v1/game/leaderboard-records?id=18&page_size=25&player_id=" + std::to_string(c));
    const auto& rows = full["payload"];
    ASSERT_GE(rows.Size(), 5u);
    EXPECT_EQ(rows[0]["rank"].GetInt(), 3);
    int mine = 0;
    // Row 0 is the caller's extra entry, so from row 1 on the index equals the rank. c therefore
    // appears twice, in row 0 and in row 3, and the count from row 1 must be exactly one.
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

TEST_F(PlayerServiceTest, NicknamesThatAreNotWellFormedUtf8AreRefusedNeverStored) {
    const int id = newConfirmedPlayer();
    const std::string before = nickNameOf(id);
    // The digest is made from the decoded bytes, so it is right and the refusal must come from the
    // encoding check, 400 rather than 401. The two strings differ only for the escaped surrogate,
    // where six ASCII characters decode to the bytes ED B0 80.
    struct Case {
        const char* what;
        std::string sent;     // as it stands in the JSON text
        std::string decoded;  // as the service reads it, which the digest covers
    };
    const std::vector<Case> cases = {
        {"overlong NUL", "Ab\xC0\x80", "Ab\xC0\x80"},
        {"overlong two-byte", "Ab\xC1\xBF", "Ab\xC1\xBF"},
        {"overlong three-byte", "Ab\xE0\x80\xAF", "Ab\xE0\x80\xAF"},
        {"overlong four-byte", "Ab\xF0\x8F\xBF\xBF", "Ab\xF0\x8F\xBF\xBF"},
        {"high surrogate", "Ab\xED\xA0\x80", "Ab\xED\xA0\x80"},
        {"low surrogate", "Ab\xED\xBF\xBF", "Ab\xED\xBF\xBF"},
        {"escaped lone low surrogate", "Ab\\uDC00", "Ab\xED\xB0\x80"},
        {"past U+10FFFF", "Ab\xF4\x90\x80\x80", "Ab\xF4\x90\x80\x80"},
        {"lead byte F5", "Ab\xF5\x80\x80\x80", "Ab\xF5\x80\x80\x80"},
        {"lead byte FF", "Ab\xFF", "Ab\xFF"},
        {"lone continuation byte", "Ab\x80", "Ab\x80"},
        {"cut short at the end", "Ab\xE2\x82", "Ab\xE2\x82"},
        {"cut short before a letter", "Ab\xE2\x82z", "Ab\xE2\x82z"},
    };
    for (const Case& c : cases) {
        const std::string answer =
            exchange("/v1/player/self-update", selfUpdateBody(id, c.sent, sign(id, c.decoded)));
        rapidjson::Document doc;
        // RapidJSON does not check the encoding of strings unless this flag is set, so without it
        // a broken name in the answer would go unnoticed.
        doc.Parse<rapidjson::kParseValidateEncodingFlag>(answer.c_str());
        ASSERT_FALSE(doc.HasParseError()) << c.what << ": the answer is strict UTF-8 JSON";
        EXPECT_EQ(doc["code"].GetInt(), 400) << c.what;
        EXPECT_NE(std::string(doc["message"].GetString()).find("UTF-8"), std::string::npos)
            << c.what << ": " << doc["message"].GetString();
        // The message may say what was wrong but must not carry the refused bytes back.
        EXPECT_EQ(answer.find(c.decoded), std::string::npos) << c.what << " is not echoed";
        EXPECT_EQ(nickNameOf(id), before) << c.what;
    }
    // The edges of what is well formed still pass, counted in characters, not bytes.
    for (const std::string good : {"Zo\xC3\xAB", "\xE5\xA1\x94\xE3\x81\xAE\xE7\x8E\x8B",
                                   "\xF0\x9F\x8F\x97"
                                   "Builder",
                                   "Ab\xEF\xBF\xBD\xF4\x8F\xBF\xBF",
                                   "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
                                   "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"}) {
        // The last name is 13 two-byte letters, 26 bytes, and passes only if characters are
        // counted. Another one ends in F4 8F BF BF, the highest code point, U+10FFFF.
        EXPECT_EQ(update(id, good, sign(id, good)), 200) << good;
        EXPECT_EQ(nickNameOf(id), good);
    }
}

TEST_F(PlayerServiceTest, TheRequestLimitHoldsHoweverTheBodyIsFramed) {
    std::string atLimit = kRegistryBody;
    // Pads the valid body with blanks to exactly 65536 bytes, so pastLimit, at 65537, differs from
    // an accepted request by its length alone.
    atLimit.resize(kRequestLimit, ' ');  // JSON allows trailing white space
    const std::string pastLimit = atLimit + " ";
    httplib::SSLClient client("127.0.0.1", port());
    trust(client);
    for (const bool chunked : {false, true}) {
        SCOPED_TRACE(chunked ? "chunked" : "with a length");
        // Both framings carry the same bytes; only the way the length is made known differs.
        const auto send = [&](const std::string& body) {
            return chunked ? postChunked(client, "/v1/player/registry", body, 4000)
                           : client.Post("/v1/player/registry", body, "application/json");
        };
        auto answered = send(atLimit);
        ASSERT_TRUE(answered);
        ASSERT_EQ(answered->status, 200);
        rapidjson::Document doc;
        doc.Parse(answered->body.c_str());
        EXPECT_EQ(doc["code"].GetInt(), 200);
        // Refused with 413, or, when the service hangs up on the rest of the body first, with
        // the connection cut; never taken.
        auto refused = send(pastLimit);
        EXPECT_TRUE(!refused || refused->status == 413) << refused->status;
    }
    // A form is no JSON body; reading it would need a reader for its parts.
    auto form = client.Post("/v1/player/registry",
                            httplib::MultipartFormDataItems{{"gameId", "8", "", ""}});
    EXPECT_TRUE(!form || form->status == 415);
}

// Wherever it is sent (an endpoint, a GET endpoint, no endpoint at all), and whether it states
// its length or comes in chunks, an upload far past the limit is cut off soon after the limit:
// the service neither keeps it nor reads on.
TEST_F(PlayerServiceTest, AnEndlessChunkedUploadIsCutOffEarly) {
    for (const bool statesLength : {false, true}) {
        for (const char* path : {"/v1/player/registry", "/v1/player/get", "/v1/nothing-here"}) {
            SCOPED_TRACE(std::string(path) + (statesLength ? " with its length" : " in chunks"));
            // Taken afresh for each round, because the mark keeps what earlier rounds and tests
            // caused.
            const long peakBefore = peakResidentKib(service_->pid());
            ASSERT_GT(peakBefore, 0);
            // Far past the limit and past what loopback socket buffers hold (the service hangs
            // up after well under 1 MiB), yet quick to send.
            constexpr std::size_t kUpload = std::size_t{8} << 20;
            const std::string piece(16 * 1024, ' ');
            std::size_t offered = 0;
            httplib::SSLClient client("127.0.0.1", port());
            trust(client);
            client.set_write_timeout(5);
            client.set_read_timeout(5);
            auto send = [&](std::size_t, httplib::DataSink& sink) {
                if (offered >= kUpload) {
                    sink.done();
                    return true;
                }
                // Counted before the write, so a piece that fails to go out is included. All 512
                // pieces of 16 KiB must have been offered for the total to reach 8 MiB, and that
                // is the failure tested below.
                offered += piece.size();
                return sink.write(piece.data(), piece.size());
            };
            // The variant with a stated length passes one more argument, which can be ignored
            // because 16 KiB divides 8 MiB evenly and the pieces add up to exactly the length
            // announced.
            auto sendSized = [&](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                return send(offset, sink);
            };
            auto result = statesLength ? client.Post(path, kUpload, sendSized, "application/json")
                                       : client.Post(path, send, "application/json");
            EXPECT_TRUE(!result || result->status == 413 || result->status == 404)
                << (result ? result->status : 0);
            EXPECT_LT(offered, kUpload) << "the service stopped reading";
// The sanitizers keep freed memory resident for a while, or shadow every byte used.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
            EXPECT_LT(peakResidentKib(service_->pid()) - peakBefore, 2 * 1024)
                << "the service did not keep the upload";
#endif
            // After each cut-off the service must still answer an ordinary caller.
            EXPECT_EQ(call("/v1/player/registry", kRegistryBody)["code"].GetInt(), 200);
        }
    }
}

TEST_F(PlayerServiceTest, IdleConnectionsDoNotHoldUpOtherCallers) {
    // More silent connections (no TLS handshake, no request) than the server library's own
    // worker pool has threads on machines of up to 32 cores.
    std::vector<int> idle;
    for (int i = 0; i < 32; ++i) {
        // SOCK_CLOEXEC keeps these sockets out of any program started later from this process.
        const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port()));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        idle.push_back(fd);
    }
    httplib::SSLClient client("127.0.0.1", port());
    trust(client);
    // Well under the few seconds a stalled worker pool would keep a caller waiting.
    client.set_connection_timeout(2);
    client.set_read_timeout(2);
    auto result = client.Post("/v1/player/registry", kRegistryBody, "application/json");
    // Closed before the assertion, which would leave the test on failure and keep the 32 sockets
    // open for the tests that follow.
    for (const int fd : idle) {
        close(fd);
    }
    ASSERT_TRUE(result) << httplib::to_string(result.error());
    EXPECT_EQ(result->status, 200);
}

TEST_F(PlayerServiceTest, AConnectionInSteadyUseStaysOpen) {
    const int id = registerPlayer();
    httplib::SSLClient client("127.0.0.1", port());
    trust(client);
    // Without keep-alive the client would ask for a new connection per request and the loop would
    // prove nothing.
    client.set_keep_alive(true);
    const std::string path = "/v1/player/get?id=" + std::to_string(id);
    for (int n = 0; n < 50; ++n) {
        auto result = client.Get(path.c_str());
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 200);
        // A missing header reads as an empty string and passes; only an announced close fails.
        ASSERT_NE(result->get_header_value("Connection"), "close") << "closed after " << n + 1;
    }
}

}  // namespace

// The page folder lies inside root with secret.txt right beside it, so one step up from the served
// folder would reach a real file. A 404 then means it was withheld, not that it was absent.
TEST(PlayerServicePageTest, ServesThePageBesideTheEndpointsAndNothingOutsideItsFolder) {
    const std::string root = stackvale::test::makeTempDirectory("player-service-page");
    const std::string page = root + "/page";
    ASSERT_EQ(mkdir(page.c_str(), 0700), 0);
    // The unnamed stream is destroyed at the end of the statement, which writes and closes the
    // file before the service starts.
    std::ofstream(page + "/index.html") << "<title>page</title>";
    std::ofstream(page + "/stackvale.wasm") << "wasm";
    std::ofstream(root + "/secret.txt") << "not served";

    // The page folder is given as a start option, so this test cannot use the shared service.
    PlayerServiceFixture service({"--page", page});
    ASSERT_TRUE(service.started()) << service.error();
    const std::string& url = service.baseUrl();
    httplib::SSLClient client("127.0.0.1", std::stoi(url.substr(url.rfind(':') + 1)));
    client.set_ca_cert_path(service.caFile().c_str());
    client.enable_server_certificate_verification(true);

    struct Case {
        const char* path;
        int status;
        const char* contentType;  ///< checked when the answer is 200
    };
    const Case cases[] = {
        {"/play/", 200, "text/html"},
        {"/play/index.html", 200, "text/html"},
        {"/play/stackvale.wasm", 200, "application/wasm"},
        {"/play/../secret.txt", 404, ""},
        {"/play/%2e%2e/secret.txt", 404, ""},
        {"/secret.txt", 404, ""},
    };
    for (const Case& c : cases) {
        auto answer = client.Get(c.path);
        ASSERT_TRUE(answer) << c.path;
        // Any status other than 200 counts as 404, so a refusal with a different error code passes
        // as well.
        EXPECT_EQ(answer->status == 200 ? 200 : 404, c.status) << c.path << " " << answer->status;
        if (c.status == 200) {
            // Compares the start only, which leaves room for an addition such as a charset.
            EXPECT_EQ(answer->get_header_value("Content-Type").rfind(c.contentType, 0), 0u)
                << c.path;
        } else {
            // "not served" is the text in secret.txt, so this also catches its content inside an
            // error answer.
            EXPECT_EQ(answer->body.find("not served"), std::string::npos) << c.path;
        }
    }
    // The endpoints answer as before.
    auto registry = client.Post("/v1/player/registry", kRegistryBody, "application/json");
    ASSERT_TRUE(registry);
    EXPECT_EQ(registry->status, 200);
    EXPECT_TRUE(service.stop());
}
