/*
 * Runs the null and loopback wave drivers the way an audio engine would: open a stream, queue
 * headers, start it, and collect them again through TakeDone. Ring supplies the buffers and keeps
 * them alive while a stream holds pointers to their headers. The remaining tests cover format
 * arithmetic, the header queue, and how ChooseWaveDriver picks a driver or falls back to the
 * silent one with a single log line.
 */
#include "platform/wave_driver.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <vector>

#include "platform/loopback_wave_driver.h"
#include "platform/null_wave_driver.h"
#include "platform/wave_driver_choice.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wait_until.h"

namespace {
constexpr double kFast = 20.0;
// Frames in each buffer: times 4 bytes for 16-bit stereo, times 2 for 16-bit mono.
constexpr uint32_t kFrames = 64;

// A ring of headers over one block of memory, as a device would hold it.
struct Ring {
  // The headers point into memory, so neither vector may be resized once the ring is built and
  // queued. The products are widened to size_t before multiplying, so they can't wrap at 32 bits.
  Ring(uint32_t count, uint32_t bytes) : memory(size_t{count} * bytes), headers(count) {
    for (uint32_t i = 0; i < count; ++i) {
      headers[i].data = memory.data() + size_t{i} * bytes;
      headers[i].length = bytes;
      headers[i].user = i;
    }
  }
  void QueueAll(WaveStream& stream) {
    // The stream gets the header's address, and the same pointer comes back from TakeDone, which
    // is what the tests compare.
    for (WaveHeader& header : headers) stream.Queue(&header);
  }
  std::vector<uint8_t> memory;
  std::vector<WaveHeader> headers;
};

const WaveFormat kStereo = WaveFormat::Pcm(2, 44100, 16);
const WaveFormat kMono = WaveFormat::Pcm(1, 44100, 16);
}  // namespace

TEST(WaveFormat, DerivesBlockAlignAndByteRate) {
  // Two channels of 2 bytes make a block of 4, and 44100 blocks a second make 176400 bytes.
  EXPECT_EQ(kStereo.blockAlign, 4);
  EXPECT_EQ(kStereo.averageBytesPerSecond, 176400u);
  EXPECT_EQ(WaveFormat::Pcm(1, 8000, 8).averageBytesPerSecond, 8000u);
}

TEST(WaveHeaderQueue, KeepsOrderAndRefusesBeyondCapacity) {
  WaveHeader a, b, c;
  WaveHeaderQueue queue(2);
  EXPECT_TRUE(queue.Push(&a));
  EXPECT_TRUE(queue.Push(&b));
  EXPECT_FALSE(queue.Push(&c));
  EXPECT_EQ(queue.Pop(), &a);
  // The header refused above fits once one has been popped, and it comes out last.
  EXPECT_TRUE(queue.Push(&c));
  EXPECT_EQ(queue.Pop(), &b);
  EXPECT_EQ(queue.Pop(), &c);
  EXPECT_EQ(queue.Pop(), nullptr);
}

TEST(NullWaveDriver, ReturnsOutputInOrderOnlyWhileRunning) {
  NullWaveDriver driver(kFast);
  auto out = driver.OpenOutput(0, kStereo, kFrames * 4, 4);
  ASSERT_TRUE(out);
  EXPECT_FALSE(driver.OpenOutput(0, kStereo, kFrames * 4, 4)) << "one output device";
  EXPECT_FALSE(driver.OpenOutput(1, kStereo, kFrames * 4, 4)) << "no second id";
  Ring ring(4, kFrames * 4);
  ring.QueueAll(*out);
  // The four buffers hold 256 frames, under 6 ms of sound at 44100 Hz, so a device that was
  // running would have returned some by now.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(out->TakeDone(), nullptr) << "a stopped device holds its buffers";
  EXPECT_EQ(out->PositionSamples(), 0u);

  out->Start();
  std::vector<WaveHeader*> done;
  // TakeDone hands out one header a call and null when none is ready, so each poll drains what has
  // finished and adds it to the list.
  ASSERT_TRUE(WaitUntil([&] {
    while (WaveHeader* header = out->TakeDone()) done.push_back(header);
    return done.size() == 4;
  }));
  for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(done[i], &ring.headers[i]);
  EXPECT_EQ(out->PositionSamples(), 4 * kFrames) << "an empty queue does not advance the position";

  out->Reset();
  EXPECT_EQ(out->PositionSamples(), 0u);
}

TEST(NullWaveDriver, FillsInputWithSilence) {
  NullWaveDriver driver(kFast);
  auto in = driver.OpenInput(0, kMono, kFrames * 2, 2);
  ASSERT_TRUE(in);
  Ring ring(2, kFrames * 2);
  // Filled with a non-zero pattern, so the zeros found later must have been written by the driver.
  std::memset(ring.memory.data(), 0x55, ring.memory.size());
  ring.QueueAll(*in);
  in->Start();
  WaveHeader* header = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (header = in->TakeDone()) != nullptr; }));
  EXPECT_EQ(header, &ring.headers[0]);
  EXPECT_EQ(header->bytesRecorded, kFrames * 2);
  EXPECT_EQ(std::vector<uint8_t>(header->data, header->data + kFrames * 2),
            std::vector<uint8_t>(kFrames * 2, 0));
  // The second buffer may still be queued, and the ring, declared after the stream, is destroyed
  // before it. The reset therefore comes while the buffers still exist.
  in->Reset();
}

TEST(LoopbackWaveDriver, InputIsTheMixedDownOutputDelayed) {
  // Not a multiple of the 64-frame block, so a delay rounded to whole blocks would fail the check
  // below.
  constexpr uint32_t kDelay = 100;
  constexpr uint32_t kBlocks = 8;
  LoopbackWaveDriver driver(kDelay, kFast);
  EXPECT_FALSE(driver.OpenOutput(0, WaveFormat::Pcm(2, 44100, 8), kFrames * 2, 2)) << "16-bit only";
  auto out = driver.OpenOutput(0, kStereo, kFrames * 4, kBlocks);
  auto in = driver.OpenInput(0, kMono, kFrames * 2, kBlocks);
  ASSERT_TRUE(out && in);

  // Left n, right n + 2 for output frame n: the mono input of frame n + delay is n + 1.
  Ring played(kBlocks, kFrames * 4);
  for (uint32_t n = 0; n < kBlocks * kFrames; ++n) {
    const int16_t pair[2] = {static_cast<int16_t>(n), static_cast<int16_t>(n + 2)};
    std::memcpy(played.memory.data() + n * 4, pair, 4);
  }
  Ring recorded(kBlocks, kFrames * 2);
  played.QueueAll(*out);
  recorded.QueueAll(*in);
  // The input starts first, so that it is already recording when the first output frame plays.
  in->Start();
  out->Start();
  int returned = 0;
  ASSERT_TRUE(WaitUntil([&] {
    while (in->TakeDone()) ++returned;
    return returned == static_cast<int>(kBlocks);
  }));
  // The clock may tick between the two starts, which shifts the signal by whole blocks; within the
  // signal the delay is exact.
  std::vector<int16_t> samples(kBlocks * kFrames);
  std::memcpy(samples.data(), recorded.memory.data(), recorded.memory.size());
  // The buffer's first frame averages 0 and 2 to 1, so the signal begins with a non-zero sample
  // and can be told from the silence before it.
  const auto first = std::find_if(samples.begin(), samples.end(), [](int16_t s) { return s != 0; });
  ASSERT_NE(first, samples.end());
  const uint32_t start = static_cast<uint32_t>(first - samples.begin());
  EXPECT_GE(start, kDelay);
  // Starts of 100 or 164 pass, for instance; 128 would not.
  EXPECT_EQ((start - kDelay) % kFrames, 0u);
  // The signal counts up from 1, so a lost or repeated frame shows at once.
  for (uint32_t n = start; n < samples.size(); ++n) ASSERT_EQ(samples[n], n - start + 1) << "frame " << n;
  out->Reset();
  in->Reset();
}

namespace {
std::unique_ptr<WaveDriver> FailingDesktop(std::string& error) {
  error = "no audio device";
  return nullptr;
}
// Returns a loopback driver so that the test can tell by its type that the desktop factory was
// used.
std::unique_ptr<WaveDriver> WorkingDesktop(std::string&) {
  return std::make_unique<LoopbackWaveDriver>(7);
}
// A sound library that reports each device it cannot open on stderr, through stdio and straight to the
// descriptor, as libraries do.
std::unique_ptr<WaveDriver> ChattyFailingDesktop(std::string& error) {
  fprintf(stderr, "lib: cannot find card '0'\n");
  const char line[] = "lib: unknown PCM default\n";
  // Leaves out the literal's terminating zero, which would otherwise land in the captured output.
  EXPECT_EQ(write(STDERR_FILENO, line, sizeof line - 1), static_cast<ssize_t>(sizeof line - 1));
  return FailingDesktop(error);
}
}  // namespace

TEST(ChooseWaveDriver, NamesTheDriverAndFallsBackToNullWithOneLine) {
  struct Case {
    const char* choice;
    WaveDriverFactory desktop;
    bool loopback;
    bool logs;
  };
  // An unset choice and "sdl" both go to the desktop factory. An unknown name or a bad loopback
  // delay ends at the null driver even when the desktop works, and a null factory counts as a
  // desktop that fails.
  const Case cases[] = {
      {"null", WorkingDesktop, false, false},      {"loopback", nullptr, true, false},
      {"loopback:300", nullptr, true, false},      {nullptr, WorkingDesktop, true, false},
      {"sdl", FailingDesktop, false, true},        {"", nullptr, false, true},
      {"loopback:x", WorkingDesktop, false, true}, {"loopback:4000000000", nullptr, false, true},
      {"speakers", WorkingDesktop, false, true},
  };
  for (const Case& c : cases) {
    std::ostringstream log;
    auto driver = ChooseWaveDriver(c.choice, c.desktop, log);
    const char* name = c.choice ? c.choice : "(unset)";
    // This holds for the loopback driver too, which derives from the null driver; the next check
    // tells the two apart.
    ASSERT_NE(dynamic_cast<NullWaveDriver*>(driver.get()), nullptr) << name;
    EXPECT_EQ(dynamic_cast<LoopbackWaveDriver*>(driver.get()) != nullptr, c.loopback) << name;
    const std::string text = log.str();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), c.logs ? 1 : 0) << name << ": " << text;
  }
}

TEST(ChooseWaveDriver, TheLibrarysOwnLinesGiveWayToOurOne) {
  TempFolder dir;
  // Text buffered earlier has to reach the real stderr before the descriptor is switched.
  fflush(stderr);
  const int saved = dup(STDERR_FILENO);
  const int captured = open((dir / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(captured, 0);
  // Replaces descriptor 2 itself, so that direct writes are captured as well as stdio output.
  dup2(captured, STDERR_FILENO);
  close(captured);
  fprintf(stderr, "before\n");
  const auto driver = ChooseWaveDriver("sdl", ChattyFailingDesktop, std::cerr);
  // Shows that stderr works again after the choice, so only the library's own lines are held back.
  fprintf(stderr, "after\n");
  fflush(stderr);
  // Restored before the checks, so that their failure messages go to the real stderr.
  dup2(saved, STDERR_FILENO);
  close(saved);

  EXPECT_NE(dynamic_cast<NullWaveDriver*>(driver.get()), nullptr);
  EXPECT_EQ(ReadBytes(dir / "stderr"),
            "before\nNo sound device opens (no audio device); playing silently through the null driver\n"
            "after\n");
}
