#include "ui/drawn_wait_notice.h"

#include <gtest/gtest.h>

#include "tests/ui/ui_harness.h"

namespace {

// Keeps a copy of every presented frame's back buffer.
class RecordingDisplay final : public Display {
 public:
  explicit RecordingDisplay(TimeSource& time) : time_(time) {}
  bool BeginFrame() override { return true; }
  Surface* BackBuffer() override { return backBuffer_.get(); }
  void Present(int) override { shown = CloneSurface(*backBuffer_, 0, 0); }
  int32_t Width() const override { return backBuffer_->width; }
  int32_t Height() const override { return backBuffer_->height; }
  TimeSource& Time() override { return time_; }

  SurfacePtr shown;

 private:
  SurfacePtr backBuffer_ = CreateMemorySurface(240, 320);
  TimeSource& time_;
};

class WaitNoticeTest : public HeadlessScreen {
 protected:
  RecordingDisplay screen{time};
};

TEST_F(WaitNoticeTest, ALightBoxWithNavyTextStaysShownAfterItsDesktopLeaves) {
  ASSERT_TRUE(desktop.Attach(&screen, window));
  FillSurface(*screen.BackBuffer(), 0x1234);
  DrawnWaitNotice notice;
  notice.Show("Nothing yet");  // no target: nothing shown
  EXPECT_EQ(screen.shown, nullptr);
  notice.SetTarget(&screen, &window);
  notice.Show("Please wait!");
  EXPECT_EQ(CurrentDesktop(), &desktop);
  EXPECT_EQ(GetPixel(*screen.BackBuffer(), 120, 160), 0);  // cleared for the next frame, not shown

  ASSERT_NE(screen.shown, nullptr);
  const Surface& shown = *screen.shown;
  // 200 x 40 centred: (20, 140) to (219, 179).
  EXPECT_EQ(GetPixel(shown, 19, 150), 0x1234);
  EXPECT_EQ(GetPixel(shown, 20, 150), 0xBE9E);
  EXPECT_EQ(GetPixel(shown, 21, 150), 0);  // outline one pixel inside
  EXPECT_EQ(GetPixel(shown, 218, 178), 0);
  EXPECT_EQ(GetPixel(shown, 219, 179), 0xBE9E);
  EXPECT_EQ(GetPixel(shown, 220, 179), 0x1234);
  // Navy text on the light box: little red left where the glyphs are.
  EXPECT_GT(CountPixels(shown, 60, 152, 180, 168, [](Colour c) { return (c >> 11) < 8; }), 20);
}

}  // namespace
