#include "ui/prompt_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/ui_harness.h"
#include "ui/modal_dialog.h"

namespace {

// The prompt is 220 x 175, centred: (10, 72) to (230, 247).
constexpr int32_t kLeft = 10, kTop = 72, kRight = 230, kBottom = 247;
// Reaching the window after the input a test posted, these end the prompt: the first with "Cancel" (so
// that a test whose input did not end it fails instead of waiting for ever), the second by detaching its
// desktop, so that its next fetch fails.
constexpr uint32_t kMsgEndPrompt = kMsgUser + 9;
constexpr uint32_t kMsgLoseDesktop = kMsgUser + 10;

intptr_t PromptWindowProcedure(const WindowMessage& message) {
  if (message.message == kMsgEndPrompt) TDesktop::PostToWindow(kMsgCommand, kPromptCancel, 0);
  if (message.message == kMsgLoseDesktop) CurrentDesktop()->Detach();
  return RecordingWindowProcedure(message);
}

class PromptTextTest : public HeadlessScreen {
 protected:
  void SetUp() override {
    HeadlessScreen::SetUp();
    SetWindowProcedure(PromptWindowProcedure);
    ASSERT_TRUE(desktop.Attach(&display, window));
  }
  // Shift shares id 1 with "Ok" (keys report to the keypad alone), so it is tapped by its place: the keys are
  // 18 x 18, 20 apart, from (left + 11, top + 55). What a key types is posted behind the input already
  // queued, so taps keep their order only among themselves.
  void TapShift() { Tap(kLeft + 11 + 9, kTop + 55 + 3 * 20 + 9); }
  int32_t Prompt(std::string& text, std::string_view extension = {}) {
    window.Post(kMsgEndPrompt);
    const int32_t result = PromptText(&display, window, "Label Clip", text, extension);
    Drain();
    return result;
  }
  std::vector<uint32_t> Drain() {
    std::vector<uint32_t> left;
    WindowMessage message;
    while (window.Queue().Peek(message)) left.push_back(message.message);
    return left;
  }
};

TEST_F(PromptTextTest, OkTakesTheEditedTextAndCancelLeavesItAlone) {
  std::string text = "Old name";
  window.Post(kMsgSnapshot);
  TapWidget('h');  // replaces the whole text, selected at the start
  TapWidget('i');
  TapShift();
  TapWidget('Q');
  TapWidget(kPromptOk);
  EXPECT_EQ(Prompt(text), kPromptOk);
  EXPECT_EQ(text, "hiQ");
  EXPECT_EQ(CurrentDesktop(), &desktop);
  EXPECT_FALSE(window.Queue().HasTimer(kDialogTimer));

  // The first frame: the edit box framed in 0x8418 with the text selected, the buttons' light faces.
  const Surface& shown = Snapshot();
  EXPECT_EQ(GetPixel(shown, kLeft + 10, kTop + 30), 0x8418);
  EXPECT_EQ(GetPixel(shown, kLeft + 13, kTop + 30 + 2 + FontSmall.height), 0x3358);
  EXPECT_EQ(GetPixel(shown, kLeft + 150, kTop + 35), 0xFFFF);
  EXPECT_EQ(GetPixel(shown, kRight - 115 + 5, kBottom - 30 + 10), kDialogLight);

  TapWidget('q');
  TapWidget(kPromptCancel);
  EXPECT_EQ(Prompt(text), kPromptCancel);
  EXPECT_EQ(text, "hiQ");
}

TEST_F(PromptTextTest, ResultsStayWithinTheMaximumWithTheExtensionWhole) {
  struct Case {
    std::string text;
    const char* extension;
    std::string result;
  } cases[] = {
      {"song", ".vtproj", "song.vtproj"},
      {"song.VTPROJ", ".vtproj", "song.vtproj"},
      {"song.wav", ".vtproj", "song.wav.vtproj"},
      {std::string(40, 'a'), "", std::string(32, 'a')},
      {std::string(30, 'b'), ".vtproj", std::string(25, 'b') + ".vtproj"},
      {std::string(24, 'c') + "\xC3\xA9", ".vtproj", std::string(24, 'c') + ".vtproj"},
  };
  for (Case& c : cases) {
    window.Post(kMsgCommand, kPromptOk);
    EXPECT_EQ(Prompt(c.text, c.extension), kPromptOk);
    EXPECT_EQ(c.text, c.result);
  }
}

TEST_F(PromptTextTest, APromptThatCannotFetchItsMessagesEndsAndPassesTheQuitOn) {
  std::string text = "kept";
  TapWidget('q');
  window.Post(kMsgLoseDesktop);
  EXPECT_EQ(PromptText(&display, window, "Name", text), kPromptFailed);
  EXPECT_EQ(text, "kept");
  EXPECT_FALSE(window.Queue().HasTimer(kDialogTimer));
  EXPECT_EQ(Drain(), (std::vector<uint32_t>{kMsgChar, kMsgQuit}));

  EXPECT_EQ(PromptText(nullptr, window, "Name", text), kPromptFailed);
  EXPECT_EQ(Drain(), std::vector<uint32_t>{kMsgQuit});
}

}  // namespace
