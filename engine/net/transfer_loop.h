// The client's network thread: it owns one curl multi handle and every transfer on it. Other
// threads only hand it work and wake it; it reports each finished transfer by id. The browser
// build has no thread and no curl: the same class runs its transfers on the browser's fetch, on
// the main thread (transfer_loop_web.cpp), and leaves the thread members unused.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine::detail {

/// Everything a transfer needs, copied from the request so the network thread never touches it.
struct TransferOrder {
    std::uint64_t id = 0;
    bool queued = false;  ///< waits for the previous queued transfer to end
    bool post = false;
    std::string url;
    std::vector<std::string> headers;
    std::vector<char> body;
    std::string caFile;
    long connectTimeoutSeconds = 0;
    long readTimeoutSeconds = 0;
    std::size_t maxResponseBytes = 0;  ///< a longer body fails the transfer
    /// Whether the loop ends the transfer at its time-outs; when not, the caller gives it up
    /// on a clock of its own and cancels it.
    bool loopTimesOut = true;
};

struct TransferResult {
    bool completed = false;  ///< a response arrived, whatever its status
    long responseCode = 0;
    std::vector<char> data;
    std::string error;
};

class TransferLoop {
  public:
    /// Called on the network thread for every transfer that ends; never for aborted ones.
    using Completion = std::function<void(std::uint64_t id, TransferResult result)>;

    explicit TransferLoop(Completion onFinished);
    /// Aborts whatever is in flight or waiting, without reporting it, and joins the thread.
    ~TransferLoop();
    TransferLoop(const TransferLoop&) = delete;
    TransferLoop& operator=(const TransferLoop&) = delete;

    /// Safe from any thread.
    void add(TransferOrder order);
    /// Drops the transfer, running or waiting, without reporting it. Safe from any thread.
    void cancel(std::uint64_t id);

  private:
    struct Active;
    struct Transfers;
    void run();
    /// Wakes the network thread from where it waits: parked, or in curl's poll.
    void wake(bool parked);

    Completion onFinished_;
    void* multi_;  // CURLM*, kept out of the header; the browser build's transfers in flight
    std::mutex mutex_;
    std::vector<TransferOrder> inbox_;
    std::vector<std::uint64_t> cancelled_;
    bool stopping_ = false;
    /// The network thread's transfers while it waits off the multi handle with none running:
    /// then add() starts a transfer itself, so the request goes out without waiting for the
    /// thread to wake. Only read or changed with mutex_ held.
    Transfers* parked_ = nullptr;
    std::condition_variable unparked_;
    std::thread thread_;
};

}  // namespace engine::detail
