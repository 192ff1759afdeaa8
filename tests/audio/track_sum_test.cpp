/*
 * Checks that the ways of summing tracks give the same integers, bit for bit, as plain loops
 * written here. Mix makes the input, Sum runs one path of track_sum on it, and Expected computes
 * the reference. The master stage and the peak search are compared in the same way on hand-picked
 * values that overflow 16 bits.
 */
#include "audio/track_sum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

using track_sum::Path;

// Channel buffers of random samples with the extremes mixed in, and levels across their whole range.
struct Mix {
  std::vector<std::vector<int16_t>> channels;
  // The sources point into the buffers of channels, so a copied Mix would still refer to the first
  // one's samples. Pass it by reference.
  std::vector<track_sum::Source> sources;

  Mix(int32_t tracks, int32_t frames, uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int32_t> sample(-32768, 32767);
    std::uniform_int_distribution<int32_t> level(0, 64);
    for (int32_t t = 0; t < tracks; ++t) {
      std::vector<int16_t> channel(static_cast<size_t>(frames));
      for (int16_t& s : channel) s = static_cast<int16_t>(sample(random));
      if (frames > 2) channel[0] = -32768, channel[1] = 32767;
      channels.push_back(std::move(channel));
    }
    for (int32_t t = 0; t < tracks; ++t) {
      const auto volume = static_cast<int16_t>(t == 0 ? 64 : level(random));
      // Fixed levels cover the edges: track 0 has full volume, track 1 has pan 0 and goes wholly
      // to the left, bus 1 is sent nothing, and track 2 sends 127 to bus 2. That last one nearly
      // doubles a sample, 32767 × 127 >> 6 = 65022, so a send does not fit in 16 bits.
      sources.push_back({channels[static_cast<size_t>(t)].data(),
                         volume,
                         static_cast<int16_t>(t == 1 ? 0 : level(random)),
                         {level(random), 0, t == 2 ? 127 : level(random)}});
    }
  }
};

struct Summed {
  std::vector<int32_t> left, right;
  std::vector<std::vector<int32_t>> aux;
  bool operator==(const Summed&) const = default;
};

Summed Sum(Path path, const Mix& mix, int32_t frames, std::array<bool, track_sum::kBuses> fed) {
  // The buffers start at -1, so a path that adds to old contents or leaves them alone when there
  // are no tracks is caught; the right answer there is 0. A bus that is not fed gets a null
  // pointer and keeps its -1.
  Summed out{std::vector<int32_t>(static_cast<size_t>(frames), -1),
             std::vector<int32_t>(static_cast<size_t>(frames), -1),
             std::vector<std::vector<int32_t>>(track_sum::kBuses, std::vector<int32_t>(frames, -1))};
  track_sum::Sums sums{out.left.data(), out.right.data(), {}};
  for (int32_t k = 0; k < track_sum::kBuses; ++k) sums.aux[k] = fed[k] ? out.aux[k].data() : nullptr;
  track_sum::SumSources(path, mix.sources.data(), static_cast<int32_t>(mix.sources.size()), frames, sums);
  return out;
}

// The mixer's arithmetic written out frame by frame, as the levels are documented.
Summed Expected(const Mix& mix, int32_t frames, std::array<bool, track_sum::kBuses> fed) {
  Summed out{std::vector<int32_t>(static_cast<size_t>(frames), 0),
             std::vector<int32_t>(static_cast<size_t>(frames), 0),
             std::vector<std::vector<int32_t>>(track_sum::kBuses, std::vector<int32_t>(frames, 0))};
  for (const track_sum::Source& source : mix.sources) {
    for (int32_t i = 0; i < frames; ++i) {
      const int32_t scaled = (source.samples[i] * source.volume) >> 6;
      const int32_t right = (source.pan * scaled) >> 6;
      // Left is what remains after right is taken, so the two always add up to scaled. The shift
      // rounds down: scaled -5 with pan 32 gives right -3 and left -2.
      out.left[i] += scaled - right;
      out.right[i] += right;
      for (int32_t k = 0; k < track_sum::kBuses; ++k) out.aux[k][i] += (source.send[k] * scaled) >> 6;
    }
  }
  for (int32_t k = 0; k < track_sum::kBuses; ++k)
    if (!fed[k]) out.aux[k].assign(static_cast<size_t>(frames), -1);
  return out;
}

std::vector<Path> Paths() {
  std::vector<Path> paths{Path::kBaseline};
  // AVX2 code would stop with an illegal instruction on a processor without it, so there only the
  // baseline is tested.
  if (track_sum::Available(Path::kAvx2)) paths.push_back(Path::kAvx2);
  return paths;
}

// Whole runs, a lone frame and the frames after the last whole run, with every bus, none and some fed.
TEST(TrackSum, EveryPathSumsAsTheLevelsSayFrameByFrame) {
  for (const int32_t frames : {1, 15, 16, 17, 256, 301}) {
    for (const int32_t tracks : {0, 1, 12}) {
      // The seed differs for each pair of sizes, because tracks stays below 31.
      const Mix mix(tracks, frames, static_cast<uint32_t>(frames * 31 + tracks));
      for (const std::array<bool, 3> fed :
           {std::array{true, true, true}, std::array{false, false, false}, std::array{false, true, false}}) {
        const Summed expected = Expected(mix, frames, fed);
        for (const Path path : Paths())
          EXPECT_TRUE(Sum(path, mix, frames, fed) == expected)
              << "path " << static_cast<int>(path) << ", " << frames << " frames, " << tracks << " tracks";
      }
    }
  }
}

TEST(TrackSum, MasterSaturatesAndPeaksAlikeOnEveryPath) {
  const std::vector<int32_t> left{0, 100000, -100000, 32767, -5, 640, 12, -32769, 7};
  const std::vector<int32_t> right{5, -100000, 100000, -32768, 40000, -640, 13, 0, 8};
  const auto frames = static_cast<int32_t>(left.size());
  for (const int32_t master : {0, 48, 64, 100}) {
    std::vector<int16_t> expected(2 * left.size());
    // The peaks passed in are raised, not reset. With master 0 the output is all zeros: the left
    // peak goes from -1 to 0 and the right one stays at 3.
    int32_t expectedLeft = -1, expectedRight = 3;
    for (size_t i = 0; i < left.size(); ++i) {
      const int32_t l = std::clamp((left[i] * master) >> 6, -32768, 32767);
      const int32_t r = std::clamp((right[i] * master) >> 6, -32768, 32767);
      expected[2 * i] = static_cast<int16_t>(l), expected[2 * i + 1] = static_cast<int16_t>(r);
      expectedLeft = std::max(expectedLeft, l), expectedRight = std::max(expectedRight, r);
    }
    for (const Path path : Paths()) {
      std::vector<int16_t> out(2 * left.size());
      int32_t peakLeft = -1, peakRight = 3;
      track_sum::MasterOut(path, left.data(), right.data(), master, frames, out.data(), peakLeft, peakRight);
      EXPECT_EQ(out, expected) << master;
      EXPECT_EQ(peakLeft, expectedLeft) << master;
      EXPECT_EQ(peakRight, expectedRight) << master;
    }
  }
  for (const Path path : Paths()) {
    const std::vector<int16_t> quiet{-32768, -1, -20000};
    // Loudest compares signed values and starts from 0, so -32768 does not count as loud.
    EXPECT_EQ(track_sum::Loudest(path, quiet.data(), 3), 0);
    const std::vector<int16_t> loud{-32768, 5, 32767, 12, -1, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 4};
    EXPECT_EQ(track_sum::Loudest(path, loud.data(), static_cast<int32_t>(loud.size())), 32767);
    // Starting three samples in skips 32767 and gives the path an odd offset and fewer than 16
    // samples.
    EXPECT_EQ(track_sum::Loudest(path, loud.data() + 3, 15), 12);
  }
}

}  // namespace
