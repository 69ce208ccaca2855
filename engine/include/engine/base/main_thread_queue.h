// Work handed from other threads (HTTP responses, texture completions) to the main thread.
// Any thread may post; the frame loop runs what is pending at the start of each frame.
// Work handed out whose answer is still to come is counted (expectAnswer() at the hand-off,
// postAnswer() or forgetAnswer() at the end), so a front end whose frames cost nothing can wait
// for the answers instead of running ahead of them.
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

    /// One more answer is due from another thread. Safe from any thread.
    void expectAnswer();
    /// Posts an answer that expectAnswer() announced. Safe from any thread.
    void postAnswer(std::function<void()> task);
    /// An announced answer will never be posted (its work was dropped). Safe from any thread.
    void forgetAnswer();
    /// Answers announced and not yet posted.
    std::size_t awaitedCount();
    /// Blocks until at most `stillAwaited` answers are due, or `timeout` has passed; whether
    /// that many or fewer are due.
    bool waitForAnswers(std::size_t stillAwaited, std::chrono::milliseconds timeout);

  private:
    std::mutex mutex_;
    std::condition_variable posted_;
    std::vector<std::function<void()>> tasks_;
    std::size_t awaited_ = 0;
};

}  // namespace engine
