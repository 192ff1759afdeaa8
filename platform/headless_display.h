#pragma once
#include <string>

#include "platform/display.h"

// A display kept in memory only: the back buffer is always ready and Present counts frames.
class HeadlessDisplay final : public Display {
 public:
  HeadlessDisplay(int32_t width, int32_t height, TimeSource& time = SystemTime());

  bool BeginFrame() override { return backBuffer_ != nullptr; }
  Surface* BackBuffer() override { return backBuffer_.get(); }
  void Present(int flags) override;
  int32_t Width() const override { return backBuffer_ ? backBuffer_->width : 0; }
  int32_t Height() const override { return backBuffer_ ? backBuffer_->height : 0; }
  TimeSource& Time() override { return time_; }

  int PresentCount() const { return presents_; }
  // The last presented frame as a PNG file (8-bit RGB), each pixel `scale` times as wide and high; false when
  // it cannot be written.
  bool SavePng(const std::string& path, int32_t scale = 1) const;

 private:
  SurfacePtr backBuffer_;
  SurfacePtr shown_;  // what the last Present showed
  TimeSource& time_;
  int presents_ = 0;
};
