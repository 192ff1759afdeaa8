/*
 * Checks that CheckedMutex knows its holder per thread and that AudioThreadMark marks a thread
 * only while it lives. Where NDEBUG is not defined, it also checks that a broken contract ends the
 * process with a message.
 */
#include "foundation/thread_checks.h"

#include <gtest/gtest.h>

#include <thread>

TEST(CheckedMutex, KnowsWhetherTheCallingThreadHoldsIt) {
  CheckedMutex mutex;
  EXPECT_FALSE(mutex.HeldByThisThread());
  {
    std::lock_guard lock(mutex);
    EXPECT_TRUE(mutex.HeldByThisThread());
    // Starts as true so that only an answer from the other thread can make it false; the join
    // makes it ready to read.
    bool heldThere = true;
    std::thread([&] { heldThere = mutex.HeldByThisThread(); }).join();
    EXPECT_FALSE(heldThere);
  }
  EXPECT_FALSE(mutex.HeldByThisThread());
  ASSERT_TRUE(mutex.try_lock());
  EXPECT_TRUE(mutex.HeldByThisThread());
  mutex.unlock();
}

TEST(AudioThreadMark, MarksOnlyItsOwnThreadForItsLifetime) {
  EXPECT_FALSE(OnAudioThread());
  bool marked = false, markedHere = true;
  std::thread([&] {
    const AudioThreadMark mark;
    marked = OnAudioThread();
  }).join();
  markedHere = OnAudioThread();
  EXPECT_TRUE(marked);
  EXPECT_FALSE(markedHere);
}

#ifndef NDEBUG
TEST(ThreadChecksDeathTest, ABrokenContractStopsTheProgramAndSaysWhere) {
  // This style runs each death test in a freshly started process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  CheckedMutex mutex;
  EXPECT_DEATH(CHECK_HELD(mutex), "thread_checks_test.cpp:[0-9]+: thread contract broken: \\(mutex\\)");
  EXPECT_DEATH(
      {
        const AudioThreadMark mark;
        CHECK_NOT_AUDIO_THREAD();
      },
      "OnAudioThread");
  std::lock_guard lock(mutex);
  EXPECT_DEATH(CHECK_NOT_HELD(mutex), "HeldByThisThread");
}
#endif
