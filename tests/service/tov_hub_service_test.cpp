/*
 * Runs the hub service end to end against a local HTTPS server, with answers delivered by the
 * engine's frame loop. The server answers on its own threads and logs each request, while the test
 * thread sends requests and pumps frames until callbacks and the listener have reported into local
 * objects. Those objects are captured by reference, so they must outlive the requests that use
 * them. Service, HTTP client and key-value store are shared instances that keep state between
 * tests, which is why the fixture resets them.
 */
#include "service/tov_hub_service.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/net/http_client.h"
#include "engine/storage/key_value_store.h"
#include "self_signed_certificate.h"
#include "service/sha256.h"
#include "tests/service/service_test_settings.h"
#include "tests/support/headless_env.h"
#include "tests/support/recording_service_listener.h"
#include "tests/support/silent_listener.h"

namespace {

using stackvale::test::ListenerLog;
using stackvale::test::RecordingListener;

using stackvale::test::SilentListener;

using engine::HttpClient;
using engine::KeyValueStore;
using SteadyClock = std::chrono::steady_clock;

struct Seen {
    std::string method;
    // The raw request target, so the query string is part of it.
    std::string path;
    std::string contentType;
    std::string body;
};

struct Answer {
    // The HTTP status, separate from the code member inside the JSON body; a failure in either one
    // fails the request.
    int status = 200;
    std::string body;
    bool trickle = false;  ///< the body goes out a byte every half second
};

/// An HTTPS server on loopback with a throw-away certificate that answers every request through
/// `respond` and remembers what it was asked, in order.
class ScriptedServer {
  public:
    using Respond = std::function<Answer(const Seen&)>;

    // Writes the certificate first, since clients find it through the path in settings(), and
    // binds the port before the thread starts, so port_ is known when the constructor returns. The
    // file name is appended directly, so dir must end with a separator.
    ScriptedServer(const std::string& dir, Respond respond) : respond_(std::move(respond)) {
        caFile_ = dir + "scripted-ca.pem";
        identity_.writeCertificate(caFile_);
        server_ = std::make_unique<httplib::SSLServer>(identity_.certificate(), identity_.key());
        server_->set_keep_alive_max_count(1);
        // Runs on httplib's worker threads, possibly several at once, so respond has to lock
        // whatever it shares with the test.
        auto handle = [this](const httplib::Request& req, httplib::Response& res) {
            const Seen seen{req.method, req.target, req.get_header_value("Content-Type"), req.body};
            {
                // The request is logged before it is answered, so it can show up in seen() while
                // the client is still waiting. The lock ends before respond_ runs, so a slow
                // answer does not block seen() or other requests.
                std::lock_guard<std::mutex> lock(mutex_);
                seen_.push_back(seen);
            }
            const Answer answer = respond_(seen);
            res.status = answer.status;
            if (!answer.trickle) {
                res.set_content(answer.body, "application/json");
                return;
            }
            // httplib calls the provider again until the full length is out, one byte per call.
            // The body is copied into the lambda because answer is gone by the time the provider
            // runs.
            res.set_content_provider(
                answer.body.size(), "application/json",
                [body = answer.body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(500));
                    return sink.write(body.data() + offset, 1);
                });
        };
        server_->Get(".*", handle);
        server_->Post(".*", handle);
        port_ = server_->bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
    }
    // stop() makes the listening call return, without which join() would keep waiting. The join
    // has to finish here because mutex_ and seen_, which the handler uses, are destroyed right
    // after this body.
    ~ScriptedServer() {
        server_->stop();
        thread_.join();
    }

    // Points the offline settings at this server and names its certificate as the authority to
    // accept, so the client's check passes.
    ServiceSettings settings() const {
        ServiceSettings s = stackvale::test::offlineServiceSettings();
        s.baseUrl = "https://127.0.0.1:" + std::to_string(port_);
        s.caFile = caFile_;
        return s;
    }
    std::vector<Seen> seen() {
        std::lock_guard<std::mutex> lock(mutex_);
        return seen_;
    }

  private:
    Respond respond_;
    SelfSignedCertificate identity_;
    std::string caFile_;
    std::unique_ptr<httplib::SSLServer> server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<Seen> seen_;
};

/// Counts what reaches a listener; `alive` tells whether the service has deleted it yet.

/// What every kind of answer delivered: a flag per operation and whether its model was empty.
struct Outcomes {
    int calls = 0;
    int submitsAnswered = 0;  // a submission reads no answer, but says when it is over
    // Filled in the order answers arrive, which need not be the order of the requests.
    std::vector<bool> success;
    std::vector<bool> emptyModel;
    void add(bool ok, bool empty) {
        ++calls;
        success.push_back(ok);
        emptyModel.push_back(empty);
    }
};

bool isEmpty(const Avatar& a) {
    return a == Avatar{};
}

class TovHubServiceTest : public stackvale::test::EngineTest {
  protected:
    // Clears what an earlier test may have left on the shared instances; the reload drops store
    // values that exist just in memory.
    void SetUp() override {
        EngineTest::SetUp();
        KeyValueStore::getInstance()->reload();
        service_ = TovHubService::GetInstance();
        service_->removeListener();
        service_->playerId = 0;
    }
    // Empty settings and time-outs of 10 replace whatever the test chose, so a later test does not
    // inherit a dead server's address or the short time-outs.
    void TearDown() override {
        service_->removeListener();
        service_->configure(ServiceSettings{});
        HttpClient::getInstance()->setTimeoutForConnect(10);
        HttpClient::getInstance()->setTimeoutForRead(10);
        EngineTest::TearDown();
    }

    /// Lets any answer still on its way arrive, for checks that something did not happen.
    void settle() {
        // Frames have to keep running during the wait, because answers are handed over from the
        // frame loop; a plain sleep would hide a late one.
        const auto until = SteadyClock::now() + std::chrono::milliseconds(200);
        while (SteadyClock::now() < until) {
            runFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    /// Sends every request that reports a result and records what came back.
    void requestEverything(Outcomes& out, ListenerLog& log) {
        // Allocated with new because removeListener() deletes it.
        service_->setListener(new RecordingListener(log));
        service_->requestRegistryPlayer([&out](bool ok, PlayerRegistryResponseModel m) {
            out.add(ok, m.playerId == 0 && m.nickName.empty() && isEmpty(m.avatar));
        });
        service_->requestConfirmPlayer(7, [&out](bool ok, PlayerRegistryConfirmResponseModel m) {
            out.add(ok, m.playerId == 0 && m.playerRecords.empty());
        });
        service_->requestPlayerDetail([&out](bool ok, PlayerDetailModel m) {
            out.add(ok, m.id == 0 && m.nickName.empty() && isEmpty(m.avatar));
        });
        service_->requestUpdatePlayer(
            Avatar{}, "Rook", [&out](bool ok, PlayerUpdateResponseModel m) {
                out.add(ok, m.id == 0 && m.nickName.empty() && isEmpty(m.avatar));
            });
        // These two report to the listener instead of a callback, and the ping below reports
        // nothing. Of the eight requests, seven can therefore be waited for: four callbacks, two
        // listener calls and the submission.
        service_->requestGameLeaderboardRecords(17, 25);
        service_->requestGetPlayerRecord(17);
        service_->requestPingPlayer();
        service_->requestSubmitAndForgetPlayerRecords({{0, 17, 5}},
                                                      [&out] { ++out.submitsAnswered; });
    }

    // Checks that a round from requestEverything() fails exactly once per request. Nothing may be
    // reported before frames run, even when the settings make sending impossible. Once the counts
    // are reached, settle() gives a duplicate time to show up, and the counts are compared again.
    void expectEveryRequestFailed(Outcomes& out, ListenerLog& log, double seconds = 5.0) {
        EXPECT_EQ(out.calls + out.submitsAnswered, 0)
            << "answers must come from the frame loop, not inside the call";
        ASSERT_TRUE(runFramesUntil(
            [&] {
                return out.calls == 4 && out.submitsAnswered == 1 && log.leaderboardCalls == 1 &&
                       log.recordCalls == 1;
            },
            seconds));
        settle();
        EXPECT_EQ(out.calls, 4);
        EXPECT_EQ(out.submitsAnswered, 1);
        EXPECT_EQ(out.success, std::vector<bool>(4, false));
        EXPECT_EQ(out.emptyModel, std::vector<bool>(4, true));
        EXPECT_EQ(log.leaderboardCalls, 1);
        EXPECT_EQ(log.recordCalls, 1);
        EXPECT_FALSE(log.lastSuccess);
        EXPECT_TRUE(log.records.empty());
        EXPECT_EQ(log.record.rank, 0);
        EXPECT_TRUE(log.record.nickName.empty());
    }

    TovHubService* service_ = nullptr;
};

TEST_F(TovHubServiceTest, EveryBadAnswerIsOneFailureWithAnEmptyModel) {
    // Carries both playerId and id, plus the record fields, so this payload would fill whichever
    // model is read if a bad answer got through.
    const std::string fullSuccess =
        R"({"code": 200, "message": "ok", "payload": {"playerId": 9, "id": 9, "nickName": "X",
            "rank": 1, "value": 3, "avatar": {"hair": {"part": 1, "color": 1}}}})";
    // The first two show that the HTTP status overrules a good body. In the last, JSON allows the
    // trailing spaces, so size alone makes it fail.
    const Answer answers[] = {
        {500, fullSuccess},
        {404, fullSuccess},
        {200, R"({"code": 404, "message": "no", "payload": {"playerId": 9, "id": 9}})"},
        {200, R"({"code": "200", "payload": {"playerId": 9}})"},
        {200, "<html>gateway</html>"},
        {200, ""},
        {200, std::string(100000, '[')},
        {200, fullSuccess + std::string(std::size_t{1} << 20, ' ')},  // over the client's cap
    };
    // Guards current, which the loop swaps while server threads may read it. Both are declared
    // before the server, so they outlive its threads.
    std::mutex mutex;
    Answer current;
    ScriptedServer server(writableDir_, [&](const Seen&) {
        std::lock_guard<std::mutex> lock(mutex);
        return current;
    });
    service_->configure(server.settings());
    for (const Answer& answer : answers) {
        SCOPED_TRACE(std::to_string(answer.status) + " " + answer.body.substr(0, 40));
        {
            std::lock_guard<std::mutex> lock(mutex);
            current = answer;
        }
        Outcomes out;
        ListenerLog log;
        requestEverything(out, log);
        expectEveryRequestFailed(out, log);
        // Deletes the listener while log still exists, since the listener marks the log when it is
        // destroyed and log ends with this iteration.
        service_->removeListener();
    }
}

TEST_F(TovHubServiceTest, UnreachableOrUnusableServiceFailsTheSameWay) {
    SilentListener stalled;
    // The probe is destroyed when the lambda returns, leaving a port number with no listener
    // behind it. stalled was created first and stays up, so the two ports differ.
    const int closedPort = [] {
        SilentListener probe;
        return probe.port();
    }();
    ServiceSettings down = stackvale::test::offlineServiceSettings();
    down.baseUrl = "https://127.0.0.1:" + std::to_string(closedPort);
    ServiceSettings silent = down;
    silent.baseUrl = "https://127.0.0.1:" + std::to_string(stalled.port());
    ServiceSettings unusable;  // what a missing or broken settings file gives
    // The body is 50 bytes at half a second each, about 25 seconds in all, yet the gap between
    // bytes stays below the time-out set further down. A limit that restarted with each byte would
    // not trip, so it has to cover the whole answer; the check allows 4 seconds.
    ScriptedServer trickling(writableDir_, [](const Seen&) {
        return Answer{200, R"({"code": 200, "payload": {"playerId": 9, "id": 9}})", true};
    });

    // Stalled and trickling servers must be given up on within the time-outs, not hang the
    // client.
    HttpClient::getInstance()->setTimeoutForConnect(1);
    HttpClient::getInstance()->setTimeoutForRead(1);
    for (const ServiceSettings& settings : {down, silent, unusable, trickling.settings()}) {
        SCOPED_TRACE(settings.baseUrl);
        service_->configure(settings);
        Outcomes out;
        ListenerLog log;
        requestEverything(out, log);
        expectEveryRequestFailed(out, log, 4.0);
        service_->removeListener();
    }
}

// The answer would be a success if it got through. Without the CA file the client cannot verify
// the self-signed certificate, so it must give up in the handshake; the server's empty log shows
// that no request was sent.
TEST_F(TovHubServiceTest, UntrustedCertificateIsRefused) {
    ScriptedServer server(writableDir_, [](const Seen&) {
        return Answer{200, R"({"code": 200, "payload": {"playerId": 9}})"};
    });
    ServiceSettings settings = server.settings();
    settings.caFile.clear();
    service_->configure(settings);
    Outcomes out;
    ListenerLog log;
    requestEverything(out, log);
    expectEveryRequestFailed(out, log);
    EXPECT_TRUE(server.seen().empty());
}

TEST_F(TovHubServiceTest, SuccessWithMissingMembersIsStillASuccess) {
    ScriptedServer server(writableDir_, [](const Seen&) {
        return Answer{200, R"({"code": 200, "message": "ok", "payload": {"value": 5}})"};
    });
    service_->configure(server.settings());
    ListenerLog log;
    service_->setListener(new RecordingListener(log));
    bool detailOk = false;
    PlayerDetailModel detail;
    // Marks the callback as not yet run: a payload without an id gives 0, so -1 cannot come from
    // an answer.
    detail.id = -1;
    service_->requestPlayerDetail([&](bool ok, PlayerDetailModel m) {
        detailOk = ok;
        detail = std::move(m);
    });
    service_->requestGetPlayerRecord(17);
    ASSERT_TRUE(runFramesUntil([&] { return detail.id != -1 && log.recordCalls == 1; }));
    EXPECT_TRUE(detailOk);
    EXPECT_EQ(detail.id, 0);
    EXPECT_TRUE(detail.nickName.empty());
    EXPECT_TRUE(log.lastSuccess);
    EXPECT_EQ(log.record.rank, 0);
    EXPECT_EQ(log.record.value, 5);
}

TEST_F(TovHubServiceTest, EveryRequestCarriesTheJsonHeaderAndItsOwnUrl) {
    ScriptedServer server(writableDir_, [](const Seen&) { return Answer{200, "{}"}; });
    service_->configure(server.settings());
    service_->playerId = 42;
    Outcomes out;
    ListenerLog log;
    requestEverything(out, log);
    // Every answer must be in before `out` and `log` go out of scope.
    ASSERT_TRUE(runFramesUntil([&] {
        // A ping has no callback, so the server's count of eight is the sign that it was sent.
        // That count alone is not enough, as requests are logged before they are answered.
        return server.seen().size() == 8 && out.calls == 4 && out.submitsAnswered == 1 &&
               log.leaderboardCalls == 1 && log.recordCalls == 1;
    }));
    std::vector<std::string> targets;
    for (const Seen& seen : server.seen()) {
        EXPECT_EQ(seen.contentType, "application/json; charset=utf-8") << seen.path;
        EXPECT_EQ(seen.body.empty(), seen.method == "GET") << seen.path;
        targets.push_back(seen.method + " " + seen.path);
    }
    // Requests may reach the server in any order, so the lists are compared sorted.
    std::sort(targets.begin(), targets.end());
    EXPECT_EQ(targets, (std::vector<std::string>{
                           "GET /v1/game/leaderboard-records?id=17&page_size=25&player_id=42",
                           "GET /v1/player/get-player-record?playerId=42&leaderboardId=17",
                           "GET /v1/player/get?id=42",
                           "POST /v1/player/confirm",
                           "POST /v1/player/player-ping",
                           "POST /v1/player/registry",
                           "POST /v1/player/self-update",
                           "POST /v1/player/submit-records",
                       }));
}

TEST_F(TovHubServiceTest, ResultsArrivingAfterTheListenerIsRemovedGoNowhere) {
    ScriptedServer server(writableDir_, [](const Seen&) {
        // The delay keeps the answers back until removeListener() has deleted the listener.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return Answer{200, R"({"code": 200, "payload": []})"};
    });
    service_->configure(server.settings());
    ListenerLog log;
    service_->setListener(new RecordingListener(log));
    service_->requestGameLeaderboardRecords(17, 25);
    service_->requestGetPlayerRecord(17);
    service_->removeListener();
    EXPECT_FALSE(log.alive);
    // Both requests are logged before their 100 ms delay starts, so the 200 ms of settle() leave
    // time for the answers to arrive.
    ASSERT_TRUE(runFramesUntil([&] { return server.seen().size() == 2; }));
    settle();
    EXPECT_EQ(log.leaderboardCalls, 0);
    EXPECT_EQ(log.recordCalls, 0);
}

// A listener set over another replaces it without deleting it, and results go to the listener
// that is current when they arrive.
TEST_F(TovHubServiceTest, SettingAListenerReplacesTheOldOneWithoutDeletingIt) {
    ScriptedServer server(writableDir_, [](const Seen&) {
        return Answer{200, R"({"code": 200, "payload": []})"};
    });
    service_->configure(server.settings());
    ListenerLog firstLog;
    ListenerLog log;
    auto* first = new RecordingListener(firstLog);
    service_->setListener(first);
    service_->requestGameLeaderboardRecords(17, 25);
    // Replaced before any frame has run, so the answer to the request above is still undelivered.
    service_->setListener(new RecordingListener(log));
    EXPECT_TRUE(firstLog.alive);
    ASSERT_TRUE(runFramesUntil([&] { return log.leaderboardCalls == 1; }));
    EXPECT_TRUE(log.lastSuccess);
    EXPECT_EQ(firstLog.leaderboardCalls, 0);
    service_->removeListener();
    EXPECT_FALSE(log.alive);
    EXPECT_TRUE(firstLog.alive);
    // The service let go of this one without deleting it, so the test still owns it.
    delete first;
}

// Covers processInitTOVHService(), whose path depends on what the store holds: a confirmed id
// needs no request, a stored but unconfirmed id is confirmed again, and no id means registering
// first.
class TovHubIdentityTest : public TovHubServiceTest {
  protected:
    static int storedId() {
        KeyValueStore::getInstance()->reload();  // what is on disk, not just in memory
        return KeyValueStore::getInstance()->getIntegerForKey("TOVHUB_GAME_ID_KEY", 0);
    }
    static bool storedConfirmed() {
        KeyValueStore::getInstance()->reload();
        return KeyValueStore::getInstance()->getBoolForKey("TOVHUB_CONFIRM_KEY", false);
    }
    /// Runs the start-up sequence to its end; returns the flag it reported.
    bool initialise() {
        // A counter rather than a flag, so that a second report during settle() is caught.
        int calls = 0;
        bool confirmed = false;
        service_->processInitTOVHService([&](bool ok) {
            ++calls;
            confirmed = ok;
        });
        EXPECT_TRUE(runFramesUntil([&] { return calls > 0; }));
        settle();
        EXPECT_EQ(calls, 1);
        return confirmed;
    }
};

TEST_F(TovHubIdentityTest, ConfirmedPlayerIsReportedAtOnceWithoutARequest) {
    ScriptedServer server(writableDir_, [](const Seen&) { return Answer{200, "{}"}; });
    service_->configure(server.settings());
    KeyValueStore::getInstance()->setIntegerForKey("TOVHUB_GAME_ID_KEY", 42);
    KeyValueStore::getInstance()->setBoolForKey("TOVHUB_CONFIRM_KEY", true);
    int calls = 0;
    // Adds 100 for a false report, so a total of 1 means exactly one call, with true. The total is
    // checked before any frame runs, which shows that the report is made inside the call.
    service_->processInitTOVHService([&](bool ok) { calls += ok ? 1 : 100; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(service_->playerId, 42);
    settle();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(server.seen().empty());
    EXPECT_TRUE(service_->getServiceStatus());
}

TEST_F(TovHubIdentityTest, FreshInstallRegistersThenConfirmsTheIdItWasGiven) {
    std::atomic<bool> confirmAccepted{false};
    ScriptedServer server(writableDir_, [&](const Seen& seen) {
        if (seen.path == "/v1/player/registry") {
            return Answer{200, R"({"code": 200, "message": "ok",
                                   "payload": {"playerId": 1234, "nickName": "Rook"}})"};
        }
        return Answer{200, confirmAccepted ? R"({"code": 200, "payload": {"playerId": 1234}})"
                                           : R"({"code": 403, "message": "bad salt"})"};
    });
    const ServiceSettings settings = server.settings();
    service_->configure(settings);

    // The first confirmation is refused: the id is kept, the player stays unconfirmed.
    EXPECT_FALSE(initialise());
    EXPECT_EQ(service_->playerId, 1234);
    EXPECT_EQ(storedId(), 1234);
    EXPECT_FALSE(storedConfirmed());
    std::vector<Seen> seen = server.seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].path, "/v1/player/registry");
    EXPECT_EQ(seen[1].path, "/v1/player/confirm");
    EXPECT_NE(seen[1].body.find("\"playerId\": 1234"), std::string::npos);
    // The signed text is game id 8, platform 2 and player id 1234 run together; 1234 % 100 picks
    // salt 34.
    EXPECT_NE(seen[1].body.find(sha256(settings.salts[34] + "821234")), std::string::npos);

    // The next start only confirms.
    confirmAccepted = true;
    // Imitates a restart: the id has to come back from the store.
    service_->playerId = 0;
    EXPECT_TRUE(initialise());
    EXPECT_TRUE(storedConfirmed());
    EXPECT_EQ(storedId(), 1234);
    seen = server.seen();
    // Two requests from the first start plus one now, so no second registration took place.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2].path, "/v1/player/confirm");
    EXPECT_TRUE(service_->getServiceStatus());
}

// The refused answer still carries id 77, which must reach neither the store nor the service, and
// no confirm request may follow.
TEST_F(TovHubIdentityTest, RefusedRegistrationStoresNothing) {
    ScriptedServer server(writableDir_, [](const Seen&) {
        return Answer{200, R"({"code": 500, "payload": {"playerId": 77}})"};
    });
    service_->configure(server.settings());
    EXPECT_FALSE(initialise());
    EXPECT_EQ(storedId(), 0);
    EXPECT_FALSE(storedConfirmed());
    EXPECT_EQ(service_->playerId, 0);
    ASSERT_EQ(server.seen().size(), 1u);
    EXPECT_EQ(server.seen()[0].path, "/v1/player/registry");
}

}  // namespace
