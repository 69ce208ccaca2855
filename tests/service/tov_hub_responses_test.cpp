/*
 * Checks how the hub's JSON answers turn into models, using literal bodies and no network. Two
 * layers are kept apart: the envelope decides success, which shows as a filled or empty optional,
 * while the payload is read leniently, so a missing or mistyped member leaves its default and the
 * answer still counts as a success.
 */
#include "service/tov_hub_responses.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Both arguments go in as raw JSON text, so a test can pass a quoted or fractional code as easily
// as a number.
std::string envelope(const std::string& code, const std::string& payload) {
    return R"({"code": )" + code + R"(, "message": "ok", "payload": )" + payload + "}";
}

// No part number or colour repeats, so a parser that mixed up two slots would not match
// expectedFullAvatar().
const std::string fullAvatar =
    R"({"hair": {"part": 12, "color": 3}, "body": {"part": 1, "color": 2},
        "eye": {"part": 3, "color": 5}, "brow": {"part": 4, "color": 6},
        "mouth": {"part": 5, "color": 7}, "clothes": {"part": 16, "color": 1},
        "background": {"part": 6, "color": 0}, "frame": {"part": 7, "color": 4}})";

Avatar expectedFullAvatar() {
    Avatar a;
    a.hair = {12, 3};
    a.body = {1, 2};
    a.eye = {3, 5};
    a.brow = {4, 6};
    a.mouth = {5, 7};
    a.clothes = {16, 1};
    a.background = {6, 0};
    a.frame = {7, 4};
    return a;
}

// The type counts as well as the value: 200.0 parses as a double and is refused. The last three
// bodies are valid JSON whose root is not an object, so the root type has to be checked before the
// code is looked up.
TEST(TovHubResponses, OnlyAnIntegerCode200IsASuccess) {
    const std::string payload = R"({"playerId": 42, "nickName": "Rook"})";
    struct Case {
        std::string body;
        bool success;
    };
    const Case cases[] = {
        {envelope("200", payload), true},
        {envelope("404", payload), false},
        {envelope("\"200\"", payload), false},
        {envelope("200.0", payload), false},
        {envelope("true", payload), false},
        {R"({"payload": {"playerId": 42}})", false},
        {"", false},
        {"<html>502 Bad Gateway</html>", false},
        {R"({"code": 200, "payload": )", false},
        {"[200]", false},
        {"200", false},
        {"null", false},
    };
    for (const Case& c : cases) {
        const auto model = parseRegistryResponse(c.body);
        EXPECT_EQ(model.has_value(), c.success) << c.body;
        if (model) {
            EXPECT_EQ(model->playerId, 42);
            EXPECT_EQ(model->nickName, "Rook");
        }
    }
}

TEST(TovHubResponses, ProfileModelsReadTheirPayloads) {
    const auto registry = parseRegistryResponse(
        envelope("200", R"({"playerId": 42, "nickName": "Rook", "avatar": )" + fullAvatar + "}"));
    ASSERT_TRUE(registry);
    EXPECT_EQ(registry->playerId, 42);
    EXPECT_EQ(registry->nickName, "Rook");
    EXPECT_EQ(registry->avatar, expectedFullAvatar());

    // The raw string passes the escape in the nickname to the JSON parser as written, and the
    // parser decodes it to the UTF-8 bytes c3 ab. The id member is called id here, but playerId in
    // the registration answer.
    const auto detail = parsePlayerDetailResponse(
        envelope("200", R"({"id": 9, "nickName": "Zo\u00eb", "avatar": )" + fullAvatar + "}"));
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->id, 9);
    EXPECT_EQ(detail->nickName, "Zo\xc3\xab");
    EXPECT_EQ(detail->avatar, expectedFullAvatar());

    // The service does not send the avatar back after an update; whatever is there is not read.
    const auto update = parseUpdatePlayerResponse(
        envelope("200", R"({"id": 9, "nickName": "Rook", "avatar": )" + fullAvatar + "}"));
    ASSERT_TRUE(update);
    EXPECT_EQ(update->id, 9);
    EXPECT_EQ(update->nickName, "Rook");
    EXPECT_EQ(update->avatar, Avatar{});

    const auto confirm = parseConfirmResponse(envelope("200", R"({"playerId": 42, "playerRecords": [
                     {"playerId": 42, "leaderboardId": 17, "value": 900},
                     {"playerId": 42, "leaderboardId": 18, "value": 35}]})"));
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->playerId, 42);
    ASSERT_EQ(confirm->playerRecords.size(), 2u);
    EXPECT_EQ(confirm->playerRecords[1].playerId, 42);
    EXPECT_EQ(confirm->playerRecords[1].leaderboardId, 18);
    // The body sends 35 here, but the confirm parser takes the two ids from a record and leaves
    // value at 0.
    EXPECT_EQ(confirm->playerRecords[1].value, 0);
}

// The code is 200 throughout, so parsing succeeds and just the fields fall back. 3000000000 is
// above the largest 32-bit int, 2147483647, and reads as 0 instead of wrapping; 9.5 is not cut to
// 9. The last two payloads are not objects at all.
TEST(TovHubResponses, MissingOrMistypedMembersReadAsEmpty) {
    const char* payloads[] = {
        "{}",
        R"({"id": "9", "nickName": 5, "avatar": "none"})",
        R"({"id": 3000000000, "nickName": null, "avatar": [1, 2]})",
        R"({"id": 9.5, "nickName": ["Rook"], "avatar": {"hair": 5, "eye": {"part": "3"}}})",
        R"([1, 2, 3])",
        R"("payload")",
    };
    for (const char* payload : payloads) {
        const auto detail = parsePlayerDetailResponse(envelope("200", payload));
        ASSERT_TRUE(detail) << payload;
        EXPECT_EQ(detail->id, 0) << payload;
        EXPECT_EQ(detail->nickName, "") << payload;
        EXPECT_EQ(detail->avatar, Avatar{}) << payload;
    }
    const auto noPayload = parsePlayerDetailResponse(R"({"code": 200})");
    ASSERT_TRUE(noPayload);
    EXPECT_EQ(noPayload->id, 0);

    // An object where the array belongs gives no records rather than one.
    const auto confirm = parseConfirmResponse(
        envelope("200", R"({"playerId": 1, "playerRecords": {"leaderboardId": 17}})"));
    ASSERT_TRUE(confirm);
    EXPECT_TRUE(confirm->playerRecords.empty());
}

// The order is not by value: 950 stays behind 900. Each element yields one record, even {} and the
// bare 7, so positions match the service's list. The number 1 and the string "true" do not set
// isMine.
TEST(TovHubResponses, LeaderboardKeepsTheServicesOrderAndOnlyTrueIsMine) {
    const auto records = parseLeaderboardRecordsResponse(envelope("200", R"([
        {"value": 900, "rank": 1, "nickName": "Ace", "country": "NO", "isMine": false,
         "avatar": )" + fullAvatar + R"(},
        {"value": 950, "rank": 2, "nickName": "Me", "country": "JP", "isMine": true},
        {"value": 10, "rank": 3, "isMine": 1},
        {"isMine": "true"},
        {},
        7
    ])"));
    ASSERT_TRUE(records);
    ASSERT_EQ(records->size(), 6u);
    const GamePlayerRecord& first = (*records)[0];
    EXPECT_EQ(first.value, 900);
    EXPECT_EQ(first.rank, 1);
    EXPECT_EQ(first.nickName, "Ace");
    EXPECT_EQ(first.country, "NO");
    EXPECT_EQ(first.avatar, expectedFullAvatar());
    EXPECT_EQ((*records)[1].value, 950);
    const bool mine[] = {false, true, false, false, false, false};
    for (std::size_t i = 0; i < records->size(); ++i) {
        EXPECT_EQ((*records)[i].isMine, mine[i]) << i;
    }
    EXPECT_EQ((*records)[5].rank, 0);

    // An empty board is a success with no records, which callers can tell from the failure below,
    // where there is no vector at all.
    const auto empty = parseLeaderboardRecordsResponse(envelope("200", "[]"));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
    EXPECT_FALSE(parseLeaderboardRecordsResponse(envelope("500", "[{\"rank\": 1}]")));
}

// Rank 0 is what a missing rank reads as; value and isMine still come through.
TEST(TovHubResponses, OwnRecordWithoutRankIsStillASuccess) {
    const auto record = parseGetPlayerRecordResponse(
        envelope("200", R"({"value": 420, "nickName": "Me", "isMine": true})"));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->rank, 0);
    EXPECT_EQ(record->value, 420);
    EXPECT_TRUE(record->isMine);
}

// A parser that recursed once per bracket could run out of call stack on these bodies. Depth alone
// is no reason to refuse, though: deepValid is well formed, and its payload is an array holding
// one deeply nested element, so it must yield exactly one record.
TEST(TovHubResponses, HostileBodiesFailWithoutCrashing) {
    const std::string deepArrays(200000, '[');
    const std::string deepObjects = [] {
        std::string s;
        for (int i = 0; i < 100000; ++i) s += "{\"a\":";
        return s;
    }();
    const std::string deepValid =
        "{\"code\": 200, \"payload\": " + std::string(50000, '[') + std::string(50000, ']') + "}";
    std::string manyRecords = "[";
    // The comma goes before each record but the first. Ranks run from 0, so the last of 100000 is
    // 99999.
    for (int i = 0; i < 100000; ++i)
        manyRecords += (i ? ",{\"rank\":" : "{\"rank\":") + std::to_string(i) + "}";
    manyRecords += "]";

    EXPECT_FALSE(parseLeaderboardRecordsResponse(deepArrays));
    EXPECT_FALSE(parseGetPlayerRecordResponse(deepObjects));
    EXPECT_FALSE(parseRegistryResponse(std::string(1 << 20, '\xff')));
    const auto deep = parseLeaderboardRecordsResponse(deepValid);
    ASSERT_TRUE(deep);
    ASSERT_EQ(deep->size(), 1u);
    const auto many = parseLeaderboardRecordsResponse(envelope("200", manyRecords));
    ASSERT_TRUE(many);
    EXPECT_EQ(many->size(), 100000u);
    EXPECT_EQ(many->back().rank, 99999);
}

}  // namespace
