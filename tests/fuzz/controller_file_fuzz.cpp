// A controller file beside a project. Whatever the file holds, the list it leaves keeps only valid events in
// tick order, and playback can scan it from the start to the end.
#include <array>
#include <climits>

#include "project/controller_file.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_targets.h"
#include "tests/fuzz/scratch_folder.h"

int FuzzControllerFile(const uint8_t* data, size_t size) {
  const std::string path = WriteInputFile(FreshScratchFolder(), "input.vtproj.vtctrl", data, size);
  ControllerList list;
  ReadControllerFile(path, list);

  const std::span<const ControllerEvent> events = list.Events();
  for (size_t i = 0; i < events.size(); ++i) {
    FuzzCheck(ControllerList::IsValid(events[i]), "only valid events are kept");
    FuzzCheck(i == 0 || events[i - 1].tick <= events[i].tick, "the events are in tick order");
  }
  list.StartScanAt(INT_MIN);
  std::array<ControllerEvent, 64> due;
  int64_t scanned = 0;
  while (const int32_t count = list.Advance(INT_MAX, due)) scanned += count;
  FuzzCheck(scanned == list.Count(), "a scan meets every event once");
  return 0;
}
