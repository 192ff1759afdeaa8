#pragma once
// The kernel's memory-pressure trigger. A machine that starts reclaiming memory from under a playing song
// glitches and may kill the program, so the program stops the transport and says so as soon as the kernel
// reports tasks stalling on memory.
#include <functional>
#include <string>
#include <thread>

#include "platform/wake_signal.h"

// Where the system reports its memory pressure.
inline constexpr const char* kSystemMemoryPressure = "/proc/pressure/memory";

// Arms a trigger on a pressure file: it fires when tasks stall on memory for 150 ms within a 2 s window (the
// smallest window the kernel lets an unprivileged process ask for). Returns the descriptor to poll, or -1
// where the file is missing, is not a pressure file, or refuses the trigger (a kernel that keeps triggers to
// privileged processes).
int ArmMemoryPressureTrigger(const std::string& pressureFile);

// A thread that waits on an armed trigger (or any descriptor that raises urgent data) and calls `onPressure`
// each time it fires; the kernel fires at most once per window. It takes the descriptor over. Without one
// (-1) there is no thread. Destruction wakes the thread and ends it.
class MemoryPressureWatcher {
 public:
  MemoryPressureWatcher(int trigger, std::function<void()> onPressure);
  ~MemoryPressureWatcher();
  MemoryPressureWatcher(const MemoryPressureWatcher&) = delete;
  MemoryPressureWatcher& operator=(const MemoryPressureWatcher&) = delete;

  bool Watching() const { return thread_.joinable(); }

 private:
  void Run();

  int trigger_;
  std::function<void()> onPressure_;
  WakeSignal stop_;  // raised by the destructor: wakes the thread to end
  std::thread thread_;
};
