/*
 * Fills the queue through posts, timers, a quit request and the audio event, then takes messages
 * out by Peek, Get or Wait and checks which comes first. Most cases run on a FakeTime that moves
 * only when told to, so due times and wait limits can be checked to the millisecond. The test that
 * blocks in Get uses system time, since a second thread has to post meanwhile. The last test
 * covers packing two signed words into one value.
 */
#include "platform/message_queue.h"

#include <gtest/gtest.h>

#include <thread>

#include "tests/support/fake_time.h"

TEST(MessageQueue, PostsComeInOrderThenQuitThenTimers) {
  FakeTime time;
  MessageQueue queue(time);
  // The timer is already due before anything is posted, so its coming last shows that the order
  // goes by kind of message and not by age.
  queue.SetTimer(10, 30);
  time.Advance(30);
  queue.PostQuit(3);
  queue.Post(kMsgKeyDown, 'A');
  queue.Post(kMsgChar, 'a');
  WindowMessage m;
  ASSERT_TRUE(queue.Peek(m));
  EXPECT_EQ(m.message, kMsgKeyDown);
  ASSERT_TRUE(queue.Peek(m));
  EXPECT_EQ(m.wparam, 'a');
  // Get returns 0 for the quit message but still fills in m. Taking it doesn't close the queue:
  // the next Get delivers the timer and returns 1.
  EXPECT_EQ(queue.Get(m), 0);
  EXPECT_EQ(m.message, kMsgQuit);
  EXPECT_EQ(m.wparam, 3u);
  ASSERT_EQ(queue.Get(m), 1);
  EXPECT_EQ(m.message, kMsgTimer);
  EXPECT_EQ(m.wparam, 10u);
  EXPECT_FALSE(queue.Peek(m));
}

TEST(MessageQueue, TimersFireByPeriodWithoutPilingUp) {
  FakeTime time;
  MessageQueue queue(time);
  queue.SetTimer(1000, 50);
  queue.SetTimer(10, 30);
  WindowMessage m;
  time.Advance(29);
  EXPECT_FALSE(queue.Peek(m));
  time.Advance(1);
  ASSERT_TRUE(queue.Peek(m));
  EXPECT_EQ(m.wparam, 10u);
  // At 530 ms, timer 1000 has been due since 50 and timer 10, which fired at 30, since 60, so 1000
  // is 480 ms late and goes before the one that is 470 ms late.
  time.Advance(500);  // both long overdue: the most overdue first, then each once
  ASSERT_TRUE(queue.Peek(m));
  EXPECT_EQ(m.wparam, 1000u);
  ASSERT_TRUE(queue.Peek(m));
  EXPECT_EQ(m.wparam, 10u);
  EXPECT_FALSE(queue.Peek(m));
  queue.KillTimer(10);
  EXPECT_FALSE(queue.HasTimer(10));
  // The killed timer's period of 30 would have passed as well, so the final empty Peek also proves
  // that it is gone.
  time.Advance(50);
  ASSERT_TRUE(queue.Peek(m));
  EXPECT_EQ(m.wparam, 1000u);
  EXPECT_FALSE(queue.Peek(m));
}

TEST(MessageQueue, GetWaitsForAPostFromAnotherThread) {
  MessageQueue queue(SystemTime());
  std::thread poster([&queue] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    queue.Post(kMsgUser + 1, 7, -1);
  });
  WindowMessage m;
  EXPECT_EQ(queue.Get(m), 1);
  poster.join();
  EXPECT_EQ(m.message, kMsgUser + 1);
  EXPECT_EQ(m.wparam, 7u);
  EXPECT_EQ(m.lparam, -1);
}

TEST(MessageQueue, TheAudioEventIsOneMessageHoweverOftenRaised) {
  FakeTime time;
  MessageQueue queue(time);
  queue.Post(kMsgKeyDown, 'A');
  std::thread audio([&queue] {
    for (int i = 0; i < 1000; ++i) queue.RaiseAudioEvent();
  });
  // Joining first puts all 1000 raises before the first Peek. A raise after that Peek would
  // rightly make a second message.
  audio.join();
  WindowMessage m;
  ASSERT_TRUE(queue.Peek(m));
  EXPECT_EQ(m.message, kMsgAudioEvent);  // ahead of what was posted
  ASSERT_TRUE(queue.Peek(m));
  EXPECT_EQ(m.message, kMsgKeyDown);
  EXPECT_FALSE(queue.Peek(m));
  queue.RaiseAudioEvent();  // raised again once taken: one more
  ASSERT_EQ(queue.Get(m), 1);
  EXPECT_EQ(m.message, kMsgAudioEvent);
  EXPECT_FALSE(queue.Peek(m));
}

TEST(MessageQueue, AFullQueueDropsPostsInsteadOfGrowing) {
  FakeTime time;
  MessageQueue queue(time);
  for (size_t i = 0; i < MessageQueue::kCapacity; ++i) EXPECT_TRUE(queue.Post(kMsgUser, i));
  // The refused 999 must not turn up below, where the values come back as 0, 1, 2 and so on.
  EXPECT_FALSE(queue.Post(kMsgUser, 999));
  WindowMessage m;
  for (size_t i = 0; i < MessageQueue::kCapacity; ++i) {
    ASSERT_TRUE(queue.Peek(m));
    EXPECT_EQ(m.wparam, i);
  }
  EXPECT_FALSE(queue.Peek(m));
  EXPECT_TRUE(queue.Post(kMsgUser, 1000));  // room again
}

TEST(MessageQueue, WaitEndsWithAPostOrAtItsLimit) {
  FakeTime time;
  MessageQueue queue(time);
  WindowMessage m;
  // The fake clock starts at 1000, so a limit of 40 with nothing to deliver ends at 1040.
  EXPECT_FALSE(queue.Wait(m, 40));
  EXPECT_EQ(time.Milliseconds(), 1040u);
  // The hook runs inside the wait and posts when the clock reads exactly 1050, 10 ms into a wait
  // that could last until 1080.
  time.onSleep = [&queue](uint32_t now) {
    if (now == 1050) queue.Post(kMsgUser + 2);
  };
  ASSERT_TRUE(queue.Wait(m, 40));
  EXPECT_EQ(m.message, kMsgUser + 2);
  EXPECT_EQ(time.Milliseconds(), 1050u);
  // Set at 1050 with a period of 15, the timer is due at 1065, well before the limit of 1090.
  queue.SetTimer(7, 15);  // a timer due within the limit ends the wait too
  ASSERT_TRUE(queue.Wait(m, 40));
  EXPECT_EQ(m.wparam, 7u);
  EXPECT_EQ(time.Milliseconds(), 1065u);
}

TEST(WindowMessages, PointsPackIntoSignedHalves) {
  EXPECT_EQ(PackWords(10, 20), 10 | (20 << 16));
  // The low half must come back sign-extended, and its sign bits must not spill into the high
  // half, which still reads 7.
  EXPECT_EQ(LowWord(PackWords(-3, 7)), -3);
  EXPECT_EQ(HighWord(PackWords(-3, 7)), 7);
  EXPECT_EQ(HighWord(PackWords(5, -300)), -300);
}
