#include "engine/net/http_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <limits>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/clock.h"
#include "engine/base/main_thread_queue.h"
#include "engine/net/transfer_loop.h"

namespace engine {

namespace {

HttpClient* instance = nullptr;

bool startsWithNoCase(const std::string& text, const char* prefix) {
    const std::size_t n = std::strlen(prefix);
    return text.size() >= n && std::equal(prefix, prefix + n, text.begin(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

/// Whether `authority` (host and optional port, nothing else) names this machine by a literal
/// loopback address, which a plain connection never leaves.
bool isLoopbackAuthority(const std::string& authority) {
    std::string host = authority;
    if (!host.empty() && host.front() == '[') {
        const std::size_t close = host.find(']');
        if (close == std::string::npos) {
            return false;
        }
        host = host.substr(1, close - 1);
        in6_addr address{};
        return inet_pton(AF_INET6, host.c_str(), &address) == 1 && IN6_IS_ADDR_LOOPBACK(&address);
    }
    host = host.substr(0, host.find(':'));
    in_addr address{};
    return inet_pton(AF_INET, host.c_str(), &address) == 1 && (ntohl(address.s_addr) >> 24) == 127;
}

/// Only https goes out: plain http would show the player's requests to everyone on the way.
/// Plain http to a literal loopback address stays possible, for servers on this machine.
bool isAllowedUrl(const std::string& url) {
    if (startsWithNoCase(url, "https://")) {
        return true;
    }
    const char* const plain = "http://";
    if (!startsWithNoCase(url, plain)) {
        return false;
    }
    const std::string rest = url.substr(std::strlen(plain));
    const std::string authority = rest.substr(0, rest.find_first_of("/?#"));
    // User names ("http://127.0.0.1@elsewhere/") and other tricks are not worth telling apart.
    return authority.find_first_of("@\\%") == std::string::npos && isLoopbackAuthority(authority);
}

}  // namespace

HttpRequest* HttpRequest::create() {
    auto* request = new HttpRequest();
    request->autorelease();
    return request;
}

HttpResponse::HttpResponse(HttpRequest* request) : request_(request) {
    if (request_ != nullptr) {
        request_->retain();
    }
}

HttpResponse::~HttpResponse() {
    if (request_ != nullptr) {
        request_->release();
    }
}

// Requests are retained, released and called back only on the main thread; the network thread
// sees copies of their contents and answers by id.
struct HttpClient::Impl {
    /// Main-thread state that posted results look up; it outlives the client for late results.
    struct Dispatch {
        struct Sent {
            HttpRequest* request = nullptr;
            /// Engine-clock seconds; infinite on the wall clock, or while a queued send waits
            /// its turn (its time-outs count from its start, as on the wall).
            double engineDeadline = 0.0;
            long allowedSeconds = 0;  ///< both time-outs
            bool onEngineClock = false;
            /// Refused at the send, not by the network: a replay refuses it again by itself.
            bool refusedHere = false;
        };
        HttpClient* client = nullptr;
        bool alive = true;
        std::function<void(const HttpAnswer&)> observer;
        std::unordered_map<std::uint64_t, Sent> inFlight;
        std::deque<std::uint64_t> queuedSends;  ///< in order; the first one is running
        /// Sent and not yet answered to the main thread: the network thread posts an answer
        /// only for an id it still finds here, so a transfer given up on the engine clock is
        /// answered once.
        std::mutex unpostedMutex;
        std::unordered_set<std::uint64_t> unposted;
    };

    std::shared_ptr<Dispatch> dispatch = std::make_shared<Dispatch>();
    std::unique_ptr<detail::TransferLoop> loop;
    std::uint64_t nextId = 1;
    std::atomic<int> connectTimeout{30};
    std::atomic<int> readTimeout{60};
    std::atomic<std::size_t> responseSizeLimit{std::size_t{1} << 20};
    bool timeoutsOnEngineClock = false;
    bool answersFromRecording = false;
    mutable std::mutex caMutex;
    std::string caFile;

    void submit(HttpRequest* request, bool queued);
    static void deliver(const std::shared_ptr<Dispatch>& dispatch, std::uint64_t id,
                        detail::TransferResult result);
};

void HttpClient::Impl::submit(HttpRequest* request, bool queued) {
    if (request == nullptr) {
        return;
    }
    detail::TransferOrder order;
    order.id = nextId++;
    order.queued = queued;
    order.post = request->getRequestType() == HttpRequest::Type::POST;
    order.url = request->getUrl();
    order.headers = request->getHeaders();
    order.body = request->getRequestData();
    order.connectTimeoutSeconds = connectTimeout.load();
    order.readTimeoutSeconds = readTimeout.load();
    order.maxResponseBytes = responseSizeLimit.load();
    order.loopTimesOut = !timeoutsOnEngineClock;
    {
        std::lock_guard<std::mutex> lock(caMutex);
        order.caFile = caFile;
    }
    request->retain();  // kept until its response has been dispatched
    Dispatch::Sent sent{request, std::numeric_limits<double>::infinity(),
                        order.connectTimeoutSeconds + order.readTimeoutSeconds,
                        timeoutsOnEngineClock};
    if (!isAllowedUrl(order.url)) {
        // Refused before anything is sent; the answer still comes from the frame loop.
        sent.refusedHere = true;
        dispatch->inFlight.emplace(order.id, sent);
        detail::TransferResult refused;
        refused.error = "refused: only https addresses are allowed";
        MainThreadQueue::getInstance().post(
            [dispatch = dispatch, id = order.id, refused = std::move(refused)]() mutable {
                deliver(dispatch, id, std::move(refused));
            });
        return;
    }
    if (queued) {
        dispatch->queuedSends.push_back(order.id);
    }
    if (sent.onEngineClock && (!queued || dispatch->queuedSends.size() == 1)) {
        sent.engineDeadline = Clock::now() + static_cast<double>(sent.allowedSeconds);
    }
    dispatch->inFlight.emplace(order.id, sent);
    {
        std::lock_guard<std::mutex> lock(dispatch->unpostedMutex);
        dispatch->unposted.insert(order.id);
    }
    if (answersFromRecording) {
        dispatch->inFlight.at(order.id).engineDeadline = std::numeric_limits<double>::infinity();
        return;  // answered by answer()
    }
    MainThreadQueue::getInstance().expectAnswer();
    loop->add(std::move(order));
}

void HttpClient::Impl::deliver(const std::shared_ptr<Dispatch>& dispatch, std::uint64_t id,
                               detail::TransferResult result) {
    if (!dispatch->alive) {
        return;  // the client was destroyed; its requests are gone with it
    }
    auto it = dispatch->inFlight.find(id);
    if (it == dispatch->inFlight.end()) {
        return;
    }
    HttpRequest* request = it->second.request;
    const bool refusedHere = it->second.refusedHere;
    dispatch->inFlight.erase(it);
    if (!dispatch->queuedSends.empty() && dispatch->queuedSends.front() == id) {
        dispatch->queuedSends.pop_front();
        const auto next = dispatch->queuedSends.empty()
                              ? dispatch->inFlight.end()
                              : dispatch->inFlight.find(dispatch->queuedSends.front());
        if (next != dispatch->inFlight.end() && next->second.onEngineClock) {
            next->second.engineDeadline =
                Clock::now() + static_cast<double>(next->second.allowedSeconds);
        }
    }
    if (dispatch->observer && !refusedHere) {
        dispatch->observer({id, request->getRequestType() == HttpRequest::Type::POST,
                            request->getUrl(), result.completed, result.responseCode,
                            std::string(result.data.begin(), result.data.end()), result.error});
    }
    auto* response = new HttpResponse(request);
    response->setSucceed(result.completed);
    response->setResponseCode(result.responseCode);
    response->setErrorBuffer(result.error);
    response->getResponseData()->swap(result.data);
    if (request->getResponseCallback()) {
        request->getResponseCallback()(dispatch->client, response);
    }
    response->release();
    request->release();
}

HttpClient* HttpClient::getInstance() {
    if (instance == nullptr) {
        // The queue must outlive the exit hook that stops the network thread.
        MainThreadQueue::getInstance();
        static const bool exitHookInstalled = std::atexit(&HttpClient::destroyInstance) == 0;
        (void)exitHookInstalled;
        instance = new HttpClient();
    }
    return instance;
}

void HttpClient::destroyInstance() {
    delete instance;
    instance = nullptr;
}

HttpClient::HttpClient() : impl_(new Impl) {
    impl_->dispatch->client = this;
    impl_->loop = std::make_unique<detail::TransferLoop>(
        [dispatch = impl_->dispatch](std::uint64_t id, detail::TransferResult result) {
            std::lock_guard<std::mutex> lock(dispatch->unpostedMutex);
            if (dispatch->unposted.erase(id) == 0) {
                return;  // given up already
            }
            MainThreadQueue::getInstance().postAnswer(
                [dispatch, id, result = std::move(result)]() mutable {
                    Impl::deliver(dispatch, id, std::move(result));
                });
        });
}

HttpClient::~HttpClient() {
    impl_->loop.reset();  // aborts what is in flight and joins the network thread
    impl_->dispatch->alive = false;
    {
        std::lock_guard<std::mutex> lock(impl_->dispatch->unpostedMutex);
        const std::size_t owed = impl_->answersFromRecording ? 0 : impl_->dispatch->unposted.size();
        for (std::size_t dropped = owed; dropped > 0; --dropped) {
            MainThreadQueue::getInstance().forgetAnswer();
        }
        impl_->dispatch->unposted.clear();
    }
    for (auto& entry : impl_->dispatch->inFlight) {
        entry.second.request->release();
    }
    impl_->dispatch->inFlight.clear();
    impl_->dispatch->queuedSends.clear();
    delete impl_;
}

void HttpClient::send(HttpRequest* request) {
    impl_->submit(request, true);
}

void HttpClient::sendImmediate(HttpRequest* request) {
    impl_->submit(request, false);
}

void HttpClient::setTimeoutForConnect(int seconds) {
    impl_->connectTimeout = seconds;
}

int HttpClient::getTimeoutForConnect() const {
    return impl_->connectTimeout;
}

void HttpClient::setTimeoutForRead(int seconds) {
    impl_->readTimeout = seconds;
}

int HttpClient::getTimeoutForRead() const {
    return impl_->readTimeout;
}

void HttpClient::setResponseSizeLimit(std::size_t bytes) {
    impl_->responseSizeLimit = bytes;
}

std::size_t HttpClient::getResponseSizeLimit() const {
    return impl_->responseSizeLimit;
}

void HttpClient::setTimeoutsOnEngineClock(bool onEngineClock) {
    impl_->timeoutsOnEngineClock = onEngineClock;
}

void HttpClient::expireOverdue() {
    if (impl_->answersFromRecording) {
        return;  // the recording says when each transfer ended
    }
    const double now = Clock::now();
    const std::shared_ptr<Impl::Dispatch>& dispatch = impl_->dispatch;
    for (const auto& [id, sent] : dispatch->inFlight) {
        if (sent.engineDeadline > now) {
            continue;
        }
        {
            std::lock_guard<std::mutex> lock(dispatch->unpostedMutex);
            if (dispatch->unposted.erase(id) == 0) {
                continue;  // its answer came in time and waits in the queue
            }
        }
        MainThreadQueue& queue = MainThreadQueue::getInstance();
        queue.forgetAnswer();
        detail::TransferResult failed;
        failed.error = "no whole answer within " + std::to_string(sent.allowedSeconds) + " s";
        queue.post([dispatch, id = id, failed = std::move(failed)]() mutable {
            Impl::deliver(dispatch, id, std::move(failed));
        });
        // Only now: a queued send behind it may start and answer at once, and must come after.
        impl_->loop->cancel(id);
    }
}

void HttpClient::setAnswerObserver(std::function<void(const HttpAnswer&)> observer) {
    impl_->dispatch->observer = std::move(observer);
}

void HttpClient::setAnswersFromRecording(bool fromRecording) {
    impl_->answersFromRecording = fromRecording;
}

bool HttpClient::answer(const HttpAnswer& answer) {
    const std::shared_ptr<Impl::Dispatch>& dispatch = impl_->dispatch;
    const auto it = dispatch->inFlight.find(answer.id);
    if (it == dispatch->inFlight.end()) {
        return false;
    }
    const HttpRequest* request = it->second.request;
    if (request->getUrl() != answer.url ||
        (request->getRequestType() == HttpRequest::Type::POST) != answer.post) {
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(dispatch->unpostedMutex);
        if (dispatch->unposted.erase(answer.id) == 0) {
            return false;  // answered already
        }
    }
    detail::TransferResult result;
    result.completed = answer.completed;
    result.responseCode = answer.responseCode;
    result.data.assign(answer.body.begin(), answer.body.end());
    result.error = answer.error;
    MainThreadQueue::getInstance().post([dispatch, id = answer.id, result]() mutable {
        Impl::deliver(dispatch, id, std::move(result));
    });
    return true;
}

std::size_t HttpClient::getInFlightCount() const {
    return impl_->dispatch->inFlight.size();
}

void HttpClient::setCaFile(const std::string& path) {
    std::lock_guard<std::mutex> lock(impl_->caMutex);
    impl_->caFile = path;
}

std::string HttpClient::getCaFile() const {
    std::lock_guard<std::mutex> lock(impl_->caMutex);
    return impl_->caFile;
}

}  // namespace engine
