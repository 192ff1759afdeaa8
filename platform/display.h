#pragma once
#include <cstdint>

#include "platform/surface.h"
#include "platform/time_source.h"

// The display: a back buffer of RGB565 pixels that is drawn between BeginFrame and Present.
class Display {
 public:
  virtual ~Display() = default;

  // True when the display can be drawn on now; drawing is skipped for this frame otherwise.
  virtual bool BeginFrame() = 0;
  // The back buffer; valid after a successful BeginFrame until Present.
  virtual Surface* BackBuffer() = 0;
  // Shows the back buffer (flags: 0 normal, 2 at creation).
  virtual void Present(int flags) = 0;
  virtual int32_t Width() const = 0;
  virtual int32_t Height() const = 0;

  // The display's millisecond clock and a sleep on the same time base.
  virtual TimeSource& Time() = 0;
};
