#include "platform/thread_priority.h"

#include <pthread.h>
#include <sched.h>

void SetThreadPriority(std::thread& thread, int level) {
  if (!thread.joinable()) return;
  sched_param param{};
  int policy = SCHED_OTHER;
  if (level <= 1) {
    policy = SCHED_FIFO;
    const int top = sched_get_priority_max(SCHED_FIFO);
    param.sched_priority = level == 0 ? top : top / 2;
  }
  // Refusal (no real-time rights) leaves the thread as it was, which is fine for playback.
  pthread_setschedparam(thread.native_handle(), policy, &param);
}
