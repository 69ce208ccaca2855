// Work handed from other threads (HTTP responses, texture completions) to the main thread.
// Any thread may post; the frame loop runs what is pending at the start of each frame.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
  public:
    static MainThreadQueue& getInstance();

    /// Safe from any thread.
    void post(std::function<void()> task);
    /// Runs, in posting order, the tasks posted before this call; returns how many ran.
    std::size_t runPending();
    std::size_t pendingCount();
    /// Blocks until a task is pending or `timeout` has passed; whether one is pending. For
    /// front ends without a screen to keep up, which may wait for other threads' work.
    bool waitForTask(std::chrono::milliseconds timeout);

  private:
    std::mutex mutex_;
    std::condition_variable posted_;
    std::vector<std::function<void()>> tasks_;
};

}  // namespace engine
