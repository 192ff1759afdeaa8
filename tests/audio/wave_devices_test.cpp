#include "audio/wave_devices.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>

#include "audio/latency.h"
#include "audio/lock_step.h"
#include "platform/loopback_wave_driver.h"
#include "tests/support/wait_until.h"

namespace {
// Real time: the ring of a few 1.5 ms blocks then covers the device threads' polling, as on a real device.
constexpr double kSpeed = 1.0;
constexpr uint32_t kBlockBytes = 256;  // 64 stereo frames

int Fill(uint8_t*, uint32_t) {
  return 1;
}

// Both devices on a fast loopback with the input coming back right away, and callbacks that count.
struct Devices {
  explicit Devices(uint32_t delayFrames = 0) : driver(delayFrames, kSpeed), out(driver), in(driver) {}
  bool Configure(WaveCallback render, WaveCallback capture, uint16_t count = 4,
                 uint32_t bytes = kBlockBytes) {
    return out.Configure(std::move(render), 1, count, bytes, 2, 44100, 16) &&
           in.Configure(std::move(capture), 1, count, bytes / 2, 1, 44100, 16);
  }
  LoopbackWaveDriver driver;
  WaveOutDevice out;
  WaveInDevice in;
};
}  // namespace

TEST(WaveDeviceConfigure, RefusesValuesOutsideTheirSetsAndChangesNothing) {
  struct Case {
    const char* what;
    int32_t priority;
    uint32_t size;
    int32_t channels, rate, bits;
  };
  const Case refused[] = {
      {"priority 8", 8, 2048, 2, 44100, 16}, {"79 bytes", 1, 79, 2, 44100, 16},
      {"3 channels", 1, 2048, 3, 44100, 16}, {"24 bits", 1, 2048, 2, 44100, 24},
      {"44000 Hz", 1, 2048, 2, 44000, 16},
  };
  NullWaveDriver driver;
  for (const Case& c : refused) {
    WaveOutDevice out(driver);
    EXPECT_FALSE(out.Configure(Fill, c.priority, 8, c.size, c.channels, c.rate, c.bits)) << c.what;
    EXPECT_FALSE(out.Configured()) << c.what;
    EXPECT_EQ(out.Priority(), 3) << c.what;
    EXPECT_FALSE(out.Open()) << c.what;
  }
  WaveInDevice in(driver);
  ASSERT_TRUE(in.Configure(Fill, 7, 8, 80, 1, 96000, 8));
  EXPECT_EQ(in.RingBytes(), 640u);
  EXPECT_EQ(in.Format().blockAlign, 1);
  EXPECT_EQ(in.Format().averageBytesPerSecond, 96000u);
}

TEST(StartAudioDevices, UsesTheBufferGeometryForBothRings) {
  NullWaveDriver driver(kSpeed);
  WaveOutDevice out(driver);
  WaveInDevice in(driver);
  ASSERT_TRUE(StartAudioDevices(out, in, BufferSettings{4096, 8}, Fill, Fill));
  EXPECT_TRUE(out.HasDevice() && in.HasDevice());
  EXPECT_EQ(out.BufferSize(), 4096u);
  EXPECT_EQ(in.BufferSize(), 2048u);
  EXPECT_EQ(out.BufferCount(), 8);
  EXPECT_EQ(out.Format().channels, 2);
  EXPECT_EQ(in.Format().channels, 1);
  EXPECT_EQ(out.Priority(), 1);

  // A second start while running keeps the same threads and devices.
  const std::thread::id outThread = out.ThreadId();
  const std::thread::id inThread = in.ThreadId();
  ASSERT_TRUE(WaitUntil([&] { return out.PlayedSamples() > 0; }));
  EXPECT_TRUE(StartAudioDevices(out, in, BufferSettings{4096, 8}, Fill, Fill));
  EXPECT_EQ(out.ThreadId(), outThread);
  EXPECT_EQ(in.ThreadId(), inThread);
  EXPECT_GT(out.PlayedSamples(), 0u);

  StopAudioDevices(out, in);
  EXPECT_FALSE(out.HasThread() || in.HasThread() || out.HasDevice() || in.HasDevice());
  EXPECT_EQ(out.PlayedSamples(), 0u);
}

TEST(StartAudioDevices, RefusedGeometryOpensNothing) {
  NullWaveDriver driver;
  WaveOutDevice out(driver);
  WaveInDevice in(driver);
  EXPECT_FALSE(StartAudioDevices(out, in, BufferSettings{79, 8}, Fill, Fill));
  EXPECT_FALSE(out.HasThread() || in.HasThread() || out.Configured());
  // The input half is refused on its own (its buffers are half the size).
  EXPECT_FALSE(StartAudioDevices(out, in, BufferSettings{120, 8}, Fill, Fill));
  EXPECT_TRUE(out.Configured());
  EXPECT_FALSE(out.HasThread() || in.HasThread());
}

TEST(WaveDevice, OpenAndStopRefuseTheWrongState) {
  Devices devices;
  EXPECT_FALSE(devices.out.Stop()) << "never opened";
  EXPECT_FALSE(devices.out.Open()) << "not configured";
  ASSERT_TRUE(devices.Configure(Fill, Fill));
  ASSERT_TRUE(devices.out.Open());
  EXPECT_FALSE(devices.out.Open()) << "already running";
  EXPECT_TRUE(devices.out.Stop());
  EXPECT_FALSE(devices.out.Stop());
  EXPECT_TRUE(devices.out.Open()) << "stopped devices open again";
}

TEST(WaveDevice, NoDeviceForTheFormatLeavesNoThread) {
  LoopbackWaveDriver driver(0);  // takes 16-bit only
  WaveInDevice in(driver);
  ASSERT_TRUE(in.Configure(Fill, 1, 4, 128, 1, 44100, 8));
  EXPECT_FALSE(in.Open());
  EXPECT_FALSE(in.HasThread());
  EXPECT_FALSE(in.HasDevice());
}

// The render callback writes 1000 everywhere; the loopback returns it to the capture callback unless the
// render callback reports the buffer unfilled, which must then play as silence, never stale audio.
TEST(WaveDevice, RingCirculatesAndUnfilledBuffersPlaySilence) {
  for (int filled : {1, 0}) {
    Devices devices;
    std::atomic<int> rendered{0}, captured{0}, loud{0};
    ASSERT_TRUE(devices.Configure(
        [&](uint8_t* samples, uint32_t bytes) {
          const int16_t value = 1000;
          for (uint32_t i = 0; i < bytes; i += 2) std::memcpy(samples + i, &value, 2);
          ++rendered;
          return filled;
        },
        [&](uint8_t* samples, uint32_t bytes) {
          EXPECT_EQ(bytes, kBlockBytes / 2);
          int16_t first;
          std::memcpy(&first, samples, 2);
          if (first != 0) ++loud;
          ++captured;
          return 0;
        }));
    ASSERT_TRUE(devices.in.Open());
    ASSERT_TRUE(devices.out.Open());
    devices.in.StartDevice();
    devices.out.StartDevice();
    // Three times round a ring of four: every buffer went back to the driver each time.
    ASSERT_TRUE(WaitUntil([&] { return rendered >= 12 && captured >= 12; }));
    EXPECT_NE(devices.out.CurrentBuffer(), nullptr);
    devices.out.Stop();
    devices.in.Stop();
    EXPECT_EQ(devices.out.PlayedSamples(), 0u);
    if (filled) {
      EXPECT_GT(loud, 0);
    } else {
      EXPECT_EQ(loud, 0);
    }
  }
}

TEST(WaveOutDevice, PlayedSamplesCountWholeBlocks) {
  Devices devices;
  ASSERT_TRUE(devices.Configure(Fill, Fill));
  EXPECT_EQ(devices.out.PlayedSamples(), 0u);
  ASSERT_TRUE(devices.out.Open());
  devices.out.StartDevice();
  ASSERT_TRUE(WaitUntil([&] { return devices.out.PlayedSamples() >= 640; }));
  EXPECT_EQ(devices.out.PlayedSamples() % 64, 0u);
}

TEST(Latency, ConvertsBetweenFramesMillisecondsAndBuffers) {
  EXPECT_EQ(LatencyFrames(), 16384);
  EXPECT_EQ(LatencyMilliseconds(), 371);
  SetLatencyMilliseconds(100);
  EXPECT_EQ(LatencyFrames(), 4410);
  SetLatencyFrames(441);
  EXPECT_EQ(LatencyMilliseconds(), 10);
  SetLatencyFrames(kDefaultLatencyFrames);
  EXPECT_EQ(BuffersForMilliseconds(100, 2048), 8);
  EXPECT_EQ(BuffersForMilliseconds(11, 2048), 0);
  EXPECT_EQ(BuffersForMilliseconds(100, 0), 0);
}

// The two threads complete their blocks alternately: neither gets more than one block ahead. The blocks
// are long enough (11.6 ms) that the bounded wait never runs out while the partner is on its way.
TEST(AudioLockStep, KeepsTheThreadsOneBlockApart) {
  Devices devices;
  AudioLockStep lockStep(devices.out, devices.in);
  lockStep.SetEnabled(true);
  std::atomic<int> widest{0};
  auto note = [&] {
    const int gap = std::abs(lockStep.PlayCount() - lockStep.RecordCount());
    if (gap > widest) widest = gap;
  };
  ASSERT_TRUE(devices.Configure(
      [&](uint8_t*, uint32_t) {
        note();
        lockStep.RenderBlockDone();
        return 1;
      },
      [&](uint8_t*, uint32_t) {
        note();
        lockStep.CaptureBlockDone();
        return 0;
      },
      8, 2048));
  ASSERT_TRUE(devices.in.Open());
  ASSERT_TRUE(devices.out.Open());
  devices.in.StartDevice();
  devices.out.StartDevice();
  ASSERT_TRUE(WaitUntil([&] { return lockStep.RecordCount() >= 20; }));
  StopAudioDevices(devices.out, devices.in);
  EXPECT_LE(widest, 1);
}

// With the input open but never started, the render thread must not wait for it forever, and the
// devices must stop.
TEST(AudioLockStep, SilentInputNeverHangsTheRenderThread) {
  Devices devices;
  AudioLockStep lockStep(devices.out, devices.in);
  lockStep.SetEnabled(true);
  ASSERT_TRUE(devices.Configure(
      [&](uint8_t*, uint32_t) {
        lockStep.RenderBlockDone();
        return 1;
      },
      Fill));
  ASSERT_TRUE(devices.in.Open());
  ASSERT_TRUE(devices.out.Open());
  devices.out.StartDevice();
  ASSERT_TRUE(WaitUntil([&] { return lockStep.PlayCount() >= 10; }));
  EXPECT_EQ(lockStep.RecordCount(), 0);
  StopAudioDevices(devices.out, devices.in);
  EXPECT_FALSE(devices.out.HasThread() || devices.in.HasThread());

  // Without a running partner there is nothing to wait for at all.
  lockStep.RenderBlockDone();
  lockStep.CaptureBlockDone();
}
