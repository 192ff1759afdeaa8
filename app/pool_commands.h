#pragma once
// The menu commands that work on the audio pool: its dialog, its folder and a clip inserted from it.
#include <cstdint>

class Vantrel;

// The audio pool dialog.
void AudioPoolCommand(Vantrel& app);
// The folder dialog for the pool folder (created when missing). When the folder changes, the transport
// stops first (a recording must end in the folder it began in) and the user is told where new clips go.
void ProjectFolderCommand(Vantrel& app);
// The insert clip dialog; the chosen clip becomes a part on `track` at the play position snapped to the
// grid, selected alone. True when a part was added.
bool InsertClipFromPoolCommand(Vantrel& app, int32_t track);
