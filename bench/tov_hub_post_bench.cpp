// One signed POST (a profile update) to the local player service through the game's client,
// against the same request built, signed and sent with libcurl directly on one connection kept
// for the run, in the same run: the difference is what the client adds (the network thread,
// delivery through the frame loop, reading the answer). The client's answer arrives as the
// game's do, from a frame; the loop runs frames back to back until it has. The machine may be
// shared, so the last benchmark sends the two in turns and reports the ratio of their medians
// (client_over_curl); the others, compared as interleaved repetitions:
//   tov_hub_post_bench --benchmark_enable_random_interleaving=true --benchmark_repetitions=8
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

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

/// One signed update through the game's client, answered from a frame; false when refused.
bool clientSignedPost() {
    bool done = false;
    bool ok = false;
    TovHubService::GetInstance()->requestUpdatePlayer(someAvatar(), "Rook",
                                                      [&](bool success, PlayerUpdateResponseModel) {
                                                          done = true;
                                                          ok = success;
                                                      });
    while (!done) engine::Director::getInstance()->mainLoop(0.f);
    return ok;
}

std::size_t collect(char* data, std::size_t size, std::size_t count, void* sink) {
    static_cast<std::string*>(sink)->append(data, size * count);
    return size * count;
}

/// The same request built, signed and sent with libcurl directly, on the calling thread.
class CurlPoster {
  public:
    explicit CurlPoster(bool reuseConnection) : reuse_(reuseConnection) {}
    ~CurlPoster() {
        if (easy_ != nullptr) curl_easy_cleanup(easy_);
    }
    CurlPoster(const CurlPoster&) = delete;
    CurlPoster& operator=(const CurlPoster&) = delete;

    /// False when the request failed or was refused.
    bool post() {
        const TovHubRequest request = buildUpdatePlayerRequest(
            stage().settings, TovHubService::GetInstance()->playerId, someAvatar(), "Rook");
        curl_slist* headers = nullptr;
        for (const std::string& h : request.headers)
            headers = curl_slist_append(headers, h.c_str());
        if (easy_ == nullptr) easy_ = curl_easy_init();
        curl_easy_setopt(easy_, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, request.body.c_str());
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
        curl_easy_setopt(easy_, CURLOPT_CAINFO, stage().settings.caFile.c_str());
        curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, collect);
        curl_easy_setopt(easy_, CURLOPT_WRITEDATA, &answer_);
        answer_.clear();
        const CURLcode code = curl_easy_perform(easy_);
        curl_slist_free_all(headers);
        long status = 0;
        long opened = 0;
        curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_getinfo(easy_, CURLINFO_NUM_CONNECTS, &opened);
        connections_ += opened;
        if (!reuse_) {
            curl_easy_cleanup(easy_);
            easy_ = nullptr;
        }
        return code == CURLE_OK && status == 200;
    }
    long connections() const { return connections_; }

  private:
    bool reuse_;
    CURL* easy_ = nullptr;
    long connections_ = 0;
    std::string answer_;
};

void BM_ClientSignedPost(benchmark::State& state) {
    if (!stage().ready) return state.SkipWithError("player service did not start");
    for (auto _ : state) {
        if (!clientSignedPost()) return state.SkipWithError("update refused");
    }
}
BENCHMARK(BM_ClientSignedPost)->UseRealTime();

void curlSignedPost(benchmark::State& state, bool reuseConnection) {
    if (!stage().ready) return state.SkipWithError("player service did not start");
    CurlPoster poster(reuseConnection);
    for (auto _ : state) {
        if (!poster.post()) return state.SkipWithError("curl request failed");
    }
    // The stand-in keeps a connection that is in use, so one connection per run when reusing.
    state.counters["connections"] = static_cast<double>(poster.connections());
}

void BM_CurlSignedPostReusingConnection(benchmark::State& state) {
    curlSignedPost(state, true);
}
BENCHMARK(BM_CurlSignedPostReusingConnection)->UseRealTime();

void BM_CurlSignedPostNewConnection(benchmark::State& state) {
    curlSignedPost(state, false);
}
BENCHMARK(BM_CurlSignedPostNewConnection)->UseRealTime();

double medianOf(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

/// The client and libcurl on its reused connection taking turns, request by request, so a
/// shared machine's changing load falls on both alike; the ratio of their medians is the
/// client's cost.
void BM_ClientAgainstReusedCurlInTurns(benchmark::State& state) {
    if (!stage().ready) return state.SkipWithError("player service did not start");
    CurlPoster poster(true);
    std::vector<double> client;
    std::vector<double> curl;
    auto timed = [](auto&& post, std::vector<double>& into) {
        const auto start = std::chrono::steady_clock::now();
        const bool ok = post();
        into.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
        return ok;
    };
    for (auto _ : state) {
        if (!timed(clientSignedPost, client) || !timed([&] { return poster.post(); }, curl)) {
            return state.SkipWithError("a request failed");
        }
    }
    state.counters["client_us"] = medianOf(client);
    state.counters["curl_us"] = medianOf(curl);
    state.counters["client_over_curl"] = medianOf(client) / std::max(medianOf(curl), 1e-9);
    state.counters["connections"] = static_cast<double>(poster.connections());
}
BENCHMARK(BM_ClientAgainstReusedCurlInTurns)->UseRealTime();

}  // namespace
