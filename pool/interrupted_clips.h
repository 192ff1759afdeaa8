#pragma once
// Clips whose recording never finished: the program or a command ended (a crash, a kill, a power cut of
// the process) while it wrote them. Their samples are on the disk up to the last write, but the header
// still holds the placeholder or an earlier length, so no reader would take them.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/wait_notice.h"

// Gives the clip file the header of what it holds, cutting off half a sample at the end. Files whose first
// bytes are not this program's clip header, and files another process still writes, are left alone. True
// when the header was repaired.
bool RepairSampleFile(const std::string& path);

// Repairs every such clip of the pool folder and makes its thumbnail again; returns their numbers, in
// ascending order. The clips stay where they are: nothing is added to an arrangement.
std::vector<int32_t> RecoverInterruptedClips(const std::string& folder, WaitNotice& notice);

// The notice that tells the user once which clips were recovered.
inline constexpr const char* kRecoveredClipsTitle = "Recovered Clips";
// "Recordings that were not finished were recovered as clip(s) 003, 012." and where they are.
std::string RecoveredClipsText(const std::vector<int32_t>& clips, const std::string& folder);
