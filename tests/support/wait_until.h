#pragma once
#include <chrono>
#include <thread>

// Polls `condition` until it holds; false if it still does not after a generous safety limit, so a
// broken device fails the test instead of hanging it.
template <typename Condition>
bool WaitUntil(Condition condition) {
  for (int i = 0; i < 10000; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return condition();
}
