#pragma once
// The editing dialogs that pick values: choosers, an optional slider, a line that shows what they mean, and
// "Ok" and "Cancel". Gain, Normalize, Insert Space, Time Stretch and Mixdown are this one dialog with their
// own controls, ids and texts (see editing_dialogs.h).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/window_system.h"

struct ValueChooser {
  uint16_t id;
  const char* caption;
  std::vector<std::string> items;
  int32_t start;
};

struct ValueSlider {
  uint16_t id;
  const char* caption;
  int32_t low, high, start;
};

// What the controls show.
struct ValueDialogState {
  std::vector<int32_t> choices;  // the chosen item of each chooser
  int32_t slider = 0;
};

struct ValueDialogSpec {
  const char* title;
  int32_t width, height;
  std::vector<ValueChooser> choosers;
  std::optional<ValueSlider> slider;
  uint16_t okId, cancelId;
  // The line under the controls; none when empty.
  std::function<std::string(const ValueDialogState&)> display;
  // "Ok" closes the dialog only when this says so (always, when empty).
  std::function<bool(const ValueDialogState&)> accepts;
};

// The controls' values on "Ok"; nothing on "Cancel", when the program is quitting, or without a display.
std::optional<ValueDialogState> RunValueDialog(Display* display, Window& window, const ValueDialogSpec& spec);
