/*
 * Lets the user manage the clips of the open document's audio pool in a modal window. The loop at
 * the end takes one command at a time and carries it out, and the list is refilled from the pool
 * folder under the group filter in force after a change. Deleting, tidying and importing go
 * through DocumentChanges and can report a failure, while labels and groups are written straight
 * to the pool folder. The choosers, the label prompt and the wait notice draw over this dialog, so
 * Resume has to follow them before it is used again.
 */
#include "dialogs/audio_pool_dialog.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "dialogs/clip_choices.h"
#include "dialogs/group_chooser.h"
#include "dialogs/multi_file_chooser.h"
#include "editing/wav_import.h"
#include "foundation/op_result.h"
#include "platform/paths.h"
#include "pool/clip_group.h"
#include "pool/clip_labels.h"
#include "ui/button.h"
#include "ui/combo.h"
#include "ui/drawn_wait_notice.h"
#include "ui/list_box.h"
#include "ui/modal_dialog.h"
#include "ui/msg_box.h"
#include "ui/prompt_text.h"
#include "ui/shared_pictures.h"

namespace {

constexpr int32_t kListRows = 10;
constexpr int32_t kListCapacity = 1000;
constexpr size_t kLabelBytes = 31;
constexpr int kTidyNoticeMs = 250;

// The last number is the button's vertical offset in the column; it grows by 23 from one button to
// the next.
constexpr DialogButtonPlace kSideButtons[] = {
    {kPoolPreview, "Preview", 35}, {kPoolDelete, "Delete", 58}, {kPoolDeleteAll, "Delete All", 81},
    {kPoolTidy, "Tidy", 104},      {kPoolImport, "Import", 127}, {kPoolLabel, "Label", 150},
    {kPoolFileIn, "File In", 173},
};

struct Question {
  const char* title;
  const char* text;
};
constexpr Question kDeleteQuestion = {
    "Delete Clip",
    "Delete selected clip Y/N?\r\rPlease Note: Any references to this clip will also be removed from your "
    "project."};
constexpr Question kDeleteAllQuestion = {
    "Delete All Clips",
    "Delete all clips Y/N?\r\rIf you proceed, all clips from all groups will be deleted from the audio pool "
    "and your project."};
constexpr Question kTidyQuestion = {
    "Tidy Clips",
    "Delete unused clips Y/N?\r\rPlease Note: If you proceed, all clips that are not referenced by your "
    "project will be deleted from the audio pool."};

}  // namespace

int32_t AudioPoolDialog(Display* display, Window& window, AudioEngine& engine, DocumentChanges& changes) {
  if (!display) return 0;
  ModalDialog dialog;
  // Leaves 10 pixels of a narrow display free: a width of 320 gives 310, while 640 gives the
  // maximum of 360.
  const int32_t width = std::min(display->Width() - 10, kPoolDialogMaxWidth);
  if (!dialog.Open(display, window, CentredRect(*display, width, kPoolDialogHeight), "Audio Pool")) return 0;
  const Rect& area = dialog.Area();
  TDesktop& desktop = dialog.Desktop();
  AudioPool& pool = engine.Doc().pool;

  UIButton done;
  PlaceDialogButton(desktop, done, kPoolDone, "Done", area.right - 60, area.bottom - 34);
  std::array<UIButton, std::size(kSideButtons)> side;
  PlaceButtonColumn(desktop, side, kSideButtons, area.right - 60, area.top);
  UIListBox clips;
  clips.SetCaption(kPoolClipList, nullptr, 0);
  clips.SetFlags(kFlagVisible | kFlagFocusable);
  clips.SetListFont(&FontSmall);
  clips.SetListCapacity(kListCapacity);
  clips.SetColumns(kClipColumns);
  clips.SetCheckImage(&Pictures().checkBoxes, 1);
  clips.SetArrowStrip(&Pictures().arrowsVertical);
  clips.SetBounds(area.left + 10, area.top + 64, width - 80, clips.HeightForRows(kListRows));
  clips.LayoutList();
  desktop.AddChild(&clips);
  UICombo filter;
  filter.SetCaption(kPoolGroupFilter, "Group", kCaptionAboveLeft);
  filter.SetFlags(kFlagVisible | kFlagHasCaption | kFlagPostsCommands);
  const ListColumn whole{static_cast<uint16_t>(width - 80), 0};
  filter.InitCombo(area.left + 10, area.top + 42, width - 80, kGroupFilterRows, kGroupFilterCapacity, &FontSmall,
                   &Pictures().arrowsVertical, std::span(&whole, 1));
  filter.SetComboColours(0, 0xFFFF, 0, kDialogDark);
  FillGroupItems(filter.List(), true);
  filter.List().SetSelection(0);
  desktop.AddChild(&filter);

  // The refill below captures this by reference, so a new filter choice takes effect at the next
  // refill without being passed along.
  int32_t group = kAllClipGroups;
  const auto refill = [&](int32_t selectClip) {
    FillClipItems(clips, ListPoolClips(pool.Folder(), selectClip, group, true, pool.Notice()));
  };
  // A question answered Yes; false for No and when the program is quitting.
  const auto confirmed = [&](const Question& question) {
    return MessageBox(*display, window, question.title, question.text, kMsgBoxQuestion) == kMsgBoxYes;
  };
  const auto report = [&](const char* title, int result) {
    if (result != kOpSuccess) MessageBox(*display, window, title, OpResultMessage(result), kMsgBoxInformation);
  };
  const auto importFiles = [&] {
    ChosenFiles chosen;
    const int32_t picked = MultiFileChooser(display, window, kImportWavTitle, ".wav", pool.Folder(), chosen);
    dialog.Resume();
    if (picked != kMultiChooserOk) return;
    // Files and group must both be chosen before anything is imported. A negative group means the
    // chooser was cancelled, and one group serves the whole batch.
    const int32_t into = GroupChooser(display, window, 0, engine);
    dialog.Resume();
    if (into < 0) return;
    for (const std::string& name : chosen.names) {
      const WavImportResult imported = changes.ImportWav(JoinPath(chosen.folder, name), into);
      dialog.Resume();  // the import's progress dialog drew over this one
      if (imported.result != kOpSuccess) {
        MessageBox(*display, window, kImportWavTitle, std::string(OpResultMessage(imported.result)) + "\r\r" + name,
                   kMsgBoxInformation);
        return;  // one report per batch: the files after it are not tried
      }
      // Refilled after each file, so if the third of five fails, the list is already up to date
      // with the first two, which stay imported.
      refill(1);
      dialog.Repaint();
    }
  };

  refill(1);
  desktop.FocusWidget(&clips);
  dialog.Repaint();
  WindowMessage message;
  while (dialog.NextCommand(message)) {
    const auto id = static_cast<uint16_t>(message.wparam & 0xFFFF);
    const auto code = static_cast<uint16_t>(message.wparam >> 16);
    // Read before the command acts; 0 or less means that no clip is selected, and the commands for
    // a single clip then do nothing.
    const int32_t clip = SelectedClip(clips);
    switch (id) {
      case kPoolDone:
        engine.StopPreview();
        return 1;
      case kPoolPreview:
        if (clip > 0) engine.StartPreview(clip);
        break;
      case kPoolDelete:
        if (clip <= 0 || !confirmed(kDeleteQuestion)) break;
        report(kDeleteQuestion.title, changes.DeleteClip(clip));
        refill(0);
        break;
      case kPoolDeleteAll:
        if (!confirmed(kDeleteAllQuestion)) break;
        report(kDeleteAllQuestion.title, changes.DeleteAllClips());
        refill(0);
        break;
      case kPoolTidy: {
        if (!confirmed(kTidyQuestion)) break;
        TDesktop notice;
        ShowWaitNotice(notice, display, window, "Please wait!");
        const int result = changes.Tidy();
        refill(0);
        // Keeps the notice up for at least a quarter of a second, so a quick tidy does not make it
        // flash by. A failure is reported only after Resume, once the notice is done with.
        window.Time().Sleep(kTidyNoticeMs);
        dialog.Resume();
        report(kTidyQuestion.title, result);
        break;
      }
      case kPoolImport:
        importFiles();
        break;
      case kPoolLabel: {
        if (clip <= 0) break;
        // A clip whose label cannot be read starts the prompt with an empty text. The label is
        // written only when the prompt is answered with OK.
        std::string label = ReadClipLabel(pool.Folder(), clip, kLabelBytes).value_or("");
        const int32_t answer = PromptText(display, window, "Label Clip", label);
        dialog.Resume();
        if (answer != kPromptOk) break;
        SetClipLabel(pool.Folder(), clip, label, pool.Notice());
        refill(clip);
        break;
      }
      case kPoolFileIn: {
        if (clip <= 0) break;
        const int32_t current = ReadClipGroup(pool.Folder(), clip);
        const int32_t chosen = GroupChooser(display, window, current, engine);
        dialog.Resume();
        // A cancelled chooser and a choice of the group the clip is already in both leave the pool
        // unwritten.
        if (chosen < 0 || chosen == current) break;
        SetClipGroup(pool.Folder(), clip, chosen, pool.Notice());
        // Passing the clip's own number asks for it to be selected again in the new list.
        refill(clip);
        break;
      }
      case kPoolGroupFilter:
        if (code != kListSelectionChanged) break;
        // The group number comes from the item's data, not from its row in the list.
        group = filter.List().GetItemData(filter.List().GetSelection());
        refill(1);
        break;
      default:
        break;
    }
    // Commands given up with a break come here too, so the dialog is redrawn after whatever box
    // was opened over it.
    dialog.Repaint();
  }
  // Reached only when NextCommand returns false; "Done" returns 1 from inside the switch.
  return 0;
}
