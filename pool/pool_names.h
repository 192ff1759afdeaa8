#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The files that make up clip n in a pool folder. Clip 0 is the edit clipboard, which has a sample file only.
enum class PoolFileKind { kSamples, kThumbnail, kLabel };

// "S%05d.WAV" ("Clipboard.wav" for clip 0), "T%05d.THUMB" or "D%05d.LABEL".
std::string PoolFileName(PoolFileKind kind, int32_t clip);
std::string PoolFilePath(const std::string& folder, PoolFileKind kind, int32_t clip);
// The same path written into `out` without allocating, for the audio threads: its length, or 0 when it
// does not fit (with its terminating zero).
size_t FormatPoolFilePath(std::span<char> out, std::string_view folder, PoolFileKind kind, int32_t clip);

// The clip number a file name stands for when it has exactly the shape the pool writes (the letter, five
// digits and the extension, in the pool's own spelling), else -1. Other files in the folder are the
// user's and are never listed or deleted as clips.
int32_t PoolFileNumber(PoolFileKind kind, std::string_view name);
