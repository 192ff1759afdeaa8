/*
 * Sets thread scheduling and reads a thread's CPU clock. Both setters share one helper, and levels
 * from 2 up all map to the ordinary policy.
 */
#include "platform/thread_priority.h"

#include <pthread.h>
#include <sched.h>

#include <ctime>

namespace {
void SetPriority(pthread_t thread, int level) {
  sched_param param{};
  int policy = SCHED_OTHER;
  if (level <= 1) {
    policy = SCHED_FIFO;
    const int top = sched_get_priority_max(SCHED_FIFO);
    // With Linux's FIFO maximum of 99, level 0 gets 99 and level 1 gets 49.
    param.sched_priority = level == 0 ? top : top / 2;
  }
  // Refusal (no real-time rights) leaves the thread as it was, which is fine for playback.
  pthread_setschedparam(thread, policy, &param);
}
}  // namespace

void SetThreadPriority(std::thread& thread, int level) {
  if (thread.joinable()) SetPriority(thread.native_handle(), level);
}

void SetCurrentThreadPriority(int level) {
  SetPriority(pthread_self(), level);
}

double ThreadCpuSeconds(std::thread& thread) {
  // A joined thread has no valid handle to query.
  if (!thread.joinable()) return 0;
  clockid_t clock;
  timespec used{};
  if (pthread_getcpuclockid(thread.native_handle(), &clock) != 0 || clock_gettime(clock, &used) != 0)
    return 0;
  return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) * 1e-9;
}
