/*
 * Scales, pans and sums 16-bit mono buffers into 32-bit buses, finds a buffer's highest sample,
 * and writes the saturated stereo output. Each of these three operations has one body, wrapped
 * once per instruction set, and the public functions pick the wrapper by the Path they are given.
 * They do not ask the processor themselves, so the Path must come from Fastest or have passed
 * Available. Levels are in 64ths: a multiply followed by a shift of 6 makes 64 unity. Nothing is
 * kept between calls; the left and right sums from SumSources are the form of input MasterOut
 * takes.
 */
#include "audio/track_sum.h"

#include <algorithm>
#include <cstring>

namespace track_sum {
namespace {

#if defined(__x86_64__) || defined(__i386__)
#define VANTREL_HAVE_AVX2_PATH 1
// Lets single functions use AVX2 while the rest of the file keeps the build's own instruction set.
#define VANTREL_AVX2 __attribute__((target("avx2")))
#else
#define VANTREL_HAVE_AVX2_PATH 0
#endif
// The bodies are inlined into one function per instruction set, so each is compiled for it.
#define VANTREL_INLINE inline __attribute__((always_inline))

// Eight 32-bit lanes: one AVX2 register, two SSE2 registers in the baseline build.
using Lanes = int32_t __attribute__((vector_size(32)));
using Samples = int16_t __attribute__((vector_size(16)));
constexpr int32_t kWidth = 8;
// Frames summed together with every track: their sums stay in registers while the tracks go by.
constexpr int32_t kRun = 2 * kWidth;

// Vectors go by reference: these are inlined, and a vector passed by value would change the calling
// convention between the two builds.
VANTREL_INLINE void LoadSamples(Lanes& lanes, const int16_t* from) {
  Samples samples;
  // The copy makes no demand on alignment, so `from` may be any sample position; a cast to a
  // vector pointer would require an aligned address.
  std::memcpy(&samples, from, sizeof samples);
  lanes = __builtin_convertvector(samples, Lanes);
}

VANTREL_INLINE void Store(int32_t* to, const Lanes& lanes) {
  std::memcpy(to, &lanes, sizeof lanes);
}

// Sums kRun frames from `from` of every source. (With a volume of at most 64 a scaled sample still fits 16
// bits, so it needs no narrowing.)
VANTREL_INLINE void SumRun(const Source* sources, int32_t count, int32_t from, const Sums& sums) {
  Lanes left[2] = {};
  Lanes right[2] = {};
  Lanes aux[kBuses][2] = {};
  for (int32_t n = 0; n < count; ++n) {
    const Source& source = sources[n];
    for (int32_t half = 0; half < 2; ++half) {
      Lanes s;
      LoadSamples(s, source.samples + from + half * kWidth);
      // A sample of 1000 at volume 32 becomes 32000 >> 6 = 500; with pan 16, right gets 8000 >> 6
      // = 125 and left 375. The shift rounds down, so -1 at volume 32 stays -1.
      s = (s * source.volume) >> 6;
      const Lanes r = (source.pan * s) >> 6;
      // Left takes what right leaves instead of a multiply of its own, so the two always add up to
      // s whatever the rounding.
      left[half] += s - r;
      right[half] += r;
      // Sends are taken after the volume but before the pan.
      for (int32_t k = 0; k < kBuses; ++k)
        if (sums.aux[k]) aux[k][half] += (source.send[k] * s) >> 6;
    }
  }
  for (int32_t half = 0; half < 2; ++half) {
    const int32_t at = from + half * kWidth;
    // The totals are stored, not added to the buffer, so whatever it held before is replaced.
    Store(sums.left + at, left[half]);
    Store(sums.right + at, right[half]);
    for (int32_t k = 0; k < kBuses; ++k)
      if (sums.aux[k]) Store(sums.aux[k] + at, aux[k][half]);
  }
}

// The same sums, one frame at a time, for the frames after the last whole run.
VANTREL_INLINE void SumFrame(const Source* sources, int32_t count, int32_t i, const Sums& sums) {
  // Each step must stay the same as in SumRun, shifts and order of scaling included; otherwise the
  // last frames of a block would differ from those before them.
  int32_t left = 0;
  int32_t right = 0;
  std::array<int32_t, kBuses> aux{};
  for (int32_t n = 0; n < count; ++n) {
    const Source& source = sources[n];
    const int32_t s = (source.samples[i] * source.volume) >> 6;
    const int32_t r = (source.pan * s) >> 6;
    left += s - r;
    right += r;
    // Summed for every bus, null ones too; the test below keeps a null pointer from being written.
    for (int32_t k = 0; k < kBuses; ++k) aux[k] += (source.send[k] * s) >> 6;
  }
  sums.left[i] = left;
  sums.right[i] = right;
  for (int32_t k = 0; k < kBuses; ++k)
    if (sums.aux[k]) sums.aux[k][i] = aux[k];
}

VANTREL_INLINE void SumSourcesBody(const Source* sources, int32_t count, int32_t frames, const Sums& sums) {
  int32_t from = 0;
  // With 100 frames, SumRun covers 0 to 95 in six runs and SumFrame does the last four. With fewer
  // than 16, SumFrame does them all.
  for (; from + kRun <= frames; from += kRun) SumRun(sources, count, from, sums);
  for (; from < frames; ++from) SumFrame(sources, count, from, sums);
}

// Starting from 0 means negative samples never count: -20000 and 300 give 300, and an empty buffer
// gives 0.
VANTREL_INLINE int16_t LoudestBody(const int16_t* samples, int32_t frames) {
  int16_t loudest = 0;
  for (int32_t i = 0; i < frames; ++i) loudest = std::max(loudest, samples[i]);
  return loudest;
}

// The peaks are read as well as written: they start from the caller's values and can only grow, so
// a caller that wants a fresh peak must reset them first. Working on locals avoids a store through
// the references on each frame.
VANTREL_INLINE void MasterOutBody(const int32_t* left, const int32_t* right, int32_t master, int32_t frames,
                                  int16_t* out, int32_t& peakLeft, int32_t& peakRight) {
  int32_t highestLeft = peakLeft;
  int32_t highestRight = peakRight;
  for (int32_t i = 0; i < frames; ++i) {
    // Saturation comes after the master, so a sum of 40000 is cut to 32767 at master 64 but passes
    // as 20000 at master 32. The 32-bit product must not overflow: at master 64 the sum has to
    // stay below 2^25 in magnitude.
    const int32_t l = std::clamp((left[i] * master) >> 6, -32768, 32767);
    const int32_t r = std::clamp((right[i] * master) >> 6, -32768, 32767);
    highestLeft = std::max(highestLeft, l);
    highestRight = std::max(highestRight, r);
    out[2 * i] = static_cast<int16_t>(l);
    out[2 * i + 1] = static_cast<int16_t>(r);
  }
  peakLeft = highestLeft;
  peakRight = highestRight;
}

void SumSourcesBaseline(const Source* sources, int32_t count, int32_t frames, const Sums& sums) {
  SumSourcesBody(sources, count, frames, sums);
}
int16_t LoudestBaseline(const int16_t* samples, int32_t frames) {
  return LoudestBody(samples, frames);
}
void MasterOutBaseline(const int32_t* left, const int32_t* right, int32_t master, int32_t frames,
                       int16_t* out, int32_t& peakLeft, int32_t& peakRight) {
  MasterOutBody(left, right, master, frames, out, peakLeft, peakRight);
}

#if VANTREL_HAVE_AVX2_PATH
// May be entered only on a processor with AVX2; elsewhere its instructions would fault.
VANTREL_AVX2 void SumSourcesAvx2(const Source* sources, int32_t count, int32_t frames, const Sums& sums) {
  SumSourcesBody(sources, count, frames, sums);
}
VANTREL_AVX2 int16_t LoudestAvx2(const int16_t* samples, int32_t frames) {
  return LoudestBody(samples, frames);
}
VANTREL_AVX2 void MasterOutAvx2(const int32_t* left, const int32_t* right, int32_t master, int32_t frames,
                                int16_t* out, int32_t& peakLeft, int32_t& peakRight) {
  MasterOutBody(left, right, master, frames, out, peakLeft, peakRight);
}
#endif

}  // namespace

bool Available(Path path) {
  if (path == Path::kBaseline) return true;
#if VANTREL_HAVE_AVX2_PATH
  // Asked at run time, because a build containing the AVX2 functions may still run on a processor
  // that lacks them.
  return __builtin_cpu_supports("avx2");
#else
  return false;
#endif
}

Path Fastest() {
  return Available(Path::kAvx2) ? Path::kAvx2 : Path::kBaseline;
}

void SumSources(Path path, const Source* sources, int32_t count, int32_t frames, const Sums& sums) {
#if VANTREL_HAVE_AVX2_PATH
  if (path == Path::kAvx2) return SumSourcesAvx2(sources, count, frames, sums);
#endif
  // Also reached with kAvx2 in a build that has no AVX2 functions, where the request falls back to
  // the baseline.
  SumSourcesBaseline(sources, count, frames, sums);
}

int16_t Loudest(Path path, const int16_t* samples, int32_t frames) {
#if VANTREL_HAVE_AVX2_PATH
  if (path == Path::kAvx2) return LoudestAvx2(samples, frames);
#endif
  return LoudestBaseline(samples, frames);
}

void MasterOut(Path path, const int32_t* left, const int32_t* right, int32_t master, int32_t frames,
               int16_t* out, int32_t& peakLeft, int32_t& peakRight) {
#if VANTREL_HAVE_AVX2_PATH
  if (path == Path::kAvx2) return MasterOutAvx2(left, right, master, frames, out, peakLeft, peakRight);
#endif
  MasterOutBaseline(left, right, master, frames, out, peakLeft, peakRight);
}

}  // namespace track_sum
