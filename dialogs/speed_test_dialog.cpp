/*
 * Runs the storage speed test from a modal dialog and shows its two passes on separate status
 * lines. "Begin" builds a new test and a progress adapter, then runs the test inside the command
 * handler, so further commands wait until it returns. During the run the test calls the adapter,
 * which updates the texts and bars and repaints the dialog itself. The outcome is asked for after
 * the run and shown in a message box, and the dialog can then start another test.
 */
#include "dialogs/speed_test_dialog.h"

#include <string>

#include "platform/clock.h"
#include "ui/button.h"
#include "ui/modal_dialog.h"
#include "ui/msg_box.h"
#include "ui/progress.h"
#include "ui/static_text.h"

namespace {

constexpr const char* kIntroduction =
    "This utility tests the reading and writing speeds\rfor the currently selected audio pool folder.\r\r"
    "Press 'Begin' to start the test.";
constexpr const char* kReady = "Ready...";

// A line of text that the dialog rewrites: the caption points at the string it keeps.
struct StatusLine {
  // The caption refers to this string's characters, so a StatusLine must stay where it is once
  // placed; a copy or move would leave the caption on the old object's text.
  std::string text = kReady;
  UIStatic line;
  UIProgress bar;

  void Place(TDesktop& desktop, int32_t x, int32_t y, int32_t width) {
    line.SetFlags(kFlagVisible | kFlagHasCaption);
    line.SetBounds(x, y, width, FontSmall.height + 2);
    Show(kReady);
    desktop.AddChild(&line);
    bar.SetFlags(kFlagVisible);
    bar.SetProgress(0, SpeedTest::kBlocks);
    // The text line is FontSmall.height + 2 high, so starting the bar at + 4 leaves a gap of 2.
    bar.SetBounds(x, y + FontSmall.height + 4, width, 10);
    desktop.AddChild(&bar);
  }
  void Show(const std::string& status) {
    text = status;
    // Assigning to the string may move its characters, so the caption is set again after each
    // change.
    line.SetCaption(0, text.c_str(), kCaptionInside);
  }
};

// The passes' progress on the dialog, drawn every few blocks so that drawing does not slow the timed loops.
class DialogProgress : public SpeedTestProgress {
 public:
  // Keeps references, so the dialog and both status lines must outlive this object; it is created
  // anew for each run.
  DialogProgress(ModalDialog& dialog, StatusLine& write, StatusLine& read)
      : dialog_(dialog), write_(write), read_(read) {}
  void WriteStatus(const std::string& text) override {
    write_.Show(text);
    dialog_.Repaint();
  }
  void ReadStatus(const std::string& text) override {
    read_.Show(text);
    dialog_.Repaint();
  }
  void BlockWritten(int32_t done) override { Advance(write_, done); }
  void BlockRead(int32_t done) override { Advance(read_, done); }

 private:
  // The bar's value is updated for each block, but it reaches the screen when the count is a
  // multiple of kRedrawBlocks or at another repaint.
  void Advance(StatusLine& status, int32_t done) {
    status.bar.SetProgress(done, SpeedTest::kBlocks);
    if (done % SpeedTest::kRedrawBlocks == 0) dialog_.Repaint();
  }

  ModalDialog& dialog_;
  StatusLine& write_;
  StatusLine& read_;
};

}  // namespace

int32_t SpeedTestDialog(Display* display, Window& window, const SpeedTestInputs& inputs, SpeedTest::Clock clock) {
  if (!display) return 0;
  ModalDialog dialog;
  if (!dialog.Open(display, window, CentredRect(*display, kSpeedTestWidth, kSpeedTestHeight),
                   SpeedTest::kNoticeTitle))
    return 0;
  const Rect& area = dialog.Area();
  TDesktop& desktop = dialog.Desktop();
  const int32_t width = kSpeedTestWidth - 20;

  UIStatic introduction;
  introduction.SetCaption(0, kIntroduction, kCaptionAboveLeft | kCaptionInside);  // line by line
  introduction.SetFlags(kFlagVisible | kFlagHasCaption);
  introduction.SetBounds(area.left + 5, area.top + 28, width + 10, 4 * FontSmall.height + 10);
  desktop.AddChild(&introduction);
  StatusLine write, read;
  write.Place(desktop, area.left + 10, area.top + 95, width);
  read.Place(desktop, area.left + 10, area.top + 130, width);
  UIButton begin, done;
  PlaceDialogButton(desktop, begin, kSpeedTestBegin, "Begin", area.left + 10, area.bottom - 30);
  PlaceDialogButton(desktop, done, kSpeedTestDone, "Done", area.right - 60, area.bottom - 30);

  dialog.Repaint();
  WindowMessage message;
  while (dialog.NextCommand(message)) {
    switch (message.wparam & 0xFFFF) {
      case kSpeedTestDone:
        return kSpeedTestDone;
      case kSpeedTestBegin: {
        // An empty clock selects the microsecond clock.
        SpeedTest test(inputs, clock ? clock : SpeedTest::Clock(MicrosecondClock));
        DialogProgress progress(dialog, write, read);
        test.Run(progress);
        // Brings any progress since the last redraw to the screen before the notice opens.
        dialog.Repaint();
        const SpeedTest::Notice notice = test.OutcomeNotice();
        MessageBox(*display, window, notice.title, notice.text, kMsgBoxInformation);
        break;
      }
      default:
        break;
    }
    dialog.Repaint();
  }
  return 0;
}
