// The project properties and about project dialogs on the headless screen: texts edited through the
// prompt reach the project only on "Ok", cut to 31 bytes.
#include "dialogs/project_properties_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/files.h"
#include "tests/dialogs/dialog_script.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/ui_harness.h"
#include "ui/prompt_text.h"

namespace {

// Opens each dialog on a ProjectAbout held by the fixture and checks both the button it returns
// and the texts it leaves behind. Edits go through a nested prompt: one step taps an edit button,
// the next types on the keypad that opened, and a later step closes the dialog itself.
class ProjectPropertiesTest : public HeadlessScreen {
 protected:
  // Types the text on the prompt's keypad and taps its "Ok".
  void TypeOnKeypad(const std::string& text) {
    // Each key is found by its character code, so the text may contain just what the keypad
    // offers.
    for (const char c : text) TapWidget(static_cast<uint16_t>(c));
    TapWidget(kPromptOk);
  }
  ProjectAbout about{"Ann", "Song", "Take two"};
};

TEST_F(ProjectPropertiesTest, EditsReachTheProjectOnlyOnOkCutTo31Bytes) {
  DialogScript script(time);
  script.Then([&] { TapWidget(kPropertiesEditAuthor); })
      .Then([&] { TypeOnKeypad("bob"); })
      .Then([&] { TapWidget(kPropertiesCancel); });
  EXPECT_EQ(ProjectPropertiesDialog(&display, window, about), kPropertiesCancel);
  EXPECT_EQ(about.author, "Ann");

  const std::string long32(32, 'q');
  // The script is reused after the first dialog has returned. Typing "bob" replaces "Ann" instead
  // of adding to it, and the 32 typed letters come back as 31.
  script.Then([&] { TapWidget(kPropertiesEditAuthor); })
      .Then([&] { TypeOnKeypad("bob"); })
      .Then([&] { TapWidget(kPropertiesEditNotes); })
      .Then([&] { TypeOnKeypad(long32); })
      .Then([&] { TapWidget(kPropertiesOk); });
  EXPECT_EQ(ProjectPropertiesDialog(&display, window, about), kPropertiesOk);
  EXPECT_EQ(about.author, "bob");
  EXPECT_EQ(about.title, "Song");
  EXPECT_EQ(about.notes, long32.substr(0, 31));
}

TEST_F(ProjectPropertiesTest, AboutShowsTheCreationDayAndOffersTheEditor) {
  TempFolder home;
  // A project with no file has no creation day, so the result is empty.
  EXPECT_FALSE(ProjectCreatedText(home / "never-saved.vtproj").has_value());
  // One byte is enough, as the text comes from the file's creation time and not from its contents.
  WriteBytes(home / "song.vtproj", "x");
  EXPECT_EQ(ProjectCreatedText(home / "song.vtproj"), LongDateText(*FileCreationTime(home / "song.vtproj")));

  TapWidget(kAboutEdit);
  EXPECT_EQ(AboutProjectDialog(&display, window, about, home / "song.vtproj"), kAboutEdit);
  // The dialog also opens for a path without a file.
  TapWidget(kAboutContinue);
  EXPECT_EQ(AboutProjectDialog(&display, window, about, home / "never-saved.vtproj"), kAboutContinue);
}

}  // namespace
