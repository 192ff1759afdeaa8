/*
 * Starts several instances within one process to check that a program folder admits one at a time,
 * and that a refused start calls the first one's raise listener.
 */
#include "platform/single_instance.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "tests/support/temp_folder.h"

TEST(SingleInstance, LaterStartRaisesTheFirstAndStops) {
  TempFolder folder;
  std::atomic<int> raises{0};
  {
    EXPECT_FALSE(SingleInstance::Running(folder.path()));
    SingleInstance first;
    ASSERT_TRUE(first.Acquire(folder.path()));
    EXPECT_TRUE(SingleInstance::Running(folder.path()));
    // Declared after the instance it listens for, so it is destroyed before it.
    const RaiseListener listener(first, [&raises] { ++raises; });
    ASSERT_TRUE(listener.Listening());
    SingleInstance second;
    EXPECT_FALSE(second.Acquire(folder.path()));
    // Polls for up to 200 times 5 ms, one second, because the raise arrives asynchronously.
    for (int i = 0; i < 200 && raises.load() == 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(raises.load(), 1);

    TempFolder other;
    SingleInstance elsewhere;  // another program folder is another program
    EXPECT_TRUE(elsewhere.Acquire(other.path()));
  }
  EXPECT_FALSE(SingleInstance::Running(folder.path()));
  SingleInstance after;  // the lock goes with the first instance
  EXPECT_TRUE(after.Acquire(folder.path()));
}
