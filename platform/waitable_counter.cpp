#include "platform/waitable_counter.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <chrono>

static_assert(sizeof(std::atomic<int32_t>) == sizeof(int32_t) && std::atomic<int32_t>::is_always_lock_free,
              "the counter's word is waited on by the kernel");

namespace {
int* Word(const std::atomic<int32_t>& value) {
  return reinterpret_cast<int*>(const_cast<std::atomic<int32_t>*>(&value));
}
}  // namespace

int64_t WaitableCounter::NowMicroseconds() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

void WaitableCounter::Add(int32_t amount) {
  // Sequentially consistent against WaitWhile: either the waiter sees the new value or this sees the waiter.
  value_.fetch_add(amount);
  if (waiters_.load() > 0)
    syscall(SYS_futex, Word(value_), FUTEX_WAKE_PRIVATE, INT32_MAX, nullptr, nullptr, 0);
}

void WaitableCounter::WaitWhile(int32_t from, int32_t milliseconds) const {
  waiters_.fetch_add(1);
  if (value_.load() == from) {
    const timespec timeout = {milliseconds / 1000, (milliseconds % 1000) * 1000000L};
    // The kernel returns at once when the word no longer holds `from`.
    syscall(SYS_futex, Word(value_), FUTEX_WAIT_PRIVATE, from, &timeout, nullptr, 0);
  }
  waiters_.fetch_sub(1);
}

bool WaitableCounter::WaitForChange(int32_t from, int32_t milliseconds) const {
  return WaitUntil([&] { return Load() != from; }, milliseconds);
}
