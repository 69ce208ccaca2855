#include "engine/net/transfer_loop.h"

#include <curl/curl.h>

#include <memory>

namespace engine::detail {

namespace {

std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* sink) {
    auto* out = static_cast<std::vector<char>*>(sink);
    out->insert(out->end(), data, data + size * count);
    return size * count;
}

}  // namespace

/// One easy handle with the buffers curl reads from and writes into while it runs.
struct TransferLoop::Active {
    TransferOrder order;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    TransferResult result;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    explicit Active(TransferOrder s) : order(std::move(s)) {}
    ~Active() {
        curl_easy_cleanup(easy);
        curl_slist_free_all(headerList);
    }
    Active(const Active&) = delete;
    Active& operator=(const Active&) = delete;

    bool configure() {
        easy = curl_easy_init();
        if (easy == nullptr) {
            return false;
        }
        for (const std::string& line : order.headers) {
            headerList = curl_slist_append(headerList, line.c_str());
        }
        curl_easy_setopt(easy, CURLOPT_URL, order.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerList);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &result.data);
        curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
        if (order.post) {
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(order.body.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, order.body.data());
        } else {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        }
        // Peers are always verified; an extra CA file joins the system's trust (the default CA
        // directory stays in force beside it).
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!order.caFile.empty()) {
            curl_easy_setopt(easy, CURLOPT_CAINFO, order.caFile.c_str());
        }
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, order.connectTimeoutSeconds);
        // Read time-out: a transfer that receives nothing (under one byte a second) for that long
        // fails. A slow but moving download is allowed to finish.
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, order.readTimeoutSeconds);
        return true;
    }
};

TransferLoop::TransferLoop(Completion onFinished)
    : onFinished_(std::move(onFinished)), multi_(curl_multi_init()) {
    thread_ = std::thread([this] { run(); });
}

TransferLoop::~TransferLoop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    thread_.join();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void TransferLoop::add(TransferOrder order) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        inbox_.push_back(std::move(order));
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void TransferLoop::run() {
    auto* multi = static_cast<CURLM*>(multi_);
    std::vector<std::unique_ptr<Active>> running;
    std::deque<TransferOrder> waiting;  // queued sends behind the one in flight
    bool queuedInFlight = false;

    auto finish = [&](Active* active, TransferResult result) {
        if (active->order.queued) {
            queuedInFlight = false;
        }
        const std::uint64_t id = active->order.id;
        curl_multi_remove_handle(multi, active->easy);
        for (auto it = running.begin(); it != running.end(); ++it) {
            if (it->get() == active) {
                running.erase(it);
                break;
            }
        }
        onFinished_(id, std::move(result));
    };
    auto start = [&](TransferOrder order) {
        auto active = std::make_unique<Active>(std::move(order));
        if (active->order.queued) {
            queuedInFlight = true;
        }
        Active* raw = active.get();
        running.push_back(std::move(active));
        if (!raw->configure() || curl_multi_add_handle(multi, raw->easy) != CURLM_OK) {
            TransferResult failed;
            failed.error = "could not start the transfer";
            finish(raw, std::move(failed));
        }
    };

    for (;;) {
        std::vector<TransferOrder> incoming;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) {
                break;
            }
            incoming.swap(inbox_);
        }
        for (TransferOrder& order : incoming) {
            if (order.queued) {
                waiting.push_back(std::move(order));
            } else {
                start(std::move(order));
            }
        }
        if (!queuedInFlight && !waiting.empty()) {
            TransferOrder next = std::move(waiting.front());
            waiting.pop_front();
            start(std::move(next));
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
            if (!result.completed) {
                result.error =
                    active->errorBuffer[0] != '\0' ? active->errorBuffer : curl_easy_strerror(code);
            }
            finish(active, std::move(result));
            anyFinished = true;
        }
        if (!anyFinished) {
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
    }

    // Stopping: whatever is still running or waiting is dropped without a report.
    for (auto& active : running) {
        curl_multi_remove_handle(multi, active->easy);
    }
}

}  // namespace engine::detail
