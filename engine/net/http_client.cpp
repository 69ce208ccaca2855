#include "engine/net/http_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>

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
        HttpClient* client = nullptr;
        bool alive = true;
        std::unordered_map<std::uint64_t, HttpRequest*> inFlight;
    };

    std::shared_ptr<Dispatch> dispatch = std::make_shared<Dispatch>();
    std::unique_ptr<detail::TransferLoop> loop;
    std::uint64_t nextId = 1;
    std::atomic<int> connectTimeout{30};
    std::atomic<int> readTimeout{60};
    std::atomic<std::size_t> responseSizeLimit{std::size_t{1} << 20};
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
    {
        std::lock_guard<std::mutex> lock(caMutex);
        order.caFile = caFile;
    }
    request->retain();  // kept until its response has been dispatched
    dispatch->inFlight.emplace(order.id, request);
    if (!isAllowedUrl(order.url)) {
        // Refused before anything is sent; the answer still comes from the frame loop.
        detail::TransferResult refused;
        refused.error = "refused: only https addresses are allowed";
        MainThreadQueue::getInstance().post(
            [dispatch = dispatch, id = order.id, refused = std::move(refused)]() mutable {
                deliver(dispatch, id, std::move(refused));
            });
        return;
    }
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
    HttpRequest* request = it->second;
    dispatch->inFlight.erase(it);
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
            MainThreadQueue::getInstance().post(
                [dispatch, id, result = std::move(result)]() mutable {
                    Impl::deliver(dispatch, id, std::move(result));
                });
        });
}

HttpClient::~HttpClient() {
    impl_->loop.reset();  // aborts what is in flight and joins the network thread
    impl_->dispatch->alive = false;
    for (auto& entry : impl_->dispatch->inFlight) {
        entry.second->release();
    }
    impl_->dispatch->inFlight.clear();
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

void HttpClient::setCaFile(const std::string& path) {
    std::lock_guard<std::mutex> lock(impl_->caMutex);
    impl_->caFile = path;
}

std::string HttpClient::getCaFile() const {
    std::lock_guard<std::mutex> lock(impl_->caMutex);
    return impl_->caFile;
}

}  // namespace engine
