/*
 * Holds tasks until the main thread runs them, and counts answers still expected from elsewhere.
 * One mutex guards both, and one condition variable wakes those waiting for either, hence
 * notify_all.
 */
#include "engine/base/main_thread_queue.h"

namespace engine {

MainThreadQueue& MainThreadQueue::getInstance() {
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::post(std::function<void()> task) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    posted_.notify_all();
}

std::size_t MainThreadQueue::runPending() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The batch runs without the lock, so a task may post another without deadlock; that one
        // waits for the next call.
        batch.swap(tasks_);
    }
    for (auto& task : batch) {
        task();
    }
    return batch.size();
}

std::size_t MainThreadQueue::pendingCount() {
    std::lock_guard<std::mutex> lock(mutex_);
    return tasks_.size();
}

bool MainThreadQueue::waitForTask(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(mutex_);
    return posted_.wait_for(lock, timeout, [this] { return !tasks_.empty(); });
}

void MainThreadQueue::expectAnswer() {
    std::lock_guard<std::mutex> lock(mutex_);
    ++awaited_;
}

void MainThreadQueue::postAnswer(std::function<void()> task) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Queued under the same lock that lowers the count, so whoever sees the count drop finds
        // the task there.
        tasks_.push_back(std::move(task));
        if (awaited_ > 0) {
            --awaited_;
        }
    }
    posted_.notify_all();
}

// For an answer that brings no task; waiters on the count must still wake.
void MainThreadQueue::forgetAnswer() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (awaited_ > 0) {
            --awaited_;
        }
    }
    posted_.notify_all();
}

std::size_t MainThreadQueue::awaitedCount() {
    std::lock_guard<std::mutex> lock(mutex_);
    return awaited_;
}

bool MainThreadQueue::waitForAnswers(std::size_t stillAwaited, std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(mutex_);
    // With 3 awaited and stillAwaited 2, one answer ends the wait; false means the time ran out
    // first.
    return posted_.wait_for(lock, timeout,
                            [this, stillAwaited] { return awaited_ <= stillAwaited; });
}

}  // namespace engine
