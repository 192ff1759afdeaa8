// vantrel-cli stretch POOL CLIP PERCENT: the wave editor's time stretch of a whole clip.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "cli/cli_edit_progress.h"
#include "cli/cli_support.h"
#include "editing/edit_context.h"
#include "editing/time_stretch.h"
#include "editing/time_stretch_values.h"
#include "foundation/op_result.h"
#include "platform/files.h"
#include "platform/termination.h"
#include "pool/audio_pool.h"
#include "pool/clip_file.h"

namespace {

constexpr const char* kUsage =
    "usage: vantrel-cli stretch POOL CLIP PERCENT\n"
    "  Time-stretches clip CLIP (1..999) of the pool folder POOL to PERCENT (50..200) of its length without\n"
    "  changing its pitch, as the wave editor's Time Stretch does for a whole clip, and prints the new\n"
    "  length in samples and time. Saved projects whose parts use the clip still give those parts the old\n"
    "  length. Ctrl-C stops the stretch and leaves the clip as it was.\n";

// A whole decimal number within [low, high], or false.
bool ParseNumber(const std::string& text, long low, long high, long& value) {
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it on success, so a stale error would make a
  // good number fail.
  errno = 0;
  value = std::strtol(text.c_str(), &end, 10);
  return !text.empty() && *end == '\0' && errno == 0 && value >= low && value <= high;
}

// "m:ss.mmm" of a sample count.
std::string Duration(int64_t samples) {
  // Multiplied before it is divided, so fractions of a second survive; what is left below a
  // millisecond is cut off. 65250 ms then prints as 1:05.250, from 65250 / 60000 = 1, 65 % 60 = 5
  // and 65250 % 1000 = 250.
  const int64_t ms = samples * 1000 / SongPosition::kSampleRate;
  char text[40];
  snprintf(text, sizeof text, "%lld:%02lld.%03lld", static_cast<long long>(ms / 60000),
           static_cast<long long>(ms / 1000 % 60), static_cast<long long>(ms % 1000));
  return text;
}

int RunStretch(std::span<const std::string> args) {
  if (args.size() != 3) return UsageError(kStretchCommand, "POOL, CLIP and PERCENT are needed");
  long clip = 0;
  long percent = 0;
  if (!ParseNumber(args[1], 1, AudioPool::kMaxClip, clip))
    return UsageError(kStretchCommand, "CLIP must be a clip number from 1 to 999");
  // The bounds are those of the stretch slider shifted by 100, because the slider counts the
  // change from the full length and PERCENT counts the length itself.
  if (!ParseNumber(args[2], 100 + kStretchSliderMin, 100 + kStretchSliderMax, percent))
    return UsageError(kStretchCommand, "PERCENT must be a whole number from 50 to 200");
  const std::string folder = CommandLinePath(args[0]);
  if (!IsFolder(folder)) return FailWithResult(kOpOpenError, folder);
  BlockTerminationSignals();
  const CliInterruption interruption;

  Document doc;
  doc.pool.ChangeFolder(folder, false);
  const auto number = static_cast<int32_t>(clip);
  const std::string path = PoolFilePath(doc.pool.Folder(), PoolFileKind::kSamples, number);
  // Checked before the sample count is taken, so a clip number without a samples file ends here
  // and nothing is stretched.
  if (!PathExists(path)) return FailWithResult(kOpOpenError, path);
  const int64_t before = ClipSampleCount(doc.pool.Folder(), number);

  CliEditProgress progress(interruption);
  EditContext ctx(doc, progress);
  // The whole clip: the first tick at or beyond its last sample, so no samples are left over as a tail.
  int32_t end = ctx.Ticks(before);
  while (ctx.Samples(end) < before) ++end;
  // Takes the change and not the percentage: 150 becomes 50, 100 becomes 0 and 50 becomes -50.
  const int32_t newLength = StretchedLengthTicks(end, static_cast<int32_t>(percent) - 100);
  // Any result but 0 counts as a failure and ends the command before a length is printed.
  if (const int result = TimeStretch(ctx, number, {0, end}, newLength)) return FailWithResult(result, path);
  // Counted again from the pool and not worked out from newLength, which is in ticks, so the
  // printed figure is the number of samples the clip now holds.
  const int64_t after = ClipSampleCount(doc.pool.Folder(), number);
  printf("%lld samples (%s)\n", static_cast<long long>(after), Duration(after).c_str());
  return 0;
}

}  // namespace

const CliCommand kStretchCommand = {"stretch", "time-stretch a pool clip without changing its pitch", kUsage,
                                    RunStretch};
