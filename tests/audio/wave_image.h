/*
 * Builds a sound file in memory by appending little-endian fields to one growing byte vector. The
 * constructor lays down the RIFF header first, and each method returns the image itself, so a test
 * chains chunks in the order they should appear in the file. The RIFF size is written as 0 and no
 * method updates it.
 */
#pragma once
// Builds small RIFF WAVE images for the sound loader's tests.
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

class WaveImage {
 public:
  WaveImage() { Text("RIFF").U32(0).Text("WAVE"); }

  WaveImage& Text(std::string_view text) {
    bytes.insert(bytes.end(), text.begin(), text.end());
    return *this;
  }
  WaveImage& U16(uint32_t value) {
    // Low byte first, so 0x1234 is stored as 34 12; bits above the sixteenth are dropped.
    for (int shift : {0, 8}) bytes.push_back(static_cast<uint8_t>(value >> shift));
    return *this;
  }
  WaveImage& U32(uint32_t value) { return U16(value & 0xFFFF).U16(value >> 16); }
  WaveImage& Bytes(std::initializer_list<uint8_t> values) {
    bytes.insert(bytes.end(), values);
    return *this;
  }
  // The 16-byte format fields; `extra` more bytes follow in the chunk (written by the caller).
  WaveImage& Format(int tag, int channels, int rate, int bits, int blockAlign = 2, uint32_t extra = 0) {
    return Text("fmt ")
        .U32(16 + extra)
        .U16(tag)
        .U16(channels)
        .U32(rate)
        .U32(rate * blockAlign)
        .U16(blockAlign)
        .U16(bits);
  }
  WaveImage& Chunk(std::string_view id, std::initializer_list<uint8_t> body) {
    return Text(id).U32(static_cast<uint32_t>(body.size())).Bytes(body);
  }
  WaveImage& Samples16(std::initializer_list<int16_t> samples) {
    // The chunk size counts bytes, so three samples announce 6.
    Text("data").U32(static_cast<uint32_t>(samples.size() * 2));
    for (int16_t sample : samples) U16(static_cast<uint16_t>(sample));
    return *this;
  }

  std::vector<uint8_t> bytes;
};
