#pragma once
// The Options menu's markers and loop points, and the Setup menu's switches and setup dialogs.
#include <cstdint>
#include <string>

class Vantrel;

// "Toggle Marker", "Insert Marker" and "Delete Marker" act at the audible tick snapped to the grid; "Delete
// All Markers" asks first; "Edit Markers..." ends a recording, then opens the markers dialog.
void MarkersCommand(Vantrel& app, int32_t item);
// The loop points of both song positions: the current tick as start or end, or cleared.
void LoopPointsCommand(Vantrel& app, int32_t item);
// The Setup menu with a tick at each switch that is on.
std::string TickedSetupMenu(Vantrel& app);
// A switch flipped, or a setup dialog.
void SetupCommand(Vantrel& app, int32_t item);
// The about box's text: the program and its version, and the libraries it is built on with their licences.
std::string AboutText();
