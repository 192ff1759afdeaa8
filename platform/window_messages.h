#pragma once
// The window messages the program and its widgets exchange, with their numbers and parameter packing.
#include <cstdint>

enum WindowMessageCode : uint32_t {
  kMsgDestroy = 0x0002,
  kMsgSize = 0x0005,      // lparam = width | height << 16
  kMsgActivate = 0x0006,  // wparam = 1 becoming active, 0 becoming inactive
  kMsgPaint = 0x000F,     // wparam = destination Surface* when sent to widgets
  kMsgClose = 0x0010,     // wparam = kCloseWithoutAsking to skip the question
  kMsgQuit = 0x0012,      // wparam = exit code
  kMsgEraseBackground = 0x0014,
  kMsgKeyDown = 0x0100,  // wparam = key code; lparam = kKeyAlt | kKeyControl held with it
  kMsgKeyUp = 0x0101,
  kMsgChar = 0x0102,     // wparam = UTF-16 character
  kMsgCommand = 0x0111,  // wparam = code << 16 | sender id; lparam = sender
  kMsgTimer = 0x0113,    // wparam = timer id
  kMsgPenMove = 0x0200,  // lparam = x | y << 16 (16-bit fields)
  kMsgPenDown = 0x0201,
  kMsgPenUp = 0x0202,
  kMsgPenDoubleClick = 0x0203,
  kMsgRightDown = 0x0204,
  kMsgRightUp = 0x0205,
  kMsgWheel = 0x020A,  // wparam = notches (up > 0) << 16 | kWheelShift | kWheelControl; lparam = point
  kMsgHibernate = 0x03FF,  // the system is low on memory
  kMsgUser = 0x0400,
  kMsgUserLast = 0x04C8,
  kMsgRaiseWindow = 0x8001,  // another start of the program asks this one to come to the front
  kMsgAudioEvent = 0x8002,   // the render thread has transport events for the main thread
  kMsgPowerEvent = 0x8003,   // wparam = 0 the machine is about to sleep, 1 it woke
};

constexpr uintptr_t kCloseWithoutAsking = 1;
// The keys held while the wheel turned, in the low half of its wparam.
constexpr uintptr_t kWheelShift = 4;
constexpr uintptr_t kWheelControl = 8;
// The modifier keys held with a key, in its lparam.
constexpr intptr_t kKeyAlt = 1;
constexpr intptr_t kKeyControl = 2;

struct WindowMessage {
  uint32_t message = 0;
  uintptr_t wparam = 0;
  intptr_t lparam = 0;
};

// Two signed 16-bit halves in a 32-bit parameter, as pen positions and sizes are packed.
constexpr intptr_t PackWords(int32_t low, int32_t high) {
  return static_cast<intptr_t>((static_cast<uint32_t>(low) & 0xFFFFu) | (static_cast<uint32_t>(high) << 16));
}
constexpr int32_t LowWord(intptr_t value) {
  return static_cast<int16_t>(value & 0xFFFF);
}
constexpr int32_t HighWord(intptr_t value) {
  return static_cast<int16_t>((value >> 16) & 0xFFFF);
}

// Key codes.
enum KeyCode : uint32_t {
  kKeyBack = 0x08,
  kKeyTab = 0x09,
  kKeyReturn = 0x0D,
  kKeyEscape = 0x1B,
  kKeySpace = 0x20,
  kKeyEnd = 0x23,
  kKeyHome = 0x24,
  kKeyLeft = 0x25,
  kKeyUp = 0x26,
  kKeyRight = 0x27,
  kKeyDown = 0x28,
  kKeyDelete = 0x2E,
  kKeyF10 = 0x79,
  // '0'..'9' and 'A'..'Z' are their ASCII codes.
  kKeyApplication1 = 0xC1,
  kKeyApplication2 = 0xC2,
};

// The hardware keys for a display orientation. Desktop arrow keys follow the screen, so every
// orientation maps them alike; F1 and F2 stand for the two application buttons.
struct KeyTable {
  uint32_t up, down, left, right, buttonA, buttonB;
};
constexpr KeyTable KeyTableFor(int /*orientation*/) {
  return {kKeyUp, kKeyDown, kKeyLeft, kKeyRight, kKeyApplication1, kKeyApplication2};
}
