/*
 * Checks the two primitives threads wait on: a counter whose waiters wake when its value differs
 * from the one they last saw, and a signal that stays raised until it is cleared.
 */
#include "platform/waitable_counter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/wake_signal.h"

TEST(WaitableCounter, AWaiterWakesWhenAnotherThreadAdds) {
  WaitableCounter counter;
  std::atomic<bool> waiting = false;
  std::thread adder([&] {
    while (!waiting) std::this_thread::yield();
    // The pause makes it likely that the main thread is already waiting when the add comes.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    counter.Add(3);
  });
  waiting = true;
  // A generous limit: the wait ends with the add, long before it.
  EXPECT_TRUE(counter.WaitForChange(0, 10000));
  adder.join();
  EXPECT_EQ(counter.Load(), 3);
}

TEST(WaitableCounter, WaitsEndAtTheirLimitWhenNothingMoves) {
  WaitableCounter counter;
  counter.Add(5);
  // The value passed is the one last seen; 5 differs from 0, so even a zero limit reports a
  // change.
  EXPECT_TRUE(counter.WaitForChange(0, 0));  // moved already
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(counter.WaitForChange(5, 30));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
  EXPECT_FALSE(counter.WaitUntil([&] { return counter.Load() >= 7; }, 10));
}

TEST(WakeSignal, StaysRaisedUntilCleared) {
  WakeSignal signal;
  EXPECT_FALSE(signal.Wait(0));
  std::thread([&] { signal.Raise(); }).join();
  // Raises don't add up: after two of them a single Clear lowers the signal, and a second Clear
  // returns false.
  signal.Raise();
  // A limit of -1 waits without end, which returns here only because the signal is already raised.
  EXPECT_TRUE(signal.Wait(-1));
  EXPECT_TRUE(signal.Wait(0));
  EXPECT_TRUE(signal.Clear());
  EXPECT_FALSE(signal.Wait(0));
  EXPECT_FALSE(signal.Clear());
}
