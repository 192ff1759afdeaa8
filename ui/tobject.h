#pragma once
// The base of every widget: rectangle, flags, caption, identifier and child links, with events routed
// through HandleMessage (the class's own handler) and Broadcast (down to the children).
#include <cstdint>
#include <string>

#include "platform/surface.h"
#include "platform/window_messages.h"
#include "ui/primitives.h"

// Flag bits.
enum TObjectFlag : uint16_t {
  kFlagVisible = 1,         // painted and hit-testable
  kFlagIgnoresPen = 2,      // hit testing may find it, but pen events that land on it are dropped
  kFlagHasCaption = 4,      // has a caption to draw
  kFlagPostsCommands = 8,   // command events sent to the parent are also posted to the window
  kFlagFocused = 16,        // has the keyboard focus
  kFlagFocusable = 32,      // can take the focus
  kFlagChildrenOnTop = 64,  // children painted after everything else (the desktop's overlay)
};

// Caption placement bits, tested in the order left, right, above, below, above-left.
enum CaptionPlacement : uint16_t {
  kCaptionLeft = 1,
  kCaptionRight = 2,
  kCaptionAbove = 4,
  kCaptionBelow = 8,
  kCaptionInside = 16,  // modifies the others: inside the rectangle
  kCaptionAboveLeft = 32,
  kCaptionPressed = 64,  // with kCaptionInside: shifted by (2, 2)
};

// Class codes; buttons use them to recognise radio-group neighbours and their owning scroll bar.
enum TObjectType : uint16_t {
  kTypeObject = 0,  // also the keypad
  kTypeDesktop = 1,
  kTypeButton = 2,
  kTypeScrollBar = 3,
  kTypeListBox = 4,
  kTypeFileList = 5,
  kTypeGroupBox = 6,
  kTypeEdit = 7,
  kTypeStatic = 8,
  kTypeCombo = 9,
  kTypeKnob = 10,
  kTypeProgress = 11,
};

class TObject;

// Draws a child's caption into the frame after the child has painted itself. The desktop installs one
// while it has a caption font; without one, captions are not drawn.
using CaptionPainter = void (*)(Surface& surface, const TObject& widget);
void SetCaptionPainter(CaptionPainter painter);

// Position (relative to the parent's top-left corner) and size in pixels.
struct WidgetBounds {
  int32_t x, y, width, height;
};

class TObject {
 public:
  TObject() = default;
  // A widget leaves its parent's list, and its children are left without a parent, so no list ever
  // points at a destroyed widget.
  ~TObject();
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;

  // Passes the event to the children; the same for every class.
  int32_t Broadcast(uint32_t event, uintptr_t wparam, intptr_t lparam);
  // The class's own handler; 0 means not handled. Classes end with Broadcast for events they do not
  // consume.
  virtual int32_t HandleMessage(uint32_t event, uintptr_t wparam, intptr_t lparam);

  // Stores the rectangle and sends the size event to itself.
  void SetBounds(int32_t x, int32_t y, int32_t width, int32_t height);
  void SetFlags(uint16_t flags) { flags_ = flags; }
  // The text is not copied: it must outlive the widget.
  void SetCaption(uint16_t id, const char* text, uint16_t placement);
  // Keeps its own copy of the text, drawn inside the rectangle (placement | kCaptionInside) and flagged to
  // draw.
  void SetCaptionCopy(const char* text, uint16_t placement);
  void SetCaptionPlacement(uint16_t placement) { captionPlacement_ = placement; }

  // Appends at the end of the child list. A child that already has a parent leaves that list first.
  void AddChild(TObject* child);
  // Empties the child list; the children are left without a parent.
  void RemoveChildren();

  // A point in the widget's parent space (the space of its own position) to screen coordinates.
  Point LocalToScreen(Point point) const;
  // A point in screen coordinates to the widget's own space.
  Point ScreenToLocal(Point point) const;
  // True when the widget is the ancestor or one of its descendants.
  static bool IsWithin(const TObject* ancestor, const TObject* widget);

  // Sends the event to the parent's handler and, with kFlagPostsCommands, also posts it to the current
  // desktop's window, where a dialog's loop picks it up.
  void NotifyParent(uint32_t event, uintptr_t wparam, intptr_t lparam);

  // Where the caption starts, in the parent space, for a caption textWidth wide in a font fontHeight high.
  Point CaptionOrigin(int32_t textWidth, int32_t fontHeight) const;

  const WidgetBounds& Bounds() const { return bounds_; }
  uint16_t Flags() const { return flags_; }
  uint16_t CaptionPlacement() const { return captionPlacement_; }
  uint16_t Id() const { return id_; }
  uint16_t Type() const { return type_; }
  const char* Caption() const { return caption_; }
  TObject* Parent() const { return parent_; }
  TObject* FirstChild() const { return firstChild_; }
  TObject* LastChild() const { return lastChild_; }
  TObject* NextSibling() const { return nextSibling_; }
  TObject* PreviousSibling() const { return previousSibling_; }

 protected:
  // Takes the pen capture of the current desktop while the pen is down on the widget, and hands it back to
  // whoever held it before.
  void HoldPen();
  void ReleasePen();

  uint16_t type_ = kTypeObject;

 private:
  void Unlink();

  WidgetBounds bounds_ = {};
  uint16_t flags_ = kFlagVisible;
  uint16_t captionPlacement_ = kCaptionBelow;
  uint16_t id_ = 0;
  const char* caption_ = nullptr;
  std::string ownedCaption_;  // the text of SetCaptionCopy
  TObject* penHolderBefore_ = nullptr;
  TObject* parent_ = nullptr;
  TObject* firstChild_ = nullptr;
  TObject* lastChild_ = nullptr;
  TObject* nextSibling_ = nullptr;
  TObject* previousSibling_ = nullptr;
};
