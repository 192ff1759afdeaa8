/*
 * Runs the dialogs for the audio pool and carries their outcome into the pool, the document and
 * the engine. Without a window the commands do nothing, and the two that show message boxes need a
 * display as well. Backing out of the folder or clip dialog changes nothing.
 */
#include "app/pool_commands.h"

#include <string>

#include "app/vantrel.h"
#include "dialogs/audio_pool_dialog.h"
#include "dialogs/folder_chooser.h"
#include "dialogs/insert_clip_dialog.h"
#include "foundation/op_result.h"
#include "ui/markup.h"
#include "ui/msg_box.h"

void AudioPoolCommand(Vantrel& app) {
  if (Window* window = app.GetWindow()) AudioPoolDialog(app.GetDisplay(), *window, app.Engine(), app.Changes());
}

void ProjectFolderCommand(Vantrel& app) {
  Window* window = app.GetWindow();
  Display* display = app.GetDisplay();
  if (!window || !display) return;
  AudioPool& pool = app.Pool();
  std::string folder;
  if (FolderChooser(display, *window, "Project Folder", folder, pool.Folder()) != kFolderChooserOk) return;
  // Choosing the folder already in use ends here, so neither the transport nor the thumbnails are
  // disturbed.
  if (folder == pool.Folder()) return;
  if (app.Engine().GetState() != AudioEngine::kStopped) app.Engine().Stop();
  pool.ChangeFolder(folder, true);
  app.Doc().thumbnails.Clear();
  // The path shown is read back from the pool after the change, not taken from the dialog's
  // answer.
  MessageBox(*display, *window, "Project Folder",
             "The Audio Pool folder for this project has changed. All recorded clips will be placed in this "
             "folder.\r\r#000080Path:-\r#000000" +
                 MarkupLiteral(pool.Folder()),
             kMsgBoxInformation);
}

bool InsertClipFromPoolCommand(Vantrel& app, int32_t track) {
  Window* window = app.GetWindow();
  Display* display = app.GetDisplay();
  if (!window || !display) return false;
  const int32_t clip = InsertClipDialog(display, *window, app.Engine());
  // Zero or a negative number means that no clip was chosen.
  if (clip <= 0) return false;
  const SongPosition& song = app.Song();
  const int result = app.Changes().InsertClip(clip, track, app.Doc().arrangement.Snap(song.CurrentTick()));
  if (result == kOpSuccess) return true;
  MessageBox(*display, *window, "Insert Clip", OpResultMessage(result), kMsgBoxInformation);
  return false;
}
