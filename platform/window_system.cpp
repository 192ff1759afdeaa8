/*
 * Backs the in-memory window: its displays share its clock, and pumping only waits.
 */
#include "platform/window_system.h"

#include "platform/headless_display.h"

bool HeadlessWindowSystem::Open(const std::string& title) {
  title_ = title;
  return true;
}

std::unique_ptr<Display> HeadlessWindowSystem::CreateDisplay(int32_t width, int32_t height) {
  auto display = std::make_unique<HeadlessDisplay>(width, height, time_);
  // A display without a back buffer could not be drawn into.
  if (!display->BackBuffer()) return nullptr;
  return display;
}

void HeadlessWindowSystem::Pump(MessageQueue& queue, int waitMs) {
  if (waitMs > 0) time_.WaitForSignal(queue.Signal(), waitMs);
}
