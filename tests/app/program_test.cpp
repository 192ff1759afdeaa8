/*
 * Runs the program shell on a headless window system with scripted clocks, and checks its tick
 * timing, message routing, activation and closing. A recording program notes each call the shell
 * makes, and its public fields decide when it stops ticking, whether it lets itself be closed and
 * what it does on an event. Tests set these fields and post messages first, because Run returns
 * only after a tick or a close has ended the loop. The last test sends the real application
 * through the same queue, with its program folder set beforehand.
 */
#include "app/program.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/vantrel.h"
#include "platform/files.h"
#include "platform/headless_display.h"
#include "platform/program_folder.h"
#include "platform/wake_signal.h"
#include "tests/support/fake_time.h"
#include "tests/support/temp_folder.h"

namespace {

// Records what the shell calls; the tick ends the program after `ticksToRun` ticks.
class RecordingProgram : public TProgram {
 public:
  explicit RecordingProgram(TimeSource& time) : time_(time) {}

  // Nonzero means go on. The time is stored before the comparison, so with ticksToRun at 4 the
  // fourth call returns 0 and four times are on record.
  int Tick() override {
    tickTimes.push_back(time_.Milliseconds());
    return static_cast<int>(tickTimes.size()) < ticksToRun;
  }
  // The nested close goes straight into WindowProcedure while the first is still being decided. If
  // the shell passed it on, this method would call itself without end; since it does not,
  // closeRequests counts one per question.
  int CloseRequest() override {
    ++closeRequests;
    WindowProcedure({kMsgClose, 0, 0});  // a second close while asking is ignored
    return allowClose;
  }
  // The value has no meaning beyond being recognisable: Run must hand it back as its own result.
  int Shutdown() override {
    ++shutdowns;
    return 42;
  }
  // The event is stored before onEvent runs, so a hook already finds it in the list. The 7 lets
  // the routing test see that WindowProcedure returns the handler's result.
  intptr_t HandleEvent(uint32_t message, uintptr_t wparam, intptr_t lparam) override {
    events.push_back({message, wparam, lparam});
    if (onEvent) onEvent(message);
    return 7;
  }
  void Activated() override { ++activations; }
  void Deactivated() override { ++deactivations; }

  // High enough that a test which does not lower it has to end Run with a close.
  int ticksToRun = 1000000;
  int allowClose = 1;
  std::vector<uint32_t> tickTimes;
  std::vector<WindowMessage> events;
  std::function<void(uint32_t)> onEvent;
  int closeRequests = 0, shutdowns = 0, activations = 0, deactivations = 0;

 private:
  // Not owned. It is the clock the shell runs on, so the recorded tick times can be compared
  // exactly.
  TimeSource& time_;
};

// A scripted clock that counts how often the loop went to sleep.
class CountingTime final : public TimeSource {
 public:
  uint32_t Milliseconds() override { return now; }
  void Sleep(int milliseconds) override {
    now += static_cast<uint32_t>(milliseconds);
    ++sleeps;
  }
  // A signal already set returns at once and leaves the clock alone; otherwise the whole wait
  // passes in one step. Both count as a sleep, so a loop that wakes needlessly shows in the count.
  bool WaitForSignal(WakeSignal& signal, int milliseconds) override {
    ++sleeps;
    if (signal.Wait(0)) return true;
    now += static_cast<uint32_t>(milliseconds);
    return false;
  }
  uint32_t now = 1000;
  int sleeps = 0;
};

// The order of the members matters: the window system needs the clock, and the window needs both.
// Destruction runs the other way, so the program goes before the window it was created on.
struct Shell {
  FakeTime time;
  HeadlessWindowSystem system{time};
  Window window{system, time};
  RecordingProgram program{time};
  // EXPECT is used because the ASSERT macros return from the function, which a constructor does
  // not allow.
  Shell() { EXPECT_TRUE(program.Create(window)); }
  HeadlessDisplay& Display() { return static_cast<HeadlessDisplay&>(*program.GetDisplay()); }
};

}  // namespace

TEST(ProgramShell, CreateOpensTheWindowAndClearsTheDisplay) {
  Shell shell;
  EXPECT_EQ(shell.system.Title(), "MyProgram");
  EXPECT_EQ(TProgram::Current(), &shell.program);
  ASSERT_NE(shell.program.GetDisplay(), nullptr);
  EXPECT_EQ(shell.program.GetDisplay()->Width(), 240);
  EXPECT_EQ(shell.program.GetDisplay()->Height(), 320);
  EXPECT_EQ(shell.Display().PresentCount(), 1);
  // The last pixel of the last row, which shows that the clearing reached the end of the buffer.
  EXPECT_EQ(shell.Display().BackBuffer()->Row(319)[239], 0);

  EXPECT_EQ(shell.program.CreateDisplay(3, 0, 0), 1);  // a quarter turn exchanges width and height
  EXPECT_EQ(shell.program.GetDisplay()->Width(), 320);
  EXPECT_EQ(shell.program.GetDisplay()->Height(), 240);
}

TEST(ProgramShell, TicksEveryPeriodUntilTickSaysStop) {
  Shell shell;
  shell.program.ticksToRun = 4;
  EXPECT_EQ(shell.program.Run(), 42);  // shutdown's result
  EXPECT_EQ(shell.program.shutdowns, 1);
  // The first tick comes at once, at the clock's start of 1000, and the others follow 50 ms apart.
  EXPECT_EQ(shell.program.tickTimes, (std::vector<uint32_t>{1000, 1050, 1100, 1150}));
}

TEST(ProgramShell, AnIdleLoopSleepsUntilTheNextTick) {
  CountingTime time;
  HeadlessWindowSystem system(time);
  Window window(system, time);
  RecordingProgram program(time);
  ASSERT_TRUE(program.Create(window));
  // Twenty-one ticks have twenty gaps of 50 ms between them, which makes 1000 ms. One sleep per
  // gap gives about 20, so the limit of 25 leaves a little room for extra ones.
  program.ticksToRun = 21;  // one second
  program.Run();
  EXPECT_EQ(program.tickTimes.back() - program.tickTimes.front(), 1000u);
  // One sleep between two ticks, not one per millisecond.
  EXPECT_LE(time.sleeps, 25);
}

TEST(ProgramShell, TicksKeepTheirPaceWhileInputArrives) {
  Shell shell;
  shell.program.ticksToRun = 5;
  // Posts a pen move whenever the clock reaches a multiple of 7. Four gaps of at least 50 ms span
  // 200 ms, which gives about 28 moves, hence the check for more than 25 events.
  shell.time.onSleep = [&shell](uint32_t now) {
    if (now % 7 == 0) shell.window.Post(kMsgPenMove, 1, PackWords(int32_t(now % 240), 5));
  };
  shell.program.Run();
  // A message pending at a tick's time delays the tick to the next empty moment, one step later.
  const auto& ticks = shell.program.tickTimes;
  ASSERT_EQ(ticks.size(), 5u);
  for (size_t i = 1; i < ticks.size(); ++i) {
    EXPECT_GE(ticks[i] - ticks[i - 1], 50u);
    EXPECT_LE(ticks[i] - ticks[i - 1], 51u);
  }
  EXPECT_GT(shell.program.events.size(), 25u);
  EXPECT_EQ(TProgram::LastPointerPosition(), shell.program.events.back().lparam);
}

TEST(ProgramShell, NoTicksWhileInactive) {
  Shell shell;
  shell.program.ticksToRun = 3;
  // A value the hook cannot produce here: finding 0 later proves both that the key arrived and
  // that no tick came before it.
  size_t ticksWhenKeyArrived = 99;
  shell.program.onEvent = [&](uint32_t message) {
    if (message != kMsgKeyDown) return;
    ticksWhenKeyArrived = shell.program.tickTimes.size();
    shell.time.Advance(5000);  // a long time in the background
    // Activation has to come from the hook. Without it the program would stay inactive, never tick
    // and so never reach its limit.
    shell.window.Post(kMsgActivate, 1);
  };
  shell.window.Post(kMsgActivate, 0);
  shell.window.Post(kMsgKeyDown, 'A');
  shell.program.Run();
  EXPECT_EQ(ticksWhenKeyArrived, 0u);
  EXPECT_EQ(shell.program.deactivations, 1);
  EXPECT_EQ(shell.program.activations, 1);
  ASSERT_EQ(shell.program.tickTimes.size(), 3u);
  // The clock starts at 1000 and the hook adds 5000, so the first tick cannot come before 6000.
  EXPECT_GE(shell.program.tickTimes[0], 6000u);
}

TEST(ProgramShell, RoutesMessagesByKind) {
  Shell shell;
  struct Case {
    uint32_t message;
    bool toHandler;
  } cases[] = {
      {kMsgUser, true},
      {kMsgUserLast, true},
      {kMsgUserLast + 1, false},
      {kMsgHibernate, true},
      {kMsgSize, true},
      {kMsgKeyDown, true},
      {kMsgKeyUp, true},
      {kMsgChar, true},
      {kMsgCommand, true},
      {kMsgTimer, true},
      {kMsgPenDown, true},
      {kMsgRightUp, true},
      {kMsgEraseBackground, false},
      {kMsgRaiseWindow, false},
  };
  // WindowProcedure is called directly, without Run, so each message is judged alone. The entry
  // just past kMsgUserLast checks the upper end of the user range.
  for (const Case& c : cases) {
    shell.program.events.clear();
    const intptr_t result = shell.program.WindowProcedure({c.message, 1, PackWords(3, 4)});
    EXPECT_EQ(shell.program.events.size(), c.toHandler ? 1u : 0u) << c.message;
    if (c.toHandler) {
      EXPECT_EQ(result, 7);
    }
  }
  EXPECT_EQ(shell.program.WindowProcedure({kMsgEraseBackground, 0, 0}), 1);
  // The one raise comes from the kMsgRaiseWindow entry in the table, which the shell handles
  // without the event handler.
  EXPECT_EQ(shell.system.Raises(), 1);
  // The erase message just sent carried 0, yet the position from the pen messages stands: not
  // every message's lparam is taken for a pointer position.
  EXPECT_EQ(TProgram::LastPointerPosition(), PackWords(3, 4));

  const int presents = shell.Display().PresentCount();
  shell.program.WindowProcedure({kMsgPaint, 0, 0});
  EXPECT_EQ(shell.Display().PresentCount(), presents);  // not active before Run
}

TEST(ProgramShell, CloseAsksOnceAndCanBeRefused) {
  Shell shell;
  shell.program.allowClose = 0;
  shell.program.RequestExit();
  shell.program.ticksToRun = 3;
  shell.program.Run();  // refused: the program goes on until its ticks end it
  EXPECT_EQ(shell.program.closeRequests, 1);
  EXPECT_EQ(shell.program.tickTimes.size(), 3u);

  Shell accepting;
  accepting.program.RequestExit();
  EXPECT_EQ(accepting.program.Run(), 42);
  EXPECT_EQ(accepting.program.closeRequests, 1);
  // The close is handled before the first tick is due, so an accepted one ends the program without
  // any tick, but still through Shutdown.
  EXPECT_EQ(accepting.program.tickTimes.size(), 0u);

  Shell signalled;
  // This close skips CloseRequest altogether, but Shutdown must still run once.
  signalled.window.Post(kMsgClose, kCloseWithoutAsking);
  signalled.program.Run();
  EXPECT_EQ(signalled.program.closeRequests, 0);
  EXPECT_EQ(signalled.program.shutdowns, 1);
}

TEST(VantrelShell, ClosingAsksAndEndsOnlyOnYes) {
  TempFolder home;
  // Has to come before the application is made, so that PREFS.XML is written to the temporary
  // folder.
  SetProgramFolder(home.path());
  FakeTime time;
  HeadlessWindowSystem system(time);
  Window window(system, time);
  Vantrel app(BufferSettings{});
  ASSERT_TRUE(app.Create(window));
  // "No" (the second choice), then a second close answered "Yes" (the first choice, selected at start).
  window.Post(kMsgClose);
  // The selection moves on the release of the arrow key, so no press is posted for it. All answers
  // are queued before Run, and each dialog takes its own from the same queue in order.
  window.Post(kMsgKeyUp, kKeyDown);
  window.Post(kMsgKeyDown, kKeyReturn);
  window.Post(kMsgKeyUp, kKeyReturn);
  window.Post(kMsgClose);
  window.Post(kMsgKeyDown, kKeyReturn);
  window.Post(kMsgKeyUp, kKeyReturn);
  EXPECT_EQ(app.Run(), kPreferencesDone);
  WindowMessage left;
  // Had the first close ended the program, the second close and its Return would still be waiting
  // here.
  EXPECT_FALSE(window.Queue().Peek(left));  // both closes were asked about
  EXPECT_TRUE(PathExists(home / "PREFS.XML"));
  app.Destroy();
}
