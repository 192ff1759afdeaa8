// Writes the metronome click:  generate_click OUTPUT.wav
// A woodblock-like tick: two decaying partials and a brief noise transient, mono 16-bit at 44 100 Hz,
// 3252 samples long.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr int kSamples = 3252;

void Put(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  // Lowest byte first, as WAV files require, whatever the byte order of the machine.
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void PutTag(std::vector<uint8_t>& out, const char* tag) {
  out.insert(out.end(), tag, tag + 4);
}

std::vector<double> Click() {
  std::vector<double> sound(kSamples);
  // The fixed seed and the generator's wrap at 32 bits make the noise, and so the file, repeat
  // from run to run.
  uint32_t noise = 22222;
  double peak = 0;
  for (int i = 0; i < kSamples; ++i) {
    const double t = static_cast<double>(i) / kRate;
    noise = noise * 1664525u + 1013904223u;
    // The upper 24 bits divided by 2^23 give 0 to just under 2, shifted to -1 up to just under 1.
    const double white = static_cast<double>(noise >> 8) / (1u << 23) - 1;
    // Rises from zero over 0.3 ms, about 13 samples, so the sound does not start with a jump.
    const double attack = std::min(1.0, t / 0.0003);
    const double tone = std::sin(2 * std::numbers::pi * 1850 * t) * std::exp(-t / 0.007) +
                        0.45 * std::sin(2 * std::numbers::pi * 3150 * t) * std::exp(-t / 0.004);
    sound[i] = attack * (tone + 0.35 * white * std::exp(-t / 0.0015));
    peak = std::max(peak, std::fabs(sound[i]));
  }
  // Scales the loudest sample to 0.8, about 26214 of 32767, so the 16-bit conversion cannot
  // overflow.
  for (double& s : sound) s *= 0.8 / peak;
  return sound;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: generate_click OUTPUT.wav\n");
    return 2;
  }
  constexpr uint32_t kDataBytes = kSamples * 2;
  std::vector<uint8_t> wav;
  PutTag(wav, "RIFF");
  // The size excludes the first 8 bytes: 36 + 6504 = 6540 in a file of 6544.
  Put(wav, 36 + kDataBytes, 4);
  PutTag(wav, "WAVE");
  PutTag(wav, "fmt ");
  Put(wav, 16, 4);
  Put(wav, 1, 2);  // PCM
  Put(wav, 1, 2);  // mono
  Put(wav, kRate, 4);
  Put(wav, kRate * 2, 4);
  Put(wav, 2, 2);
  Put(wav, 16, 2);
  PutTag(wav, "data");
  Put(wav, kDataBytes, 4);
  for (const double s : Click())
    Put(wav, static_cast<uint16_t>(static_cast<int16_t>(std::lround(s * 32767))), 2);
  FILE* file = std::fopen(argv[1], "wb");
  const bool ok = file && std::fwrite(wav.data(), 1, wav.size(), file) == wav.size();
  // Closing flushes buffered bytes, so a write can still fail here.
  if (file && std::fclose(file) != 0) return 1;
  if (!ok) std::fprintf(stderr, "generate_click: cannot write %s\n", argv[1]);
  return ok ? 0 : 1;
}
