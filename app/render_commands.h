#pragma once
// The commands that render the song's mix offline: the two exports and the mixdown onto two tracks. Each
// stops the transport and keeps the render thread off the document while it renders, with its progress
// (and "Cancel") on the screen.
#include <cstdint>
#include <string>

class Vantrel;

enum class ExportFormat { kWav, kMp3 };

// Asks for the file's name (the project's, in its folder), asks before replacing a file, renders the mix
// into it and tells the user the file and the mix's length. A cancelled or failed export leaves no file
// and any earlier one untouched.
void ExportCommand(Vantrel& app, ExportFormat format);
// The mixdown dialog, starting at `currentTrack`; on OK the mix becomes two new clips on the tracks chosen.
void MixdownCommand(Vantrel& app, int32_t currentTrack);
// "m:ss" of the song's mix, for the export's notice.
std::string MixLengthText(int64_t frames);
