// One signed POST (a profile update) to the local player service through the game's client,
// against the same request built, signed and sent with libcurl directly on one connection kept
// for the run, in the same run: the difference is what the client adds (the network thread,
// delivery through the frame loop, reading the answer). The client's answer arrives as the
// game's do, from a frame; the loop runs frames back to back until it has. The machine may be
// shared, so compare interleaved repetitions:
//   tov_hub_post_bench --benchmark_enable_random_interleaving=true --benchmark_repetitions=8
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <memory>
#include <string>

#include "engine/scene/director.h"
#include "engine/storage/key_value_store.h"
#include "service/tov_hub_requests.h"
#include "service/tov_hub_service.h"
#include "tests/support/headless_env.h"
#include "tests/support/player_service_fixture.h"

namespace {

using stackvale::test::PlayerServiceFixture;

/// The stand-in and a confirmed player, made once for the whole run.
struct Stage {
    stackvale::test::HeadlessEnvironment environment;
    std::unique_ptr<PlayerServiceFixture> service;
    ServiceSettings settings;
    bool ready = false;

    Stage() {
        environment.SetUp();
        engine::KeyValueStore::getInstance()->reload();
        service = std::make_unique<PlayerServiceFixture>();
        if (!service->started()) return;
        settings = loadServiceSettings(service->settingsPath());
        TovHubService::GetInstance()->configure(settings);
        bool done = false;
        TovHubService::GetInstance()->processInitTOVHService([&](bool ok) {
            done = true;
            ready = ok;
        });
        while (!done) engine::Director::getInstance()->mainLoop(0.f);
    }
    ~Stage() {
        service.reset();
        environment.TearDown();
    }
};

Stage& stage() {
    static Stage s;
    return s;
}

Avatar someAvatar() {
    Avatar a;
    a.hair = {5, 3};
    a.body = {1, 0};
    a.eye = {2, 4};
    return a;
}

void BM_ClientSignedPost(benchmark::State& state) {
    if (!stage().ready) return state.SkipWithError("player service did not start");
    TovHubService* client = TovHubService::GetInstance();
    for (auto _ : state) {
        bool done = false;
        bool ok = false;
        client->requestUpdatePlayer(someAvatar(), "Rook",
                                    [&](bool success, PlayerUpdateResponseModel) {
                                        done = true;
                                        ok = success;
                                    });
        while (!done) engine::Director::getInstance()->mainLoop(0.f);
        if (!ok) return state.SkipWithError("update refused");
    }
}
BENCHMARK(BM_ClientSignedPost)->UseRealTime();

std::size_t collect(char* data, std::size_t size, std::size_t count, void* sink) {
    static_cast<std::string*>(sink)->append(data, size * count);
    return size * count;
}

void curlSignedPost(benchmark::State& state, bool reuseConnection) {
    if (!stage().ready) return state.SkipWithError("player service did not start");
    const int playerId = TovHubService::GetInstance()->playerId;
    CURL* easy = nullptr;
    long connections = 0;
    std::string answer;
    for (auto _ : state) {
        const TovHubRequest request =
            buildUpdatePlayerRequest(stage().settings, playerId, someAvatar(), "Rook");
        curl_slist* headers = nullptr;
        for (const std::string& h : request.headers)
            headers = curl_slist_append(headers, h.c_str());
        if (easy == nullptr) easy = curl_easy_init();
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.c_str());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
        curl_easy_setopt(easy, CURLOPT_CAINFO, stage().settings.caFile.c_str());
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &answer);
        answer.clear();
        const CURLcode code = curl_easy_perform(easy);
        curl_slist_free_all(headers);
        long status = 0;
        long opened = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_getinfo(easy, CURLINFO_NUM_CONNECTS, &opened);
        connections += opened;
        if (code != CURLE_OK || status != 200) {
            state.SkipWithError("curl request failed");
            break;
        }
        if (!reuseConnection) {
            curl_easy_cleanup(easy);
            easy = nullptr;
        }
    }
    if (easy != nullptr) curl_easy_cleanup(easy);
    // The stand-in keeps a connection that is in use, so one connection per run when reusing.
    state.counters["connections"] = static_cast<double>(connections);
}

void BM_CurlSignedPostReusingConnection(benchmark::State& state) {
    curlSignedPost(state, true);
}
BENCHMARK(BM_CurlSignedPostReusingConnection)->UseRealTime();

void BM_CurlSignedPostNewConnection(benchmark::State& state) {
    curlSignedPost(state, false);
}
BENCHMARK(BM_CurlSignedPostNewConnection)->UseRealTime();

}  // namespace
