// Reading a leaderboard answer on the main thread, where the game parses its answers: a full page
// (100 entries, every member filled) and one as long as the client lets in (about 1 MiB).
#include <benchmark/benchmark.h>

#include <string>

#include "service/tov_hub_responses.h"

namespace {

std::string leaderboardPage(int entries) {
    const char* const parts[] = {"hair",  "body",    "eye",        "brow",
                                 "mouth", "clothes", "background", "frame"};
    std::string body = R"({"code": 200, "message": "ok", "payload": [)";
    for (int i = 0; i < entries; ++i) {
        body += i == 0 ? "{" : ", {";
        body += R"("rank": )" + std::to_string(i + 1) + R"(, "value": )" +
                std::to_string(100000 - i * 37) + R"(, "nickName": "Player)" + std::to_string(i) +
                R"(Tower", "country": "GB", "isMine": )" + (i == 42 ? "true" : "false") +
                R"(, "avatar": {)";
        for (int p = 0; p < 8; ++p) {
            body += std::string(p == 0 ? "\"" : ", \"") + parts[p] + R"(": {"part": )" +
                    std::to_string((i + p) % 9) + R"(, "color": )" + std::to_string(p % 5) + "}";
        }
        body += "}}";
    }
    return body + "]}";
}

void BM_ParseLeaderboardPage(benchmark::State& state) {
    const int entries = static_cast<int>(state.range(0));
    const std::string body = leaderboardPage(entries);
    state.counters["bytes"] = static_cast<double>(body.size());
    for (auto _ : state) {
        auto records = parseLeaderboardRecordsResponse(body);
        if (!records || records->size() != static_cast<std::size_t>(entries)) {
            return state.SkipWithError("the page did not parse");
        }
        benchmark::DoNotOptimize(records);
    }
}
BENCHMARK(BM_ParseLeaderboardPage)->Arg(100)->Arg(2740)->Unit(benchmark::kMicrosecond);

}  // namespace
