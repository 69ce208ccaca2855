/*
 * Checks how the main-thread queue counts the answers it is owed. Announcing one raises the count,
 * and posting or forgetting one lowers it; waiting watches only the count, and the tasks
 * themselves run in runPending.
 */
#include "engine/base/main_thread_queue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using engine::MainThreadQueue;
using namespace std::chrono_literals;

// The queue is the process's one; each test leaves it empty and owing nothing.
class MainThreadQueueTest : public ::testing::Test {
  protected:
    void TearDown() override {
        queue.runPending();
        ASSERT_EQ(queue.awaitedCount(), 0u);
    }
    MainThreadQueue& queue = MainThreadQueue::getInstance();
};

TEST_F(MainThreadQueueTest, AWaitForAnswersEndsWhenTheLastAnnouncedOneIsPosted) {
    // Both answers are announced before the worker starts, so the wait cannot find the count at
    // zero too early.
    queue.expectAnswer();
    queue.expectAnswer();
    queue.post([] {});  // a plain task owes nothing and ends no wait
    int ran = 0;
    std::thread worker([&] {
        std::this_thread::sleep_for(20ms);
        queue.postAnswer([&ran] { ++ran; });
        std::this_thread::sleep_for(20ms);
        queue.postAnswer([&ran] { ++ran; });
    });
    EXPECT_TRUE(queue.waitForAnswers(1, 5s));
    EXPECT_TRUE(queue.waitForAnswers(0, 5s));
    worker.join();
    EXPECT_EQ(queue.awaitedCount(), 0u);
    // All three tasks are still queued here, because waiting ran none of them. They run on this
    // thread after the join, so ran needs no lock.
    EXPECT_EQ(queue.runPending(), 3u);
    EXPECT_EQ(ran, 2);
}

TEST_F(MainThreadQueueTest, AWaitForAnAnswerThatNeverComesEndsAtItsTimeOutAndForgettingSettlesIt) {
    queue.expectAnswer();
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(queue.waitForAnswers(0, 50ms));
    EXPECT_GE(std::chrono::steady_clock::now() - started, 50ms);
    // A wait that times out leaves the debt in place; only forgetAnswer clears it.
    EXPECT_EQ(queue.awaitedCount(), 1u);
    queue.forgetAnswer();
    EXPECT_TRUE(queue.waitForAnswers(0, 0ms));
    EXPECT_EQ(queue.pendingCount(), 0u) << "a forgotten answer runs nothing";
}

}  // namespace
