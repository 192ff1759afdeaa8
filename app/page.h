#pragma once
// One page of the main screen. The main screen gives each page a container as large as the screen, shown
// only while the page is current; the page's controls live in it and their commands come back to the page.
// What no control takes (pen on the page itself, keys, timers, the wheel) the main screen hands on.
#include <cstdint>

#include "app/engine_view.h"
#include "app/screen_layout.h"
#include "platform/surface.h"
#include "ui/primitives.h"
#include "ui/tobject.h"

class Page {
 public:
  virtual ~Page() = default;

  // Creates the controls in the container for the display; runs again whenever the screen is rebuilt.
  virtual void Build(TObject& container, const ScreenLayout& layout) = 0;
  // The page becomes the current one.
  virtual void Shown() {}
  // Reads what the controls show from the model before they are painted.
  virtual void Refresh(const EngineSnapshot& /*engine*/) {}
  // Draws what lies under the controls, over the page's background.
  virtual void PaintContent(Surface& /*surface*/, const EngineSnapshot& /*engine*/) {}
  // Draws over the controls: what the pen is dragging.
  virtual void PaintOver(Surface& /*surface*/) {}

  // Pen input on the page outside its controls. A down that returns true starts a gesture: the page then
  // receives every move and the up, wherever they land.
  virtual bool Pen(uint32_t /*event*/, int32_t /*x*/, int32_t /*y*/) { return false; }
  virtual bool Key(uint32_t /*code*/) { return false; }
  // A control of the page was used (wparam and lparam of the command message).
  virtual void Command(uint16_t /*id*/, uint16_t /*code*/, intptr_t /*lparam*/) {}
  virtual bool Timer(uint32_t /*id*/) { return false; }
  // The mouse wheel over the page: notches up (> 0) or down, with the Shift and Ctrl keys.
  virtual void Wheel(int32_t /*notches*/, bool /*shift*/, bool /*control*/) {}
  // The page's Edit menu (a menu string), or none.
  virtual const char* EditMenu() const { return nullptr; }
  // An item of the Edit menu was chosen; the menu had its top-left corner at `origin`.
  virtual void EditCommand(int32_t /*item*/, Point /*origin*/) {}
};
