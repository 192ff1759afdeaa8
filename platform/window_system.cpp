#include "platform/window_system.h"

#include <chrono>

#include "platform/headless_display.h"

bool HeadlessWindowSystem::Open(const std::string& title) {
  title_ = title;
  return true;
}

std::unique_ptr<Display> HeadlessWindowSystem::CreateDisplay(int32_t width, int32_t height) {
  auto display = std::make_unique<HeadlessDisplay>(width, height, time_);
  if (!display->BackBuffer()) return nullptr;
  return display;
}

void HeadlessWindowSystem::Pump(MessageQueue&, int waitMs) {
  if (waitMs <= 0) return;
  std::unique_lock lock(mutex_);
  wake_.wait_for(lock, std::chrono::milliseconds(waitMs), [this] { return woken_; });
  woken_ = false;
}

void HeadlessWindowSystem::Wake() {
  {
    std::lock_guard lock(mutex_);
    woken_ = true;
  }
  wake_.notify_one();
}
