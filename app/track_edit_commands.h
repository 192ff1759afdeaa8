#pragma once
// The track view's Edit menu on the selected parts: cut, copy and paste through the part clipboard, select
// and deselect all, divide at the play position, delete, duplicate (new copies of the clips), clone (the
// same clips) and quantize, each with its notice or question.
#include <cstdint>

class Vantrel;

// An item of the track view's Edit menu (its ids); items this does not handle change nothing.
void TrackEditCommand(Vantrel& app, int32_t item);
