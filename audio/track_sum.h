#pragma once
// The mixer's per-sample arithmetic: the tracks' channel buffers scaled by volume, panned and summed into
// left, right and the aux buses, and the master applied to the sums. Pure integer functions over plain
// buffers, built twice: for the baseline instruction set and for AVX2, chosen once at run time on the
// processor. Both give the same numbers; only their speed differs.
#include <array>
#include <cstdint>

namespace track_sum {

constexpr int32_t kBuses = 3;

struct Source {
  const int16_t* samples;
  int16_t volume;                    // 0..64
  int16_t pan;                       // 0..64
  std::array<int32_t, kBuses> send;  // 0 when the send is off
};

// Where a piece of sums goes; a bus whose pointer is null is not summed.
struct Sums {
  int32_t* left;
  int32_t* right;
  std::array<int32_t*, kBuses> aux;
};

enum class Path { kBaseline, kAvx2 };

// Whether this processor can run `path`, and the fastest one it can.
bool Available(Path path);
Path Fastest();

// Sums `frames` frames of `count` sources into `sums`, overwriting them.
void SumSources(Path path, const Source* sources, int32_t count, int32_t frames, const Sums& sums);
// The loudest (most positive) sample of `frames`, or 0.
int16_t Loudest(Path path, const int16_t* samples, int32_t frames);
// The stereo output: each sum scaled by `master` (64ths) and saturated to 16 bits, interleaved into `out`;
// the peaks grow to the loudest output sample of each side.
void MasterOut(Path path, const int32_t* left, const int32_t* right, int32_t master, int32_t frames,
               int16_t* out, int32_t& peakLeft, int32_t& peakRight);

}  // namespace track_sum
