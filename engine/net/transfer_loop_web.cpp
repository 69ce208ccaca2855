// The browser build's transfers: the same contract as the curl loop (time-outs, size cap,
// exactly one result per transfer, queued sends one at a time) on Emscripten's fetch. The page
// has one thread, so every callback here already runs on the main thread, between frames.
#include <emscripten/eventloop.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <deque>
#include <memory>

#include "engine/net/fetch_abort.h"
#include "engine/net/transfer_deadline.h"
#include "engine/net/transfer_loop.h"

namespace engine::detail {

namespace {

using Clock = std::chrono::steady_clock;

// The browser's own XHR states: the answer's headers are in once it passes this.
constexpr unsigned short kHeadersReceived = 2;

}  // namespace

class FetchLoop;

/// One transfer in flight, with what fetch reads from while it runs.
struct FetchTransfer {
    TransferOrder order;
    FetchLoop* loop = nullptr;
    emscripten_fetch_t* fetch = nullptr;
    std::vector<std::string> headerStrings;  ///< name, value, name, value, ...
    std::vector<const char*> headerPointers;
    /// Connected: the answer's headers have come.
    TransferTimes times{order.connectTimeoutSeconds, order.readTimeoutSeconds};
    long timer = 0;
    bool ending = false;  ///< closed by the loop: the close's own error report is not a result

    explicit FetchTransfer(TransferOrder s) : order(std::move(s)) {}
};

/// The loop behind `multi_`: every transfer in flight and the queued ones waiting their turn.
class FetchLoop {
  public:
    explicit FetchLoop(TransferLoop::Completion onFinished) : onFinished_(std::move(onFinished)) {}
    ~FetchLoop();
    void add(TransferOrder order);
    /// Ends `transfer` with `result`, reported once; starts the next queued send.
    void finish(FetchTransfer* transfer, TransferResult result);

  private:
    void start(TransferOrder order);

    TransferLoop::Completion onFinished_;
    std::vector<std::unique_ptr<FetchTransfer>> running_;
    std::deque<TransferOrder> waiting_;
    bool queuedInFlight_ = false;
};

namespace {

/// "Name: value" to the two strings fetch takes; false for a line without a name.
bool splitHeader(const std::string& line, std::string& name, std::string& value) {
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos || colon == 0) {
        return false;
    }
    name = line.substr(0, colon);
    std::size_t start = colon + 1;
    while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) {
        ++start;
    }
    value = line.substr(start);
    return true;
}

}  // namespace

/// What fetch calls back; each finds its transfer through the fetch's user data.
struct FetchCallbacks {
    static FetchTransfer* activeOf(emscripten_fetch_t* fetch) {
        return static_cast<FetchTransfer*>(fetch->userData);
    }

    static void rearm(FetchTransfer* active) {
        if (active->timer != 0) {
            emscripten_clear_timeout(active->timer);
        }
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(
                              active->times.deadline() - Clock::now())
                              .count();
        active->timer = emscripten_set_timeout(
            &onDeadline, static_cast<double>(std::max<long long>(wait, 0) + 1), active);
    }

    static void onDeadline(void* user) {
        auto* active = static_cast<FetchTransfer*>(user);
        active->timer = 0;
        if (Clock::now() < active->times.deadline()) {
            rearm(active);
            return;
        }
        TransferResult failed;
        failed.error = active->times.timeoutError();
        active->loop->finish(active, std::move(failed));
    }

    static void onReadyStateChange(emscripten_fetch_t* fetch) {
        FetchTransfer* active = activeOf(fetch);
        if (active == nullptr || active->ending) {
            return;
        }
        if (fetch->readyState >= kHeadersReceived && !active->times.connected) {
            active->times.connected = true;
            active->times.lastHeard = Clock::now();
            rearm(active);
        }
    }

    static void onProgress(emscripten_fetch_t* fetch) {
        FetchTransfer* active = activeOf(fetch);
        if (active == nullptr || active->ending) {
            return;
        }
        active->times.connected = true;
        active->times.lastHeard = Clock::now();
        const std::uint64_t received = fetch->dataOffset + fetch->numBytes;
        if (received > active->order.maxResponseBytes ||
            fetch->totalBytes > active->order.maxResponseBytes) {
            active->loop->finish(active, overLimit(*active));
            return;
        }
        rearm(active);
    }

    static TransferResult overLimit(const FetchTransfer& active) {
        TransferResult failed;
        failed.error =
            "response larger than " + std::to_string(active.order.maxResponseBytes) + " bytes";
        return failed;
    }

    /// Success and HTTP errors both mean an answer came; only a status of 0 means none did.
    static void onDone(emscripten_fetch_t* fetch) {
        FetchTransfer* active = activeOf(fetch);
        if (active == nullptr || active->ending) {
            return;
        }
        TransferResult result;
        if (fetch->status == 0 || fetch->readyState < 4) {
            result.error = fetch->statusText[0] != '\0' ? fetch->statusText : "no answer";
            active->loop->finish(active, std::move(result));
            return;
        }
        if (fetch->numBytes > active->order.maxResponseBytes) {
            active->loop->finish(active, overLimit(*active));
            return;
        }
        result.completed = true;
        result.responseCode = fetch->status;
        if (fetch->data != nullptr && fetch->numBytes > 0) {
            result.data.assign(fetch->data, fetch->data + fetch->numBytes);
        }
        active->loop->finish(active, std::move(result));
    }
};

FetchLoop::~FetchLoop() {
    // Dropped without a report, as the curl loop does when it stops.
    for (auto& active : running_) {
        active->ending = true;
        if (active->timer != 0) {
            emscripten_clear_timeout(active->timer);
        }
        abortAndCloseFetch(active->fetch);
    }
}

void FetchLoop::add(TransferOrder order) {
    if (order.queued && queuedInFlight_) {
        waiting_.push_back(std::move(order));
        return;
    }
    start(std::move(order));
}

void FetchLoop::start(TransferOrder order) {
    auto owned = std::make_unique<FetchTransfer>(std::move(order));
    FetchTransfer* active = owned.get();
    active->loop = this;
    if (active->order.queued) {
        queuedInFlight_ = true;
    }
    running_.push_back(std::move(owned));
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, active->order.post ? "POST" : "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    for (const std::string& line : active->order.headers) {
        std::string name;
        std::string value;
        if (splitHeader(line, name, value)) {
            active->headerStrings.push_back(std::move(name));
            active->headerStrings.push_back(std::move(value));
        }
    }
    for (const std::string& part : active->headerStrings) {
        active->headerPointers.push_back(part.c_str());
    }
    active->headerPointers.push_back(nullptr);
    attr.requestHeaders = active->headerPointers.data();
    if (active->order.post) {
        attr.requestData = active->order.body.data();
        attr.requestDataSize = active->order.body.size();
    }
    // The browser's own limit backs the loop's deadlines up.
    attr.timeoutMSecs = static_cast<unsigned>(
        (active->order.connectTimeoutSeconds + active->order.readTimeoutSeconds) * 1000 + 1000);
    attr.userData = active;
    attr.onsuccess = &FetchCallbacks::onDone;
    attr.onerror = &FetchCallbacks::onDone;
    attr.onprogress = &FetchCallbacks::onProgress;
    attr.onreadystatechange = &FetchCallbacks::onReadyStateChange;
    FetchCallbacks::rearm(active);
    const std::uint64_t id = active->order.id;
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, active->order.url.c_str());
    // A request the browser refuses at once has already ended, and its transfer with it.
    const bool stillRunning =
        std::any_of(running_.begin(), running_.end(),
                    [id](const std::unique_ptr<FetchTransfer>& t) { return t->order.id == id; });
    if (!stillRunning) {
        if (fetch != nullptr) {
            fetch->userData = nullptr;  // its transfer is gone
            abortAndCloseFetch(fetch);
        }
        return;
    }
    active->fetch = fetch;
    if (active->fetch == nullptr) {
        TransferResult failed;
        failed.error = "could not start the transfer";
        finish(active, std::move(failed));
    }
}

void FetchLoop::finish(FetchTransfer* active, TransferResult result) {
    const std::uint64_t id = active->order.id;
    if (active->order.queued) {
        queuedInFlight_ = false;
    }
    active->ending = true;
    if (active->timer != 0) {
        emscripten_clear_timeout(active->timer);
        active->timer = 0;
    }
    emscripten_fetch_t* fetch = std::exchange(active->fetch, nullptr);
    std::unique_ptr<FetchTransfer> done;
    for (auto it = running_.begin(); it != running_.end(); ++it) {
        if (it->get() == active) {
            done = std::move(*it);
            running_.erase(it);
            break;
        }
    }
    // Also from inside fetch's own callbacks; one still in flight is stopped first.
    abortAndCloseFetch(fetch);
    onFinished_(id, std::move(result));
    if (!queuedInFlight_ && !waiting_.empty()) {
        TransferOrder next = std::move(waiting_.front());
        waiting_.pop_front();
        start(std::move(next));
    }
}

TransferLoop::TransferLoop(Completion onFinished)
    : onFinished_(std::move(onFinished)), multi_(new FetchLoop(onFinished_)) {}

TransferLoop::~TransferLoop() {
    delete static_cast<FetchLoop*>(multi_);
}

void TransferLoop::add(TransferOrder order) {
    static_cast<FetchLoop*>(multi_)->add(std::move(order));
}

}  // namespace engine::detail
