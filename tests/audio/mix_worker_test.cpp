#include "audio/mix_worker.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <thread>

#include "platform/thread_priority.h"

namespace {

constexpr int32_t kMaxItems = 12;

// Counts which thread ran which item. The first item taken in a round waits (bounded) until another item
// has been taken, so a worker that is running must join in before that round can end.
struct Round {
  std::array<std::atomic<int32_t>, kMaxItems> runs{};
  std::array<std::atomic<int32_t>, 2> byThread{};
  std::atomic<int32_t> taken{0};
  bool waitForAnother = false;

  static void Job(void* context, int32_t item, int32_t thread) {
    auto* round = static_cast<Round*>(context);
    round->runs[static_cast<size_t>(item)].fetch_add(1);
    round->byThread[static_cast<size_t>(thread)].fetch_add(1);
    if (round->taken.fetch_add(1) == 0 && round->waitForAnother) {
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (round->taken.load() < 2 && std::chrono::steady_clock::now() < until) std::this_thread::yield();
    }
  }
};

TEST(MixWorker, EveryItemRunsOnceAndTheWorkerTakesItsShare) {
  MixWorker worker;
  Round round;
  ASSERT_TRUE(worker.Start(kThreadPriorityNormal, &Round::Job, &round));
  // While the mixing thread waits in its first item, only the worker can take the second.
  round.waitForAnother = true;
  worker.Share(2);
  EXPECT_EQ(round.runs[0].load() + round.runs[1].load(), 2);
  EXPECT_EQ(round.runs[0].load(), 1);
  EXPECT_EQ(round.byThread[0].load(), 1);
  EXPECT_EQ(round.byThread[1].load(), 1);

  // Many rounds back to back, of every size: each item once per round, whoever takes it, and nothing
  // left running when Share returns.
  round.waitForAnother = false;
  for (int32_t n = 0; n < 3000; ++n) {
    const int32_t count = n % (kMaxItems + 1);
    for (auto& runs : round.runs) runs.store(0);
    worker.Share(count);
    for (int32_t item = 0; item < kMaxItems; ++item)
      ASSERT_EQ(round.runs[static_cast<size_t>(item)].load(), item < count ? 1 : 0) << n << " " << item;
  }
}

}  // namespace
