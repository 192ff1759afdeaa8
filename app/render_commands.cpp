/*
 * Renders the song's mix apart from live playback, either into a WAV or MP3 file or onto two
 * tracks. Each command stops the transport, asks for the user's choice and passes its render as a
 * function to RenderOffline, which prepares the mixer and the edit context for it. The result code
 * comes back to the command, which turns it into a notice.
 */
#include "app/render_commands.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

#include "app/document_commands.h"
#include "app/vantrel.h"
#include "audio/offline_render.h"
#include "audio/playback_mixer.h"
#include "dialogs/editing_dialogs.h"
#include "editing/edit_context.h"
#include "editing/export_mp3.h"
#include "editing/export_wav.h"
#include "editing/mixdown.h"
#include "foundation/op_result.h"
#include "project/song_position.h"
#include "ui/markup.h"

namespace {

// Renders with a mixer of the render's own while the engine keeps off the document.
int RenderOffline(Vantrel& app, const std::function<int(EditContext&, PlaybackMixer&)>& render) {
  // Declared first and so destroyed last: the engine is kept off the document until the context
  // and the mixer are gone.
  const OfflineRenderScope quiet(app.Engine());
  const auto mixer = std::make_unique<PlaybackMixer>(app.Doc());
  PrepareOfflineMixer(app.Doc(), *mixer);
  EditContext ctx(app.Doc(), app.Progress());
  return render(ctx, *mixer);
}

}  // namespace

std::string MixLengthText(int64_t frames) {
  // Rounds up to whole seconds: one frame more than 65 seconds counts as 66 and reads 1:06.
  const int64_t seconds = (frames + SongPosition::kSampleRate - 1) / SongPosition::kSampleRate;
  char text[32];
  snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(seconds / 60),
           static_cast<long long>(seconds % 60));
  return text;
}

void ExportCommand(Vantrel& app, ExportFormat format) {
  const bool wav = format == ExportFormat::kWav;
  const char* title = wav ? kExportWavTitle : kExportMp3Title;
  // Measured before the transport is stopped, so an empty song ends the command without
  // interrupting anything. The same length is used again in the closing notice.
  const int64_t frames = SongMixFrames(app.Doc());
  if (frames <= 0) {
    app.Prompts().Notify(title, "The song is empty: there is nothing to export.");
    return;
  }
  app.StopTransport();
  const std::optional<std::string> path = AskForOutputFile(app, title, wav ? ".wav" : ".mp3");
  // No path means no export; the transport has been stopped by then and is not restarted here.
  if (!path) return;
  // Capturing by reference is sound because RenderOffline calls the function before it returns.
  const int result = RenderOffline(app, [&](EditContext& ctx, PlaybackMixer& mixer) {
    return wav ? ExportWav(ctx, mixer, *path) : ExportMp3(ctx, mixer, *path);
  });
  app.RedrawScreen();  // the notice is drawn over the screen, not over what the progress dialog left
  if (result == kOpSuccess) {
    app.Prompts().Notify(
        title, "The song (" + MixLengthText(frames) + ") was exported to\r#000080" + MarkupLiteral(*path));
  } else if (result == kOpAborted) {
    app.Prompts().Notify(title, "The export was cancelled: no file was written.");
  } else {
    // Results other than success and cancellation are explained by their own message.
    app.Prompts().Notify(title, OpResultMessage(result));
  }
}

void MixdownCommand(Vantrel& app, int32_t currentTrack) {
  Window* window = app.GetWindow();
  if (!window) return;
  app.StopTransport();
  const std::optional<MixdownTracks> tracks = MixdownDialog(app.GetDisplay(), *window, currentTrack);
  if (!tracks) return;
  const int result = RenderOffline(app, [&](EditContext& ctx, PlaybackMixer& mixer) {
    return Mixdown(ctx, mixer, tracks->left, tracks->right);
  });
  // Success is silent here, while every other result, a cancellation included, is shown.
  if (result != kOpSuccess) app.Prompts().Notify(kMixdownErrorTitle, OpResultMessage(result));
}
