#include "audio/mix_worker.h"

#include <system_error>

#include "foundation/thread_checks.h"
#include "platform/thread_priority.h"

namespace {
int32_t Count(uint64_t round) {
  return static_cast<int32_t>((round >> 16) & 0xFFFF);
}
int32_t Next(uint64_t round) {
  return static_cast<int32_t>(round & 0xFFFF);
}

// Takes the next item of `round` (reloaded as it changes); -1 when none is left.
int32_t TakeItem(std::atomic<uint64_t>& round) {
  uint64_t seen = round.load(std::memory_order_acquire);
  while (Next(seen) < Count(seen))
    if (round.compare_exchange_weak(seen, seen + 1, std::memory_order_acq_rel, std::memory_order_acquire))
      return Next(seen);
  return -1;
}
}  // namespace

MixWorker::~MixWorker() {
  if (!thread_.joinable()) return;
  SetThreadPriority(thread_, kThreadPriorityNormal);
  stopping_.store(true, std::memory_order_relaxed);
  posted_.fetch_add(1, std::memory_order_release);
  posted_.notify_one();
  thread_.join();
}

bool MixWorker::Start(int priority, Job job, void* context) {
  if (thread_.joinable()) return true;
  job_ = job;
  context_ = context;
  try {
    thread_ = std::thread([this] { Run(); });
  } catch (const std::system_error&) {
    return false;
  }
  // Raised from here once the thread runs, as the device threads are.
  SetThreadPriority(thread_, priority);
  return true;
}

void MixWorker::Share(int32_t count) {
  // The last round is spent, so only this thread writes the word now; the posts number the rounds.
  const uint64_t number = posted_.load(std::memory_order_relaxed) + 1;
  round_.store((number << 32) | (static_cast<uint64_t>(count & 0xFFFF) << 16), std::memory_order_release);
  posted_.store(static_cast<uint32_t>(number), std::memory_order_release);
  posted_.notify_one();
  for (int32_t item; (item = TakeItem(round_)) >= 0;) job_(context_, item, 0);
  for (int32_t busy = busy_.load(std::memory_order_acquire); busy != 0;
       busy = busy_.load(std::memory_order_acquire))
    busy_.wait(busy, std::memory_order_acquire);
}

void MixWorker::TakeItems(int32_t thread) {
  for (;;) {
    // Counted first, so that the mixing thread waits for an item this thread may be about to take.
    busy_.fetch_add(1, std::memory_order_acq_rel);
    const int32_t item = TakeItem(round_);
    if (item >= 0) job_(context_, item, thread);
    busy_.fetch_sub(1, std::memory_order_release);
    busy_.notify_one();
    if (item < 0) return;
  }
}

void MixWorker::Run() {
  const AudioThreadMark mark;
  uint32_t seen = 0;
  for (;;) {
    posted_.wait(seen, std::memory_order_acquire);
    seen = posted_.load(std::memory_order_acquire);
    if (stopping_.load(std::memory_order_relaxed)) return;
    TakeItems(1);
  }
}
