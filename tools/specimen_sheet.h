#pragma once
#include "platform/surface.h"

// The specimen sheet: every font with markup samples, the built-in font, every picture (each strip cell and
// knob frame on its own) and the metronome click. Needs BuildLookupTables and LoadFonts first.
SurfacePtr DrawSpecimenSheet();
