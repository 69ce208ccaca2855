#include "engine/net/transfer_loop.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "engine/net/transfer_deadline.h"

namespace engine::detail {

namespace {

using Clock = std::chrono::steady_clock;

// curl's global set-up is not safe to race with other threads, so it runs during static
// initialisation, before main() and any thread it starts.
const bool curlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;

/// An easy handle with the options that are the same for every transfer already set, kept
/// between transfers so each one only sets what is its own. Curl keeps its TLS session cache in
/// the handle too, so a reconnect after the peer closed an idle connection resumes the session.
struct ConfiguredHandle {
    CURL* easy = nullptr;
    std::string caFile;  ///< a handle trusts one CA file for life: curl cannot unset it
};

ConfiguredHandle makeConfiguredHandle(const std::string& caFile) {
    ConfiguredHandle handle{curl_easy_init(), caFile};
    CURL* easy = handle.easy;
    if (easy == nullptr) {
        return handle;
    }
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Peers are always verified; an extra CA file joins the system's trust (the default CA
    // directory stays in force beside it).
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.empty()) {
        curl_easy_setopt(easy, CURLOPT_CAINFO, caFile.c_str());
    }
    // The time-outs are the loop's own (see Active::deadline()): curl's low-speed check takes a
    // trickle, or bytes going out, for an answer.
    return handle;
}

}  // namespace

/// One transfer on a configured handle, with the buffers curl reads from and writes into while it
/// runs, and the times its time-outs count from.
struct TransferLoop::Active {
    TransferOrder order;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    TransferResult result;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    /// Heard: connected, a header line or a body piece.
    TransferTimes times{order.connectTimeoutSeconds, order.readTimeoutSeconds};
    bool overLimit = false;

    Active(TransferOrder s, CURL* handle) : order(std::move(s)), easy(handle) {}
    ~Active() { curl_slist_free_all(headerList); }
    Active(const Active&) = delete;
    Active& operator=(const Active&) = delete;

    /// When the loop ends the transfer, if it does (see TransferOrder::loopTimesOut).
    Clock::time_point deadline() const {
        return order.loopTimesOut ? times.deadline() : Clock::time_point::max();
    }

    static int onConnected(void* self, char*, char*, int, int) {
        auto* active = static_cast<Active*>(self);
        active->times.connected = true;
        active->times.lastHeard = Clock::now();
        return CURL_PREREQFUNC_OK;
    }

    static std::size_t onHeaderLine(char*, std::size_t size, std::size_t count, void* self) {
        static_cast<Active*>(self)->times.lastHeard = Clock::now();
        return size * count;
    }

    static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* self) {
        auto* active = static_cast<Active*>(self);
        active->times.lastHeard = Clock::now();
        std::vector<char>& body = active->result.data;
        if (size * count > active->order.maxResponseBytes - body.size()) {
            active->overLimit = true;
            return 0;  // ends the transfer before the rest is read
        }
        body.insert(body.end(), data, data + size * count);
        return size * count;
    }

    /// Sets what belongs to this transfer on its handle; every option set here is set for
    /// every transfer, so nothing of the one before stays in force.
    void configure() {
        for (const std::string& line : order.headers) {
            headerList = curl_slist_append(headerList, line.c_str());
        }
        curl_easy_setopt(easy, CURLOPT_URL, order.url.c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerList);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
        curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, onConnected);
        curl_easy_setopt(easy, CURLOPT_PREREQDATA, this);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, onHeaderLine);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        // A declared length over the cap is refused before any of the body comes.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(order.maxResponseBytes));
        curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
        if (order.post) {
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(order.body.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, order.body.data());
        } else {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);  // also turns a handle that posted back
        }
    }
};

/// The transfers on the multi handle and the handles kept for the next ones. The network thread
/// owns them, except while it is parked (TransferLoop::parked_), when add() may start one.
struct TransferLoop::Transfers {
    CURLM* multi;
    const Completion& onFinished;
    std::vector<std::unique_ptr<Active>> running;
    std::deque<TransferOrder> waiting;  // queued sends behind the one in flight
    bool queuedInFlight = false;
    // Handles back from finished transfers. A few cover what the game has in flight at once.
    static constexpr std::size_t kMostIdleHandles = 4;
    std::vector<ConfiguredHandle> idle;

    Transfers(CURLM* m, const Completion& done) : multi(m), onFinished(done) {}
    Transfers(const Transfers&) = delete;
    Transfers& operator=(const Transfers&) = delete;
    /// Stopping: whatever is still running or waiting is dropped without a report.
    ~Transfers() {
        for (auto& active : running) {
            curl_multi_remove_handle(multi, active->easy);
            curl_easy_cleanup(active->easy);
        }
        for (ConfiguredHandle& handle : idle) {
            curl_easy_cleanup(handle.easy);
        }
    }

    bool idleNow() const { return running.empty() && waiting.empty(); }

    ConfiguredHandle takeHandle(const std::string& caFile) {
        for (auto it = idle.begin(); it != idle.end(); ++it) {
            if (it->caFile == caFile) {
                ConfiguredHandle handle = std::move(*it);
                idle.erase(it);
                return handle;
            }
        }
        return makeConfiguredHandle(caFile);
    }

    void giveBack(CURL* easy, const std::string& caFile) {
        if (idle.size() == kMostIdleHandles) {
            curl_easy_cleanup(idle.front().easy);
            idle.erase(idle.begin());
        }
        idle.push_back({easy, caFile});
    }

    void finish(Active* active, TransferResult result) {
        if (active->order.queued) {
            queuedInFlight = false;
        }
        const std::uint64_t id = active->order.id;
        curl_multi_remove_handle(multi, active->easy);
        giveBack(active->easy, active->order.caFile);
        for (auto it = running.begin(); it != running.end(); ++it) {
            if (it->get() == active) {
                running.erase(it);
                break;
            }
        }
        onFinished(id, std::move(result));
    }

    /// Without a report: whoever cancelled it has answered for it.
    void drop(std::uint64_t id) {
        waiting.erase(std::remove_if(waiting.begin(), waiting.end(),
                                     [id](const TransferOrder& order) { return order.id == id; }),
                      waiting.end());
        for (auto it = running.begin(); it != running.end(); ++it) {
            if ((*it)->order.id == id) {
                if ((*it)->order.queued) {
                    queuedInFlight = false;
                }
                curl_multi_remove_handle(multi, (*it)->easy);
                curl_easy_cleanup((*it)->easy);  // cut off mid-transfer: not worth keeping
                running.erase(it);
                break;
            }
        }
    }

    /// Puts the transfer on the multi handle; false, with `order` as it was and nothing
    /// reported, when it cannot be.
    bool begin(TransferOrder& order) {
        ConfiguredHandle handle = takeHandle(order.caFile);
        if (handle.easy == nullptr) {
            return false;
        }
        auto active = std::make_unique<Active>(std::move(order), handle.easy);
        active->configure();
        if (curl_multi_add_handle(multi, active->easy) != CURLM_OK) {
            order = std::move(active->order);
            giveBack(handle.easy, order.caFile);
            return false;
        }
        if (active->order.queued) {
            queuedInFlight = true;
        }
        running.push_back(std::move(active));
        return true;
    }

    /// Begins the transfer, or reports that it could not.
    void start(TransferOrder order) {
        if (!begin(order)) {
            TransferResult failed;
            failed.error = "could not start the transfer";
            onFinished(order.id, std::move(failed));
        }
    }
};

TransferLoop::TransferLoop(Completion onFinished)
    : onFinished_(std::move(onFinished)), multi_(curl_multi_init()) {
    (void)curlReady;
    thread_ = std::thread([this] { run(); });
}

TransferLoop::~TransferLoop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    unparked_.notify_one();
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    thread_.join();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void TransferLoop::add(TransferOrder order) {
    bool parked = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        parked = parked_ != nullptr;
        // With the network thread parked, the multi handle is free: the request goes out now,
        // and the thread, woken, only waits for the answer. Its first step is a non-blocking
        // send on a kept connection (or the start of a connect), so the caller is not held long.
        if (parked && parked_->begin(order)) {
            int stillRunning = 0;
            curl_multi_perform(static_cast<CURLM*>(multi_), &stillRunning);
        } else {
            inbox_.push_back(std::move(order));
        }
    }
    wake(parked);
}

void TransferLoop::cancel(std::uint64_t id) {
    bool parked = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        parked = parked_ != nullptr;
        cancelled_.push_back(id);
    }
    wake(parked);
}

void TransferLoop::wake(bool parked) {
    if (parked) {
        unparked_.notify_one();
    } else {
        curl_multi_wakeup(static_cast<CURLM*>(multi_));
    }
}

void TransferLoop::run() {
    auto* multi = static_cast<CURLM*>(multi_);
    Transfers transfers(multi, onFinished_);

    for (;;) {
        std::vector<TransferOrder> incoming;
        std::vector<std::uint64_t> cancelled;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            if (transfers.idleNow() && inbox_.empty() && cancelled_.empty() && !stopping_) {
                // Nothing for curl to do: wait off the multi handle, so add() may use it.
                parked_ = &transfers;
                unparked_.wait(lock, [&] {
                    return stopping_ || !inbox_.empty() || !cancelled_.empty() ||
                           !transfers.running.empty();
                });
                parked_ = nullptr;
            }
            if (stopping_) {
                break;
            }
            incoming.swap(inbox_);
            cancelled.swap(cancelled_);
        }
        for (TransferOrder& order : incoming) {
            if (order.queued) {
                transfers.waiting.push_back(std::move(order));
            } else {
                transfers.start(std::move(order));
            }
        }
        for (const std::uint64_t id : cancelled) {
            transfers.drop(id);
        }
        if (!transfers.queuedInFlight && !transfers.waiting.empty()) {
            TransferOrder next = std::move(transfers.waiting.front());
            transfers.waiting.pop_front();
            transfers.start(std::move(next));
            continue;  // a start may finish at once; look again before sleeping
        }

        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);
        bool anyFinished = false;
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            Active* active = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &active);
            const CURLcode code = message->data.result;
            TransferResult result = std::move(active->result);
            result.completed = code == CURLE_OK;
            curl_easy_getinfo(active->easy, CURLINFO_RESPONSE_CODE, &result.responseCode);
            if (active->overLimit || code == CURLE_FILESIZE_EXCEEDED) {
                result.data.clear();
                result.error = "response larger than " +
                               std::to_string(active->order.maxResponseBytes) + " bytes";
            } else if (!result.completed) {
                result.error =
                    active->errorBuffer[0] != '\0' ? active->errorBuffer : curl_easy_strerror(code);
            }
            transfers.finish(active, std::move(result));
            anyFinished = true;
        }
        // Overdue transfers end here, so none waits on curl noticing a silent peer.
        const Clock::time_point now = Clock::now();
        Clock::time_point wakeAt = now + std::chrono::seconds(1);
        std::vector<Active*> overdue;
        for (const auto& active : transfers.running) {
            const Clock::time_point deadline = active->deadline();
            if (deadline <= now) {
                overdue.push_back(active.get());
            } else {
                wakeAt = std::min(wakeAt, deadline);
            }
        }
        for (Active* active : overdue) {
            TransferResult failed;
            failed.error = active->times.timeoutError();
            transfers.finish(active, std::move(failed));
            anyFinished = true;
        }
        if (!anyFinished && !transfers.idleNow()) {
            const auto wait =
                std::chrono::duration_cast<std::chrono::milliseconds>(wakeAt - now).count() + 1;
            curl_multi_poll(multi, nullptr, 0, static_cast<int>(wait), nullptr);
        }
    }
}

}  // namespace engine::detail
