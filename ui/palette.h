#pragma once
// The colours the interface uses again and again, named for what they are used for. Widgets start with
// them; their owners may set others.
#include "platform/surface.h"

// Raised and sunken edges (buttons, the combo box's button, scroll bar thumbs), lit from the top left.
inline constexpr Colour kBevelHighlight = 0xFFFF;
inline constexpr Colour kBevelInnerShadow = 0x8410;
inline constexpr Colour kBevelOuterShadow = 0x4208;
inline constexpr Colour kBevelOuterShadowInnerLine = 0x630C;
// The face of buttons and lists unless their owner chooses another; also the lit edge of the combo box's
// button and of slider tracks.
inline constexpr Colour kButtonFace = 0xC618;
// The frame that marks a button of a button list: the selected one, or one flagged to stand out.
inline constexpr Colour kMarkedFrame = 0xF800;

// Dialogs and the boxes drawn in their style. The light shade is the top of the dialog panel and the face
// of its buttons, of message boxes, choice box items and the wait notice; the dark shade is the bottom of
// the panel, the application's menus and the file list's path bar.
inline constexpr Colour kDialogLight = 0xBE9E;
inline constexpr Colour kDialogDark = 0x8D7B;
inline constexpr Colour kDialogTitle = 0x0010;  // titles and the wait notice's text
// The band behind a title runs from the dark shade at its left to the light one.
inline constexpr Colour kTitleBandLeft = kDialogDark;
inline constexpr Colour kTitleBandRight = kDialogLight;

// Lists, edit boxes and menus.
inline constexpr Colour kListBackground = 0xFFFF;
inline constexpr Colour kSelection = 0x3358;  // the selected row or text, the application menu's chosen item
inline constexpr Colour kSelectedText = 0xFFFF;
// The two frames around popups (menus and choice boxes): one and two pixels outside.
inline constexpr Colour kPopupFrameInner = 0x07FF;
inline constexpr Colour kPopupFrameOuter = 0x001F;

// Pixels of this colour in button and icon images are left out when they are drawn.
inline constexpr Colour kImageTransparencyKey = 0xF81F;
