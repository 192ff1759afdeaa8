/*
 * Starts a full-screen program and runs its message loop. Create has to succeed before Run, which
 * relies on the window stored there. Run takes waiting messages first and ticks only when the
 * queue is empty, and WindowProcedure either hands a message to HandleEvent or calls the matching
 * virtual operation. The current program, the last pointer position and the close guard are
 * static, so they serve one program at a time.
 */
#include "app/program.h"

#include "ui/font.h"
#include "ui/lookup_tables.h"
#include "ui/message_dispatch.h"
#include "ui/primitives.h"
#include "ui/surface_ops.h"

TProgram* TProgram::current_ = nullptr;
intptr_t TProgram::lastPointer_ = 0;
bool TProgram::closeInProgress_ = false;

bool TProgram::Create(Window& window) {
  // Set before the procedure is installed, because the procedure reaches the program through this
  // pointer.
  current_ = this;
  window_ = &window;
  // Modal loops hand on what they do not handle themselves.
  SetWindowProcedure([](const WindowMessage& message) { return current_->WindowProcedure(message); });
  BuildLookupTables();
  LoadFonts();
  if (!window.System().Open(title_) || !Init()) return false;
  CreateDisplay(orientation_, 0, 0);
  // Read after CreateDisplay, which has just stored the orientation.
  keys_ = KeyTableFor(orientation_);
  Splash();
  BuildUserInterface();
  return true;
}

int TProgram::CreateDisplay(int orientation, int, int) {
  orientation_ = orientation;
  // The old display is deleted before its successor is made, so the two never exist together.
  display_.reset();
  // A quarter turn swaps the sides: 240 x 320 becomes 320 x 240.
  const bool turned = orientation == 1 || orientation == 3;
  display_ = window_->System().CreateDisplay(turned ? screenHeight_ : screenWidth_,
                                             turned ? screenWidth_ : screenHeight_);
  if (!display_ || !display_->BeginFrame()) return 0;
  FillSurface(*display_->BackBuffer(), 0);
  display_->Present(2);
  return 1;
}

void TProgram::Splash() {
  if (!display_ || !splashSurface_) return;
  FadeToSurface(*display_, *splashSurface_, 500);
  window_->Time().Sleep(1500);
  if (SurfacePtr black = CreateMemorySurface(display_->Width(), display_->Height()))
    FadeToSurface(*display_, *black, 500);
}

void TProgram::Destroy() {
  display_.reset();
}

void TProgram::RequestExit() {
  if (window_) window_->Post(kMsgClose);
}

int TProgram::Run() {
  TimeSource& time = window_->Time();
  MessageQueue& queue = window_->Queue();
  // 20 frames a second give a period of 50 ms. A rate of zero or less falls back to 20, which also
  // avoids dividing by zero.
  tickPeriod_ = 1000 / static_cast<uint32_t>(frameRate_ > 0 ? frameRate_ : 20);
  active_ = 1;
  uint32_t lastTick = 0;
  for (;;) {
    WindowMessage message;
    if (!active_) {
      // An inactive program blocks here and does not tick. A result of zero or less is treated as
      // a quit.
      if (queue.Get(message) <= 0) message.message = kMsgQuit;
    } else if (!queue.Peek(message)) {
      const uint32_t now = time.Milliseconds();
      // Unsigned subtraction stays right when the counter wraps: from 0xFFFFFFF0 to 0x10 is 32 ms.
      if (now - lastTick >= tickPeriod_) {
        lastTick = now;
        // A tick that returns 0 ends the program through the destroy message, so CloseRequest is
        // not asked.
        if (!Tick()) WindowProcedure({kMsgDestroy, 0, 0});
        continue;
      }
      // The loop sleeps until the tick is due, unless a message comes first.
      if (!queue.Wait(message, static_cast<int>(tickPeriod_ - (now - lastTick)))) continue;
    }
    if (message.message == kMsgQuit) return Shutdown();
    WindowProcedure(message);
  }
}

intptr_t TProgram::WindowProcedure(const WindowMessage& m) {
  const uint32_t code = m.message;
  if ((code >= kMsgUser && code <= kMsgUserLast) || code == kMsgHibernate || code == kMsgSize ||
      code == kMsgKeyDown || code == kMsgKeyUp || code == kMsgChar || code == kMsgCommand ||
      code == kMsgTimer || code == kMsgWheel)
    return HandleEvent(code, m.wparam, m.lparam);
  if (code >= kMsgPenMove && code <= kMsgRightUp) {
    // Stored before the event is handled, so LastPointerPosition is already current inside the
    // handler.
    lastPointer_ = m.lparam;
    return HandleEvent(code, m.wparam, m.lparam);
  }
  switch (code) {
    case kMsgDestroy:
      // This only queues the quit; Run ends when it takes that message from the queue.
      window_->Queue().PostQuit(0);
      return 0;
    case kMsgActivate:
      active_ = m.wparam != 0 ? 1 : 0;
      if (active_) {
        Activated();
      } else {
        Deactivated();
      }
      return 0;
    case kMsgPaint:
      if (active_ && display_ && display_->BeginFrame()) display_->Present(0);
      return 0;
    case kMsgClose:
      // CloseRequest may run a modal loop that sends messages back here. A second close arriving
      // meanwhile is dropped, so the question is not asked inside itself.
      if (closeInProgress_) return 0;
      if (m.wparam != kCloseWithoutAsking) {
        closeInProgress_ = true;
        const int allowed = CloseRequest();
        closeInProgress_ = false;
        if (!allowed) return 0;
      }
      return WindowProcedure({kMsgDestroy, 0, 0});
    case kMsgEraseBackground:
      return 1;
    case kMsgRaiseWindow:
      window_->System().Raise();
      return 0;
    case kMsgAudioEvent:
      AudioEvents();
      return 0;
    case kMsgPowerEvent:
      PowerChanged(m.wparam != 0);
      return 0;
    default:
      return 0;
  }
}
