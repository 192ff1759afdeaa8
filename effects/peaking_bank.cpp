#include "effects/peaking_bank.h"

#include <algorithm>
#include <cmath>
#include <limits>

PeakingBank::Coefficients PeakingBank::Design(int32_t sampleRate, int32_t centreHz, int32_t gainDb) {
  constexpr double kTwoPi = 6.2831854820251465;  // 2 pi rounded to single precision
  // The bandwidth equals the centre frequency: two octaves.
  const double bandwidth = centreHz;
  const double a = std::pow(10.0, gainDb * 0.025);
  const double w0 = kTwoPi * centreHz / sampleRate;
  const double octaves = bandwidth / (centreHz - bandwidth / 2);
  const double sinW0 = std::sin(w0);
  const double alpha = sinW0 * std::sinh(std::log(2.0) / 2 * octaves * w0 / sinW0);
  const double a0 = 1 + alpha / a;
  const double design[] = {(1 + alpha * a) / a0, -2 * std::cos(w0) / a0, (1 - alpha * a) / a0,
                           2 * std::cos(w0) / a0, -(1 - alpha / a) / a0};
  // A centre at the Nyquist frequency (only at low sample rates) has no design: the band stays flat.
  for (double v : design)
    if (!std::isfinite(v)) return {32768, 0, 0, 0, 0};
  const auto q15 = [](double v) { return static_cast<int32_t>(v * 32768); };
  return {q15(design[0]), q15(design[1]), q15(design[2]), q15(design[3]), q15(design[4])};
}

void PeakingBank::Init(int32_t sampleRate) {
  sampleRate_ = sampleRate;
  initialised_ = true;
  for (int32_t k = 0; k < kBands; ++k) {
    section_[k].x1 = section_[k].x2 = section_[k].y1 = section_[k].y2 = 0;
    SetBand(k, 0);
  }
}

void PeakingBank::SetBand(int32_t band, int32_t gainDb) {
  if (!initialised_) return;  // no rate to design for; Init sets every band
  gainDb = std::clamp(gainDb, -kMaxGainDb, kMaxGainDb);
  const Coefficients c = Design(sampleRate_, CentreHz(band), gainDb);
  Section& s = section_[band];
  s.b0 = c.b0;
  s.b1 = c.b1;
  s.b2 = c.b2;
  s.feedback1 = c.feedback1;
  s.feedback2 = c.feedback2;
  s.gain = gainDb;
}

// A section's coefficients and states in locals, which the compiler keeps in registers through a block.
struct PeakingBank::Running {
  explicit Running(const Section& s)
      : b0(s.b0),
        b1(s.b1),
        b2(s.b2),
        feedback1(s.feedback1),
        feedback2(s.feedback2),
        x1(s.x1),
        x2(s.x2),
        y1(s.y1),
        y2(s.y2) {}
  void StoreIn(Section& s) const {
    s.x1 = x1;
    s.x2 = x2;
    s.y1 = y1;
    s.y2 = y2;
  }
  int32_t Step(int32_t x) {
    // Boosted bands in series take samples far past 16 bits: the sum needs 64 bits, and each section's
    // output is held within 32. The last output is added last, which shortens the path from sample to
    // sample (the sum is exact, so its order does not change it).
    const int64_t sum = b0 * x + b1 * x1 + b2 * x2 + feedback2 * y2 + feedback1 * y1;
    int32_t y = static_cast<int32_t>(sum >> 15);
    if (__builtin_expect(y != sum >> 15, 0))
      y = sum > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }

  int64_t b0, b1, b2, feedback1, feedback2;
  int32_t x1, x2, y1, y2;
};

void PeakingBank::ProcessBlock(int32_t* samples, int32_t count) {
  if (!initialised_ || count <= 0) return;
  Section* active[kBands];
  int32_t n = 0;
  for (Section& s : section_)
    if (s.gain != 0) active[n++] = &s;
  // Sections two at a time, the second one sample behind the first: each one's output waits on its last,
  // and two such waits overlap.
  int32_t k = 0;
  for (; k + 1 < n; k += 2) {
    Running first(*active[k]), second(*active[k + 1]);
    int32_t fromFirst = first.Step(samples[0]);
    for (int32_t t = 1; t < count; ++t) {
      const int32_t next = first.Step(samples[t]);
      samples[t - 1] = second.Step(fromFirst);
      fromFirst = next;
    }
    samples[count - 1] = second.Step(fromFirst);
    first.StoreIn(*active[k]);
    second.StoreIn(*active[k + 1]);
  }
  if (k < n) {
    Running last(*active[k]);
    for (int32_t t = 0; t < count; ++t) samples[t] = last.Step(samples[t]);
    last.StoreIn(*active[k]);
  }
}
