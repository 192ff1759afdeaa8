// Button faces: transport, view tabs, check boxes, arrows, zoom, close, mixer buttons and LEDs.
#include "tools/interface_style.h"
#include "tools/pictures.h"
#include "ui/font.h"
#include "ui/text_drawing.h"
#include "ui/text_layout.h"

using namespace style;

namespace {

// The value doubles as the cell's row, because the transport and tab loops pass it to PutCell:
// normal on row 0, pressed on row 1, lit on row 2. Reordering the names would reorder the
// pictures.
enum Face { kNormal, kPressed, kLit };

// The transport symbols, centred on (c, c) in a 30-pixel cell, in image order.
Shape TransportSymbol(int image, float c) {
  // It reaches 3.5 to the left of c but 5.5 to the right, which puts its centroid within half a
  // pixel of c, so it looks centred in the round face.
  const Shape triangle = Polygon({{c - 3.5f, c - 5.5f}, {c + 5.5f, c}, {c - 3.5f, c + 5.5f}});
  const Shape toEnd = Union(Polygon({{c - 5, c - 5}, {c + 2.5f, c}, {c - 5, c + 5}}),
                            RoundedRect(c + 2.8f, c - 5, c + 5.3f, c + 5, 0.6f));
  const Shape forward =
      Union(Polygon({{c - 6, c - 5}, {c, c}, {c - 6, c + 5}}), Polygon({{c, c - 5}, {c + 6, c}, {c, c + 5}}));
  switch (image) {
    case 0:
      return triangle;  // play
    case 1:
      return RoundedRect(c - 4.5f, c - 4.5f, c + 4.5f, c + 4.5f, 1.2f);  // stop
    case 2:
      return toEnd;
    case 3:  // pause
      return Union(RoundedRect(c - 4.5f, c - 5.5f, c - 1.5f, c + 5.5f, 0.8f),
                   RoundedRect(c + 1.5f, c - 5.5f, c + 4.5f, c + 5.5f, 0.8f));
    case 4:
      return Mirror(toEnd, c);  // to start
    case 5:
      return forward;
    case 6:
      return Mirror(forward, c);  // rewind
    // DrawTransportButtons asks for images 0 to 7, so 7 is the one that lands here.
    default:
      return Circle(c, c, 5.5f);  // record
  }
}

// The cases use the image numbers of TransportSymbol, and TransportCell tests for 7 as well, so a
// change of image order has to be made in all three places.
Colour TransportLitColour(int image) {
  switch (image) {
    case 0:
      return kGreen;
    case 3:
      return kAmber;
    case 7:
      return kRed;
    default:
      return kAccent;
  }
}

SurfacePtr TransportCell(int image, Face face) {
  constexpr float c = 15;
  SurfacePtr cell = FilledSurface(30, 30, kBar);
  DrawRoundFace(*cell, c, c, 13.5f, face == kNormal ? kDarkRaised : kDarkPressed);
  // Lit buttons sink by one pixel just as pressed ones do, and share the pressed face.
  const float shift = face == kNormal ? 0 : 1;
  const Shape symbol = Offset(TransportSymbol(image, c), 0, shift);
  if (face == kLit) {
    const Colour lit = TransportLitColour(image);
    // The ring is 1.3 pixels wide and lies inside the face's 13.5 radius. Ring and glow go down
    // before the symbol, since each Fill paints over what is already there.
    Fill(*cell, Minus(Circle(c, c, 12.5f), Circle(c, c, 11.2f)), lit);
    Fill(*cell, Circle(c, c + shift, 9),
         RadialGradient(c, c + shift, 9, Blend(kDarkPressed.bottom, lit, 0.3f), kDarkPressed.bottom));
    Fill(*cell, symbol, lit);
  } else {
    const Colour ink = image == 7 ? Blend(kRed, kIcon, 0.15f) : kIcon;
    // Has to precede the symbol, which then covers all of the shadow but the edge showing below
    // it.
    Fill(*cell, Offset(symbol, 0, 1), Rgb565(12, 14, 18));  // a soft drop shadow
    Fill(*cell, symbol, face == kPressed ? Blend(ink, kWhite, 0.3f) : ink);
  }
  return cell;
}

// Rounded edges at top only: the tab stands on the bar's bottom line.
SurfacePtr TabCell(const char* label, Face face) {
  SurfacePtr cell = FilledSurface(48, 22, kBar);
  const Look look =
      face == kLit ? Look{kDarkRaised.border, Rgb565(70, 78, 92), Rgb565(50, 56, 66), Rgb565(104, 114, 130)}
      : face == kPressed
          ? kDarkPressed
          : Look{kDarkRaised.border, Rgb565(48, 53, 62), Rgb565(36, 40, 47), Rgb565(62, 68, 78)};
  // The face runs to y = 26 in a cell only 22 high. Its lower corners start to curve at 26 - 4 =
  // 22, so they are cut off and the sides meet the bottom edge straight.
  DrawRoundedFace(*cell, 1, 2, 47, 26, 4, look);
  if (face == kLit) Fill(*cell, RoundedRect(4, 19, 44, 21, 1), kAccent);
  const Colour ink = face == kLit ? kWhite : face == kPressed ? kIcon : kIconDim;
  const int32_t x = (48 - TextWidth(FontMedium, label, false)) / 2;
  DrawText(FontMedium, *cell, x, face == kPressed ? 4 : 3, label, ink, 0);
  return cell;
}

}  // namespace

SurfacePtr DrawTransportButtons() {
  SurfacePtr strip = CreateMemorySurface(240, 90);
  for (int image = 0; image < 8; ++image) {
    for (const Face face : {kNormal, kPressed, kLit})
      PutCell(*strip, *TransportCell(image, face), image, face);
  }
  return strip;
}

SurfacePtr DrawViewTabs() {
  const char* labels[] = {"Track", "Editor", "Monitor", "Mixer", "Aux FX"};
  // Five tabs of 48 pixels and three faces of 22 fill the strip exactly, so another label would
  // need a wider strip.
  SurfacePtr strip = CreateMemorySurface(240, 66);
  for (int tab = 0; tab < 5; ++tab) {
    for (const Face face : {kNormal, kPressed, kLit}) PutCell(*strip, *TabCell(labels[tab], face), tab, face);
  }
  return strip;
}

// Row 0 holds the marked boxes, with a filled square in column 0 and a cross in column 1; row 1
// holds the same empty box twice.
SurfacePtr DrawCheckBoxes() {
  SurfacePtr strip = CreateMemorySurface(26, 24);
  const Shape box = RoundedRect(1, 0, 12, 11, 2);
  for (int column = 0; column < 2; ++column) {
    for (int row = 0; row < 2; ++row) {
      SurfacePtr cell = FilledSurface(13, 12, kLightMatte);
      Fill(*cell, box, Rgb565(96, 104, 118));
      // Inset by one pixel on each side, which leaves the darker fill beneath showing as the
      // border.
      Fill(*cell, RoundedRect(2, 1, 11, 10, 1.2f), VerticalGradient(1, Rgb565(236, 239, 243), 10, kWhite));
      if (row == 0 && column == 0) Fill(*cell, RoundedRect(3.5f, 2.5f, 9.5f, 8.5f, 1), kAccentDeep);
      if (row == 0 && column == 1) {
        Fill(*cell, Union(Capsule({4, 3}, {9, 8}, 0.95f), Capsule({9, 3}, {4, 8}, 0.95f)), kDarkIcon);
      }
      // Keying must follow all the fills. Until then the rounded edges blend with the matte; were
      // the key colour laid down first, they would blend with magenta, and those mixed pixels
      // would no longer equal the key.
      KeyOutside(*cell, box, kMagentaKey);
      PutCell(*strip, *cell, column, row);
    }
  }
  return strip;
}

// Column 0 points back (left or up), column 1 forward; row 0 pressed, row 1 normal.
SurfacePtr DrawArrows(bool vertical, bool light) {
  SurfacePtr strip = CreateMemorySurface(30, 30);
  const Shape button = RoundedRect(0, 0, 15, 15, 2.5f);
  const Shape up = Polygon({{3.5f, 9.5f}, {11.5f, 9.5f}, {7.5f, 4.5f}});
  for (int column = 0; column < 2; ++column) {
    for (int row = 0; row < 2; ++row) {
      const bool pressed = row == 0;
      // The flag describes the arrow's ink: `light` gives a white arrow on the dark face and
      // matte, otherwise a dark arrow on the light ones.
      SurfacePtr cell = FilledSurface(15, 15, light ? kDarkMatte : kLightMatte);
      const Look look =
          light ? (pressed ? kDarkPressed : kDarkRaised) : (pressed ? kLightPressed : kLightRaised);
      DrawRoundedFace(*cell, 0, 0, 15, 15, 2.5f, look);
      // Clockwise quarter turns of the upward triangle. Horizontal arrows get 3 for left and 5 for
      // right, which Turn reduces to 1.
      const int turns = vertical ? column * 2 : 3 + column * 2;  // up, down; left, right
      // The offset is applied outside the turn, so a pressed arrow moves down the screen whichever
      // way it points.
      Fill(*cell, Offset(Turn(up, 7.5f, 7.5f, turns), 0, pressed ? 1 : 0), light ? kWhite : kDarkIcon);
      KeyOutside(*cell, button, kMagentaKey);
      PutCell(*strip, *cell, column, row);
    }
  }
  return strip;
}

// Column 0 zooms in, column 1 out; row 0 pressed, row 1 normal.
SurfacePtr DrawZoomButtons() {
  SurfacePtr strip = CreateMemorySurface(30, 30);
  const Shape button = RoundedRect(0, 0, 15, 15, 2.5f);
  for (int column = 0; column < 2; ++column) {
    for (int row = 0; row < 2; ++row) {
      const bool pressed = row == 0;
      SurfacePtr cell = FilledSurface(15, 15, kLightMatte);
      DrawRoundedFace(*cell, 0, 0, 15, 15, 2.5f, pressed ? kLightPressed : kLightRaised);
      // The ring's outer edge crosses the diagonal at about 6.5 + 4.3 x 0.707 = 9.5, and the
      // handle starts there, at 9.6, so the two join without a gap.
      Shape glass = Union(Minus(Circle(6.5f, 6.5f, 4.3f), Circle(6.5f, 6.5f, 2.9f)),
                          Capsule({9.6f, 9.6f}, {12, 12}, 1.3f));
      glass = Union(glass, Capsule({4.9f, 6.5f}, {8.1f, 6.5f}, 0.55f));
      // The bar drawn for both columns is the minus sign; this upright stroke turns it into a
      // plus.
      if (column == 0) glass = Union(glass, Capsule({6.5f, 4.9f}, {6.5f, 8.1f}, 0.55f));
      Fill(*cell, Offset(glass, 0, pressed ? 1 : 0), kDarkIcon);
      KeyOutside(*cell, button, kMagentaKey);
      PutCell(*strip, *cell, column, row);
    }
  }
  return strip;
}

// Row 0 pressed (red), row 1 normal.
SurfacePtr DrawCloseButton() {
  SurfacePtr strip = CreateMemorySurface(17, 34);
  const Shape button = RoundedRect(0, 0, 17, 17, 3);
  const Shape cross =
      Union(Capsule({5.5f, 5.5f}, {11.5f, 11.5f}, 1.1f), Capsule({11.5f, 5.5f}, {5.5f, 11.5f}, 1.1f));
  for (int row = 0; row < 2; ++row) {
    const bool pressed = row == 0;
    SurfacePtr cell = FilledSurface(17, 17, kDarkMatte);
    const Look red{Rgb565(120, 24, 24), Rgb565(248, 96, 88), Rgb565(208, 48, 44), Rgb565(255, 140, 130)};
    DrawRoundedFace(*cell, 0, 0, 17, 17, 3, pressed ? red : kDarkRaised);
    // Unlike the arrow and zoom symbols, the cross stays in place when pressed; only the colours
    // change.
    Fill(*cell, cross, pressed ? kWhite : kIcon);
    KeyOutside(*cell, button, kMagentaKey);
    PutCell(*strip, *cell, 0, row);
  }
  return strip;
}

// M, S, E, E, I, I, I, I. Mute and solo are toggles: row 0 on (lit face), row 1 off. The aux and insert
// buttons open dialogs and show whether anything is switched on by their letter's colour (columns 3, 5, 7
// on); row 0 is their pressed face.
SurfacePtr DrawMixerButtons() {
  struct Button {
    const char* letter;
    // Zero marks a button that is not a toggle, so black cannot serve as an on face.
    Colour onFace;  // toggles: the face when on
    Colour letterColour;
  };
  const Button buttons[] = {{"M", kRed, kIconDim}, {"S", kAmber, kIconDim}, {"E", 0, kIconDim},
                            {"E", 0, kAccent},     {"I", 0, kIconDim},      {"I", 0, kGreen},
                            {"I", 0, kIconDim},    {"I", 0, kGreen}};
  SurfacePtr strip = CreateMemorySurface(128, 36);
  const Shape button = RoundedRect(0, 0, 16, 18, 3);
  for (int column = 0; column < 8; ++column) {
    const Button& b = buttons[column];
    for (int row = 0; row < 2; ++row) {
      SurfacePtr cell = FilledSurface(16, 18, kDarkMatte);
      Colour ink = b.letterColour;
      if (row == 0 && b.onFace) {
        // The whole look derives from the one face colour: a border well towards black, a slightly
        // lightened second colour, the colour itself and a still lighter fourth.
        DrawRoundedFace(*cell, 0, 0, 16, 18, 3,
                        {Blend(b.onFace, 0, 0.6f), Blend(b.onFace, kWhite, 0.2f), b.onFace,
                         Blend(b.onFace, kWhite, 0.45f)});
        ink = kDarkIcon;
      } else {
        DrawRoundedFace(*cell, 0, 0, 16, 18, 3, row == 0 ? kDarkPressed : kDarkRaised);
      }
      // Only the dialog buttons' letters drop by a pixel on row 0, because for them that row means
      // pressed, whereas for a toggle it means on.
      const int32_t y = row == 0 && !b.onFace ? 2 : 1;
      if (b.letter[0] == 'I') {
        // The font's I is a bare stroke; serifs keep it from reading as a bar.
        const float top = y + 3.5f, bottom = y + 12.5f;
        // With y = 1 the stem runs from 4.5 to 13.5, centred on 9, the middle of the 18-pixel
        // cell. The serifs are built from the same y, so the whole letter moves with a pressed
        // face.
        Fill(*cell,
             Union(Capsule({8, top}, {8, bottom}, 0.7f),
                   Union(Capsule({6, top}, {10, top}, 0.6f), Capsule({6, bottom}, {10, bottom}, 0.6f))),
             ink);
      } else {
        DrawText(FontMedium, *cell, (16 - TextWidth(FontMedium, b.letter, false)) / 2, y, b.letter, ink, 0);
      }
      KeyOutside(*cell, button, kMagentaKey);
      PutCell(*strip, *cell, column, row);
    }
  }
  return strip;
}

// Column 0 green, column 1 red; row 0 lit, row 1 unlit.
SurfacePtr DrawLeds() {
  SurfacePtr strip = CreateMemorySurface(30, 30);
  const Shape bezel = Circle(7.5f, 7.5f, 6.5f);
  const Colour colours[] = {Rgb565(34, 197, 94), Rgb565(239, 68, 68)};
  for (int column = 0; column < 2; ++column) {
    for (int row = 0; row < 2; ++row) {
      SurfacePtr cell = FilledSurface(15, 15, kDarkMatte);
      const Colour colour = colours[column];
      Fill(*cell, bezel, Rgb565(16, 18, 22));
      if (row == 0) {
        // The lens stops at 5.3 inside a bezel of 6.5, which leaves a dark rim of 1.2 pixels
        // around it in both states.
        Fill(*cell, Circle(7.5f, 7.5f, 5.3f),
             RadialGradient(7.5f, 7.5f, 5.3f, Blend(colour, kWhite, 0.75f), colour));
      } else {
        // The unlit lens keeps a hint of its hue, being mixed 72% towards the bezel colour. Its
        // gradient is centred 1.5 pixels above the lens centre; the lower part lies beyond the
        // radius, where the clamp holds it at the dark end.
        const Colour dark = Blend(colour, Rgb565(16, 18, 22), 0.72f);
        Fill(*cell, Circle(7.5f, 7.5f, 5.3f), RadialGradient(7.5f, 6, 5.3f, Blend(dark, colour, 0.2f), dark));
      }
      // A small reflection up and to the left of the centre, nearly white when lit and faint when
      // not.
      Fill(*cell, Circle(6, 5.3f, 1.6f), Blend(colour, kWhite, row == 0 ? 0.95f : 0.35f));
      KeyOutside(*cell, bezel, kMagentaKey);
      PutCell(*strip, *cell, column, row);
    }
  }
  return strip;
}
