#pragma once
#include "platform/rgb565.h"
#include "platform/surface.h"
#include "tools/canvas.h"

// The look shared by every picture: dark faces for the main screen, light ones for dialogs, one accent.
namespace style {

constexpr Colour kBar = Rgb565(30, 34, 40);            // behind the transport and the tabs
constexpr Colour kDarkMatte = Rgb565(40, 44, 52);      // what dark keyed faces are drawn over
constexpr Colour kLightMatte = Rgb565(226, 229, 234);  // what light keyed faces are drawn over
constexpr Colour kIcon = Rgb565(214, 219, 226);
constexpr Colour kIconDim = Rgb565(150, 158, 170);
constexpr Colour kDarkIcon = Rgb565(36, 40, 48);
constexpr Colour kAccent = Rgb565(56, 189, 248);
constexpr Colour kAccentDeep = Rgb565(37, 99, 235);
constexpr Colour kGreen = Rgb565(74, 222, 128);
constexpr Colour kRed = Rgb565(240, 68, 56);
constexpr Colour kAmber = Rgb565(251, 191, 36);
constexpr Colour kWhite = Rgb565(248, 250, 252);

// A face: a border, a vertical gradient inside it and a faint highlight along the inner top edge.
struct Look {
  Colour border, top, bottom, highlight;
};

constexpr Look kDarkRaised{Rgb565(14, 16, 20), Rgb565(72, 79, 92), Rgb565(42, 47, 56), Rgb565(96, 104, 118)};
constexpr Look kDarkPressed{Rgb565(10, 12, 15), Rgb565(24, 27, 32), Rgb565(38, 42, 50), Rgb565(30, 33, 39)};
constexpr Look kLightRaised{Rgb565(116, 124, 138), Rgb565(252, 252, 253), Rgb565(208, 213, 221),
                            Rgb565(255, 255, 255)};
constexpr Look kLightPressed{Rgb565(59, 98, 170), Rgb565(147, 197, 253), Rgb565(191, 219, 254),
                             Rgb565(120, 170, 240)};

// A rounded rectangle face over [left, right) x [top, bottom).
void DrawRoundedFace(Surface& surface, float left, float top, float right, float bottom, float radius,
                     const Look& look);
// A round face.
void DrawRoundFace(Surface& surface, float cx, float cy, float radius, const Look& look);

}  // namespace style
