#pragma once
// A second thread that shares the items of a mix block's work (tracks, then buses), so one block runs on
// two cores. The mixing thread opens a round of items and takes them one by one; the worker, woken by the
// round, takes them too. Neither waits for the other to start: a worker that wakes late finds the items
// taken, and the mixing thread only waits for an item the worker is still running. The handoff is atomic
// counters and a futex wake: nothing is allocated or locked, and the counters' release and acquire order
// everything the items touch.
#include <atomic>
#include <cstdint>
#include <thread>

class MixWorker {
 public:
  // Runs item `item` of the round on mixing thread `thread` (0, or 1 for the worker).
  using Job = void (*)(void* context, int32_t item, int32_t thread);

  MixWorker() = default;
  // Stops and joins the thread.
  ~MixWorker();
  MixWorker(const MixWorker&) = delete;
  MixWorker& operator=(const MixWorker&) = delete;

  // Owner: starts the thread at `priority` (thread_priority.h), running `job` for the items it takes. False
  // when no thread can be started; the caller then runs its items itself.
  bool Start(int priority, Job job, void* context);
  bool Running() const { return thread_.joinable(); }

  // Mixing thread, while Running: runs items 0..count-1, each once, on this thread or the worker, and
  // returns when all have finished. What the items need is written before, and what they leave is read after.
  void Share(int32_t count);

 private:
  // Takes and runs items of the open round until none is left.
  void TakeItems(int32_t thread);
  void Run();

  Job job_ = nullptr;
  void* context_ = nullptr;
  // The open round: its number (the posts so far, 32 bits), its item count (16) and the next item to take
  // (16).
  std::atomic<uint64_t> round_{0};
  // Items the worker may be running: counted before it tries to take one.
  std::atomic<int32_t> busy_{0};
  std::atomic<uint32_t> posted_{0};  // rounds posted, and the stop: the worker sleeps on it
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};
