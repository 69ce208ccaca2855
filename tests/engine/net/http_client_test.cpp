/*
 * Drives the HTTP client over real sockets and checks what its callbacks report about success,
 * status, body, error text and timing. Small peers on this machine play the other side: a server
 * with prepared answers, a listener that never replies and one that cannot be connected to. A test
 * sends through the fixture's request helper, then runs frames until the callback has filled an
 * Outcome on the main thread, while the server's handlers work on threads of their own. Outcomes
 * are captured by reference, so they have to stay alive for as long as the client may still call
 * back. Time-outs, size cap and CA file are settings of the one shared client, which is destroyed
 * after each test so that they do not carry over.
 */
#include "engine/net/http_client.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

#include "engine/base/clock.h"
#include "engine/base/main_thread_queue.h"
#include "self_signed_certificate.h"
#include "tests/support/headless_env.h"
#include "tests/support/silent_listener.h"

namespace {

using stackvale::test::SilentListener;

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kMiB = std::size_t{1} << 20;

/// What a callback saw, copied out on the main thread.
struct Outcome {
    bool done = false;
    // Counted as well as flagged, because a flag alone would hide a second callback for the same
    // request.
    int calls = 0;
    Clock::time_point at;
    bool succeed = false;
    long code = 0;
    std::string body;
    std::string error;
    std::string tag;
};

double secondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

/// A port nobody listens on: bound once to learn a free number, then closed.
int closedPort() {
    // The return value is read before the probe is destroyed, and destroying it closes the socket.
    // A connection to that port is then refused at once instead of hanging.
    SilentListener probe;
    return probe.port();
}

/// A silent listener whose backlog is full: the kernel drops every further connection attempt,
/// so a client never gets connected.
class FullListener {
  public:
    FullListener() {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(listener_.port()));
        for (int& fd : fillers_) {
            // Non-blocking, so connect returns immediately even when the queue has no room left; a
            // blocking socket would stall this loop at the first attempt the kernel drops. The
            // descriptors stay open until the destructor, which keeps the queue occupied.
            fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        }
    }
    ~FullListener() {
        for (int fd : fillers_) {
            close(fd);
        }
    }
    FullListener(const FullListener&) = delete;
    FullListener& operator=(const FullListener&) = delete;
    int port() const { return listener_.port(); }

  private:
    // A member with its own constructor, so it is already listening when the constructor body
    // reads its port. It is also destroyed after the destructor body has closed the fillers.
    SilentListener listener_;
    int fillers_[16] = {};  // twice the listener's backlog
};

/// A cpp-httplib server on 127.0.0.1 and an ephemeral port, run on its own thread.
class LoopbackServer {
  public:
    // Takes a ready-made server so that a test can pass the TLS variant and get the same routes.
    // The routes are registered before the listening thread starts, so no request can meet a
    // half-filled table.
    explicit LoopbackServer(std::unique_ptr<httplib::Server> server) : server_(std::move(server)) {
        server_->set_keep_alive_max_count(1);  // so stop() need not wait out idle connections
        server_->Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        server_->Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            // Header and body come back in one string with a bar between them, so a single
            // comparison proves that both arrived: header probe-value and body abc give
            // "probe-value|abc".
            res.set_content(req.get_header_value("X-Probe") + "|" + req.body, "text/plain");
        });
        server_->Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("X-Probe") + "|" + req.get_param_value("q"),
                            "text/plain");
        });
        server_->Get("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("down", "text/plain");
        });
        server_->Get("/order", [this](const httplib::Request& req, httplib::Response& res) {
            // The increment yields the count including this request. Requests that come strictly
            // one after another see 1 each time, and the maximum stays at 1; a second one arriving
            // during the first one's pause would see 2.
            const int now = ++concurrent_;
            maxConcurrent_ = std::max(maxConcurrent_.load(), now);
            {
                std::lock_guard<std::mutex> lock(mutex_);
                arrivals_ += req.get_param_value("n");
            }
            // The first one lingers so a client that does not queue would overlap it.
            if (req.get_param_value("n") == "0") {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
            }
            --concurrent_;
            res.set_content(req.get_param_value("n"), "text/plain");
        });
        addStreamingAnswers();
        // Binding happens here and not on the thread, so the port is known by the time the
        // constructor returns and a test can build its addresses straight away.
        port_ = server_->bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
    }
    ~LoopbackServer() {
        {
            // The flag changes under the mutex that pause() waits with. Otherwise a handler could
            // test the flag, miss the notification and then sleep for its whole span.
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        // Wakes the handlers that are pausing before the server is stopped and the thread joined.
        // Without it the join could have to wait for a handler that still has up to 30 seconds to
        // sleep.
        stopped_.notify_all();
        server_->stop();
        thread_.join();
    }
    int port() const { return port_; }
    std::string arrivals() {
        // Handlers append on the server's threads while the test reads on the main one, so the
        // string is copied out under the lock.
        std::lock_guard<std::mutex> lock(mutex_);
        return arrivals_;
    }
    int maxConcurrent() const { return maxConcurrent_; }
    /// Bytes of body `/endless` has handed to the socket so far.
    std::size_t streamed() const { return streamed_; }

  private:
    // Answers that take their time: `/trickle` sends a byte every half second, `/header-only` a
    // header and then nothing, `/sized?n=` and `/chunked?n=` send n bytes with and without a
    // declared length, `/endless` a gigabyte. Each ends early when the client leaves or the
    // server stops.
    void addStreamingAnswers() {
        server_->Get("/trickle", [this](const httplib::Request&, httplib::Response& res) {
            // The declared length of 1000 bytes at two bytes a second takes 500 seconds, so this
            // answer cannot finish within a test. The provider returns false once the server is
            // stopping or a write fails, and that ends the response.
            res.set_content_provider(
                1000, "text/plain", [this](std::size_t, std::size_t, httplib::DataSink& sink) {
                    return pause(std::chrono::milliseconds(500)) && sink.write("x", 1);
                });
        });
        server_->Get("/header-only", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [this](std::size_t, httplib::DataSink&) {
                // The result is ignored because both endings are the same: returning false breaks
                // the response off, so the client never sees a complete body.
                pause(std::chrono::seconds(30));
                return false;
            });
        });
        server_->Get("/sized", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content_provider(std::stoul(req.get_param_value("n")), "text/plain",
                                     [](std::size_t, std::size_t left, httplib::DataSink& sink) {
                                         // The provider is called again until nothing is left, and
                                         // the last piece is cut to the remainder. For 1 MiB + 1
                                         // byte that is sixteen pieces of 64 KiB and then one of a
                                         // single byte.
                                         const std::string piece(
                                             std::min<std::size_t>(left, 64 * 1024), 'a');
                                         return sink.write(piece.data(), piece.size());
                                     });
        });
        server_->Get("/chunked", [](const httplib::Request& req, httplib::Response& res) {
            const std::size_t total = std::stoul(req.get_param_value("n"));
            res.set_chunked_content_provider(
                "text/plain", [total](std::size_t offset, httplib::DataSink& sink) {
                    // No length is declared here, so the end has to be signalled by done(). With
                    // n=100 the first call writes 100 bytes, and the second arrives with offset
                    // 100 and closes the body.
                    if (offset >= total) {
                        sink.done();
                        return true;
                    }
                    const std::string piece(std::min<std::size_t>(total - offset, 64 * 1024), 'a');
                    return sink.write(piece.data(), piece.size());
                });
        });
        server_->Get("/endless", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain",
                                             [this](std::size_t offset, httplib::DataSink& sink) {
                                                 // 1024 MiB is 16384 pieces of 64 KiB. The bound
                                                 // keeps the handler finite even if a client reads on
                                                 // without ever giving up.
                                                 if (offset >= 1024 * kMiB) {
                                                     sink.done();
                                                     return true;
                                                 }
                                                 const std::string piece(64 * 1024, 'a');
                                                 if (!sink.write(piece.data(), piece.size())) {
                                                     return false;
                                                 }
                                                 // Added only after the write succeeded, so the count
                                                 // covers what the socket accepted. That can be more
                                                 // than the client has read, since some of it may
                                                 // still sit in buffers.
                                                 streamed_ += piece.size();
                                                 return true;
                                             });
        });
    }

    /// Waits `span` unless the server stops first; false once it is stopping.
    bool pause(std::chrono::milliseconds span) {
        std::unique_lock<std::mutex> lock(mutex_);
        // wait_for returns the value of the predicate: true when stopping_ is set, false when the
        // span ran out. The negation therefore gives true for a full pause and false for an
        // interrupted one. A server that is already stopping does not wait at all.
        return !stopped_.wait_for(lock, span, [this] { return stopping_; });
    }

    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
    std::thread thread_;
    std::atomic<int> concurrent_{0};
    std::atomic<int> maxConcurrent_{0};
    // Guards arrivals_ and stopping_, and is the mutex stopped_ waits with. The counters are
    // atomic instead, so they can be read without it.
    std::mutex mutex_;
    std::string arrivals_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::atomic<std::size_t> streamed_{0};
};

class HttpClientTest : public stackvale::test::EngineTest {
  protected:
    void TearDown() override {
        // The test body has returned by now and its outcomes are gone, yet some tests leave
        // transfers running. The client is destroyed first, before the base class cleans up, so
        // that no callback can write into an outcome that no longer exists.
        HttpClient::destroyInstance();
        EngineTest::TearDown();
    }

    /// Sends a request whose callback records into `outcome`; the pool is drained right after,
    /// so only the client keeps the request alive.
    void request(Outcome& outcome, const std::string& url, bool immediate = true,
                 HttpRequest::Type type = HttpRequest::Type::GET, const std::string& body = "",
                 const std::function<void()>& onDone = nullptr) {
        HttpRequest* r = HttpRequest::create();
        r->setRequestType(type);
        r->setUrl(url);
        r->setHeaders({"X-Probe: probe-value"});
        r->setRequestData(body.data(), body.size());
        // The tag repeats the address, so a test can tell from the response that it still leads
        // back to the request that was sent.
        r->setTag(url);
        // The outcome is held by reference and must outlive the transfer or the client. onDone is
        // copied into the callback, because the argument may be a temporary that is gone long
        // before the answer arrives.
        r->setResponseCallback([&outcome, onDone](HttpClient*, HttpResponse* response) {
            outcome.done = true;
            ++outcome.calls;
            outcome.at = Clock::now();
            outcome.error = response->getErrorBuffer();
            outcome.succeed = response->isSucceed();
            outcome.code = response->getResponseCode();
            outcome.body.assign(response->getResponseData()->begin(),
                                response->getResponseData()->end());
            outcome.tag = response->getHttpRequest()->getTag();
            if (onDone) {
                onDone();
            }
        });
        if (immediate) {
            HttpClient::getInstance()->sendImmediate(r);
        } else {
            HttpClient::getInstance()->send(r);
        }
        runFrames(1);
    }

    /// Keeps the frame loop going for `seconds`, for checks that nothing more arrives.
    void keepRunning(double seconds) {
        // The condition is never true, so the loop runs for the full time, and its result says
        // nothing worth checking.
        runFramesUntil([] { return false; }, seconds);
    }

    static std::string local(int port, const std::string& path, const char* scheme = "http") {
        return std::string(scheme) + "://127.0.0.1:" + std::to_string(port) + path;
    }
};

TEST_F(HttpClientTest, GetAndPostCarryHeadersAndBodyBothWays) {
    LoopbackServer server(std::make_unique<httplib::Server>());
    struct Case {
        HttpRequest::Type type;
        const char* path;
        const char* body;
        const char* expected;
    } cases[] = {
        {HttpRequest::Type::GET, "/echo?q=abc", "", "probe-value|abc"},
        {HttpRequest::Type::POST, "/echo", "{\"requestId\": 0}", "probe-value|{\"requestId\": 0}"},
        // Transfers share handles: one that posted must not post again.
        {HttpRequest::Type::GET, "/echo?q=after", "", "probe-value|after"},
    };
    for (const Case& c : cases) {
        Outcome outcome;
        // Each case is finished before the next one is sent, which lets the last GET run on a
        // handle that has just carried the POST.
        request(outcome, local(server.port(), c.path), true, c.type, c.body);
        ASSERT_TRUE(runFramesUntil([&] { return outcome.done; })) << c.path;
        EXPECT_TRUE(outcome.succeed);
        EXPECT_EQ(outcome.code, 200);
        EXPECT_EQ(outcome.body, c.expected);
        EXPECT_EQ(outcome.tag, local(server.port(), c.path)) << "the request outlives the pool";
    }
}

// Anything but https fails at the send, before a connection is tried: an address that would
// otherwise hang until the connect time-out answers in the next frame, with the reason.
TEST_F(HttpClientTest, AddressesOtherThanHttpsAreRefusedBeforeAnythingIsSent) {
    // Plain http to this machine is allowed, as the end of the test shows, so several entries only
    // resemble it. In one the loopback address stands before an @, where it is user information
    // and the real host follows; others hide the host behind an escaped dot or an IPv6-mapped
    // form. The capitalised scheme checks that letter case makes no difference.
    for (const char* url :
         {"http://192.0.2.1:9/hello", "HTTP://192.0.2.1/", "http://127.0.0.1@192.0.2.1/hello",
          "http://127.0.0.1%2e192.0.2.1/", "http://[::ffff:192.0.2.1]/", "ftp://127.0.0.1/",
          "file:///etc/hostname", "192.0.2.1/hello", ""}) {
        SCOPED_TRACE(url);
        for (bool immediate : {true, false}) {
            Outcome outcome;
            request(outcome, url, immediate);
            // One frame has already run inside request, so the refusal gets two frames in all. A
            // real connection attempt to such an address would still be pending by then.
            runFrames(1);
            ASSERT_TRUE(outcome.done);
            EXPECT_EQ(outcome.calls, 1);
            EXPECT_FALSE(outcome.succeed);
            EXPECT_EQ(outcome.code, 0);
            EXPECT_NE(outcome.error.find("only https"), std::string::npos) << outcome.error;
        }
    }
    LoopbackServer server(std::make_unique<httplib::Server>());
    Outcome loopback;  // a plain server on this machine is still reached
    request(loopback, local(server.port(), "/hello"));
    ASSERT_TRUE(runFramesUntil([&] { return loopback.done; }));
    EXPECT_TRUE(loopback.succeed) << loopback.error;
    EXPECT_EQ(loopback.body, "hello");
}

TEST_F(HttpClientTest, QueuedSendsRunOneAtATimeInOrder) {
    LoopbackServer server(std::make_unique<httplib::Server>());
    Outcome refused;  // a failed queued send must not hold up the ones behind it
    std::string callbackOrder;
    // Goes first in the queue and fails, since nothing listens there. Its "x" must lead the
    // callback order, and the three sends behind it must still run.
    request(refused, local(closedPort(), "/order"), false, HttpRequest::Type::GET, "",
            [&callbackOrder] { callbackOrder += "x"; });
    Outcome outcomes[3];
    for (int n = 0; n < 3; ++n) {
        request(outcomes[n], local(server.port(), "/order?n=" + std::to_string(n)), false,
                HttpRequest::Type::GET, "",
                [&callbackOrder, n] { callbackOrder += std::to_string(n); });
    }
    // Waiting for the last one is enough: in a queue that runs in order, the others have ended
    // before it. If that did not hold, the order strings below would differ.
    ASSERT_TRUE(runFramesUntil([&] { return outcomes[2].done; }));
    // Arrivals show the order in which the server saw the requests, while callbackOrder shows the
    // order in which the results came back. The refused send appears only in the second, as it
    // never reached the server.
    EXPECT_EQ(server.arrivals(), "012");
    EXPECT_EQ(server.maxConcurrent(), 1);
    EXPECT_FALSE(refused.succeed);
    EXPECT_EQ(callbackOrder, "x012");
}

TEST_F(HttpClientTest, ImmediateSendDoesNotWaitBehindAStalledQueuedOne) {
    SilentListener stalled;
    LoopbackServer server(std::make_unique<httplib::Server>());
    Outcome queued, immediate, queuedBehind;
    request(queued, local(stalled.port(), "/stall"), false);
    request(queuedBehind, local(server.port(), "/hello"), false);
    // Sent last but expected first. The queue's head is stuck on a peer that never answers, so
    // this send can only finish if it does not go through the queue.
    request(immediate, local(server.port(), "/hello"), true);
    ASSERT_TRUE(runFramesUntil([&] { return immediate.done; }));
    EXPECT_TRUE(immediate.succeed);
    EXPECT_EQ(immediate.body, "hello");
    EXPECT_FALSE(queued.done);
    EXPECT_FALSE(queuedBehind.done) << "a queued send waits for the one before it";
}

TEST_F(HttpClientTest, FailuresEndWithAResult) {
    SilentListener stalled;
    LoopbackServer server(std::make_unique<httplib::Server>());
    HttpClient::getInstance()->setTimeoutForRead(1);

    Outcome refused, silent, broken;
    request(refused, local(closedPort(), "/hello"));
    // Taken just before the silent request is sent, so that the lower bound on its duration holds.
    const auto started = Clock::now();
    request(silent, local(stalled.port(), "/hello"));
    request(broken, local(server.port(), "/broken"));
    // The refused and the broken request end quickly, so the moment all three are done is in
    // effect the moment the silent one gives up. That makes the elapsed time a measure of the
    // one-second read time-out.
    ASSERT_TRUE(runFramesUntil([&] { return refused.done && silent.done && broken.done; }, 8));
    const double silentSeconds = std::chrono::duration<double>(Clock::now() - started).count();

    EXPECT_FALSE(refused.succeed);
    EXPECT_EQ(refused.code, 0);
    EXPECT_FALSE(silent.succeed);
    EXPECT_GE(silentSeconds, 0.9);
    EXPECT_LT(silentSeconds, 4.0);
    // Success speaks of the transfer and not of the status: a complete answer with code 500 counts
    // as succeeded, and its body is delivered. A caller that cares about the status has to look at
    // the code too.
    EXPECT_TRUE(broken.succeed) << "the transfer itself worked";
    EXPECT_EQ(broken.code, 500);
    EXPECT_EQ(broken.body, "down");
}

// A transfer hears nothing for the read time-out after connecting and ends then; one that keeps
// hearing a trickle ends at the sum of both time-outs from its start. Either way exactly once.
TEST_F(HttpClientTest, EveryStalledTransferEndsOnceWithinItsTimeOuts) {
    FullListener unreachable;
    SilentListener silent;
    LoopbackServer server(std::make_unique<httplib::Server>());
    HttpClient::getInstance()->setTimeoutForConnect(1);
    HttpClient::getInstance()->setTimeoutForRead(1);
    struct Case {
        const char* what;
        std::string url;
        HttpRequest::Type type;
        std::string body;
        // Seconds from the start. With both time-outs at 1, silence ends a transfer after 1.0. The
        // trickle never leaves a silent second, as a byte comes every 0.5, so only the sum 1 + 1 =
        // 2.0 stops it.
        double endsAt;
    } cases[] = {
        {"never connected", local(unreachable.port(), "/"), HttpRequest::Type::GET, "", 1.0},
        {"connected, never answered", local(silent.port(), "/"), HttpRequest::Type::GET, "", 1.0},
        {"upload taken, never answered", local(silent.port(), "/"), HttpRequest::Type::POST,
         std::string(32 * 1024, 'u'), 1.0},
        {"a header, then nothing", local(server.port(), "/header-only"), HttpRequest::Type::GET, "",
         1.0},
        {"a byte every half second", local(server.port(), "/trickle"), HttpRequest::Type::GET, "",
         2.0},
    };
    constexpr std::size_t kCases = sizeof cases / sizeof cases[0];
    Outcome outcomes[kCases];
    // One start time serves all the cases, because they are sent immediately and run side by side.
    const auto started = Clock::now();
    for (std::size_t i = 0; i < kCases; ++i) {
        request(outcomes[i], cases[i].url, true, cases[i].type, cases[i].body);
    }
    // A case that hangs is only recorded here and skipped in the loop below, so the remaining ones
    // are still checked.
    EXPECT_TRUE(runFramesUntil(
        [&] { return std::all_of(outcomes, outcomes + kCases, [](auto& o) { return o.done; }); },
        4.0));
    // Another second of frames gives a wrongly repeated callback time to arrive before the calls
    // are counted.
    keepRunning(1.0);
    for (std::size_t i = 0; i < kCases; ++i) {
        SCOPED_TRACE(cases[i].what);
        const Outcome& outcome = outcomes[i];
        EXPECT_EQ(outcome.calls, 1);
        if (!outcome.done) {
            continue;
        }
        EXPECT_FALSE(outcome.succeed);
        EXPECT_FALSE(outcome.error.empty());
        // The window is 0.1 s early to 0.5 s late: 0.9 to 1.5 for the cases ending at 1.0, and 1.9
        // to 2.5 for the trickle.
        EXPECT_GE(secondsBetween(started, outcome.at), cases[i].endsAt - 0.1);
        EXPECT_LT(secondsBetween(started, outcome.at), cases[i].endsAt + 0.5);
    }
}

TEST_F(HttpClientTest, QueuedSendWaitsBehindAStuckOneNoLongerThanItsTimeOuts) {
    LoopbackServer server(std::make_unique<httplib::Server>());
    HttpClient::getInstance()->setTimeoutForConnect(1);
    HttpClient::getInstance()->setTimeoutForRead(1);
    Outcome stuck, behind;
    const auto started = Clock::now();
    request(stuck, local(server.port(), "/trickle"), false);
    request(behind, local(server.port(), "/hello"), false);
    ASSERT_TRUE(runFramesUntil([&] { return behind.done; }, 4.0));
    // The stuck send may use 1 + 1 seconds, and the one behind it is answered at once, so 2.5
    // leaves half a second of slack.
    EXPECT_LT(secondsBetween(started, behind.at), 2.5);
    EXPECT_TRUE(behind.succeed);
    EXPECT_EQ(behind.body, "hello");
    EXPECT_EQ(stuck.calls, 1);
    EXPECT_FALSE(stuck.succeed);
}

// The cap holds however the body is framed; the default is 1 MiB.
TEST_F(HttpClientTest, ResponseBodyOverTheCapIsAFailure) {
    LoopbackServer server(std::make_unique<httplib::Server>());
    struct Case {
        // Each cap is tried from both sides: a body of exactly the cap passes and one byte more
        // fails. "/sized" announces its length in advance, whereas with "/chunked" the excess
        // shows only as the bytes arrive.
        std::size_t cap;  // 0 keeps the default
        const char* path;
        std::size_t bytes;
        bool succeed;
    } cases[] = {
        {0, "/sized", kMiB, true},    {0, "/sized", kMiB + 1, false},
        {0, "/chunked", kMiB, true},  {0, "/chunked", kMiB + 1, false},
        {100, "/chunked", 100, true}, {100, "/chunked", 101, false},
        {100, "/sized", 101, false},
    };
    for (const Case& c : cases) {
        const std::string path = std::string(c.path) + "?n=" + std::to_string(c.bytes);
        SCOPED_TRACE(path + " against " + std::to_string(c.cap));
        // A new client starts with the default cap, so a case that sets none does not depend on
        // what ran before it.
        HttpClient::destroyInstance();
        if (c.cap != 0) {
            HttpClient::getInstance()->setResponseSizeLimit(c.cap);
        }
        EXPECT_EQ(HttpClient::getInstance()->getResponseSizeLimit(), c.cap != 0 ? c.cap : kMiB);
        Outcome outcome;
        request(outcome, local(server.port(), path));
        ASSERT_TRUE(runFramesUntil([&] { return outcome.done; }));
        EXPECT_EQ(outcome.succeed, c.succeed);
        // A body over the cap is dropped entirely; the callback gets no truncated part.
        EXPECT_EQ(outcome.body.size(), c.succeed ? c.bytes : 0u);
        if (!c.succeed) {
            EXPECT_NE(outcome.error.find("larger than"), std::string::npos) << outcome.error;
        }
    }
}

TEST_F(HttpClientTest, OversizedBodyEndsAsSoonAsItPassesTheCap) {
    LoopbackServer server(std::make_unique<httplib::Server>());
    Outcome outcome;
    request(outcome, local(server.port(), "/endless"));
    ASSERT_TRUE(runFramesUntil([&] { return outcome.done; }));
    EXPECT_FALSE(outcome.succeed);
    // What the socket buffers held when the client left, not the gigabyte on offer.
    EXPECT_LT(server.streamed(), 64 * kMiB);
}
TEST_F(HttpClientTest, SelfSignedPeerIsRefusedUntilItsCertificateIsTrusted) {
    SelfSignedCertificate identity;
    ASSERT_TRUE(identity.valid());
    const std::string caFile = writableDir_ + "ca.pem";
    ASSERT_TRUE(identity.writeCertificate(caFile));
    LoopbackServer server(
        std::make_unique<httplib::SSLServer>(identity.certificate(), identity.key()));

    Outcome untrusted;
    request(untrusted, local(server.port(), "/hello", "https"));
    ASSERT_TRUE(runFramesUntil([&] { return untrusted.done; }));
    EXPECT_FALSE(untrusted.succeed);

    // The peer's certificate is self-signed and thus its own issuer, so the file written from it
    // can serve as the CA file.
    HttpClient::getInstance()->setCaFile(caFile);
    Outcome trusted;
    // Same client, same server and same address as the refused request, so the CA file is the only
    // thing that can turn the result around.
    request(trusted, local(server.port(), "/hello", "https"));
    ASSERT_TRUE(runFramesUntil([&] { return trusted.done; }));
    EXPECT_TRUE(trusted.succeed);
    EXPECT_EQ(trusted.body, "hello");

    Outcome wrongName;  // trusted certificate, but not issued for this host name
    request(wrongName, "https://127.0.0.2:" + std::to_string(server.port()) + "/hello");
    ASSERT_TRUE(runFramesUntil([&] { return wrongName.done; }));
    EXPECT_FALSE(wrongName.succeed);

    HttpClient::getInstance()->setCaFile("");  // no handle keeps trusting what was withdrawn
    Outcome withdrawn;
    request(withdrawn, local(server.port(), "/hello", "https"));
    ASSERT_TRUE(runFramesUntil([&] { return withdrawn.done; }));
    EXPECT_FALSE(withdrawn.succeed);
}

// A front end whose game time runs apart from the wall: the client counts the time-outs on the
// engine clock. A silent peer outlasts the wall time-outs, ends once the game time of both has
// passed, and the queued send behind it then goes through; nothing is left owed to the frames.
TEST_F(HttpClientTest, OnTheEngineClockASilentPeerIsGivenUpAfterBothTimeOutsOfGameTime) {
    SilentListener silent;
    LoopbackServer server(std::make_unique<httplib::Server>());
    HttpClient* client = HttpClient::getInstance();
    client->setTimeoutForConnect(1);
    client->setTimeoutForRead(1);
    client->setTimeoutsOnEngineClock(true);
    engine::MainThreadQueue& queue = engine::MainThreadQueue::getInstance();
    Outcome stuck, behind;
    request(stuck, local(silent.port(), "/"), false);
    request(behind, local(server.port(), "/hello"), false);
    // The queued send that has not started yet counts as in flight too, and the main-thread queue
    // awaits an answer for each of the two.
    EXPECT_EQ(client->getInFlightCount(), 2u);
    EXPECT_EQ(queue.awaitedCount(), 2u);

    // Well past both wall time-outs, with the game clock still short of them.
    std::this_thread::sleep_for(std::chrono::milliseconds(2300));
    client->expireOverdue();
    runFrames(1);
    EXPECT_FALSE(stuck.done) << "the wall clock gives nothing up";
    // This is about 1.867 s, less than 1.9 by two frames of a sixtieth. With the 0.1 s added
    // further down, the explicit steps come to about 1.967 s, so crossing the 2 s limit also
    // relies on the game time the frames add. Changing the number of frames run in this test
    // shifts that sum.
    engine::Clock::advance(1.9 - 2.0 / 60.0);
    client->expireOverdue();
    runFrames(1);
    EXPECT_FALSE(stuck.done) << "1.9 s of game time is not yet both time-outs";

    engine::Clock::advance(0.1);
    client->expireOverdue();
    runFrames(1);
    EXPECT_TRUE(stuck.done) << "given up at the first frame after";
    EXPECT_FALSE(stuck.succeed);
    // The 2 s in the message is the sum of the two one-second time-outs.
    EXPECT_EQ(stuck.error, "no whole answer within 2 s");
    ASSERT_TRUE(runFramesUntil([&] { return behind.done; }));
    EXPECT_TRUE(behind.succeed) << "the stuck send no longer holds up the queue: " << behind.error;
    // Leaves time for a late second callback from the transfer that was given up, before the calls
    // and both counters are checked.
    keepRunning(0.3);
    EXPECT_EQ(stuck.calls, 1);
    EXPECT_EQ(client->getInFlightCount(), 0u);
    EXPECT_EQ(queue.awaitedCount(), 0u);
}

TEST_F(HttpClientTest, DestroyWithTransfersInFlightReturnsAndNeverCallsBack) {
    SilentListener stalled;
    Outcome queued, immediate;
    request(queued, local(stalled.port(), "/stall"), false);
    request(immediate, local(stalled.port(), "/stall"), true);
    // Gives both transfers time to be under way, so that the destroy below meets running work and
    // not just requests waiting to start.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));

    const auto started = Clock::now();
    HttpClient::destroyInstance();
    // The peer never answers, so a destroy that waited for its transfers would be held up until
    // they timed out.
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - started).count(), 2.0);
    // Anything still posted to the main thread would run in these frames, while both outcomes are
    // alive to record it.
    runFrames(3);
    EXPECT_FALSE(queued.done);
    EXPECT_FALSE(immediate.done);

    HttpClient::destroyInstance();  // repeating is harmless
}

TEST_F(HttpClientTest, ProcessExitWithATransferInFlightIsClean) {
    // The threadsafe style runs the test binary anew for the child process instead of continuing
    // from a plain fork, which matters because threads from the client and the servers may exist
    // in this process. Inside the child, std::exit destroys static objects but not the locals, and
    // TearDown does not run, so the client is still holding its transfer when the process ends.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    SilentListener stalled;
    EXPECT_EXIT(
        {
            Outcome outcome;
            request(outcome, local(stalled.port(), "/stall"));
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
