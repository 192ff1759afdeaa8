#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/surface.h"
#include "tools/canvas.h"

// The surface as a Windows BMP file image, bottom-up: 8 bits per pixel with a palette when it holds at most
// 256 colours, 24 bits otherwise. Colours are written as their 8-bit expansions (white is 248, 252, 248), so
// loading the file gives back the same RGB565 values.
std::vector<uint8_t> EncodeBmp(const Surface& surface);

// Whole files; false (with a message on stderr) when one cannot be written.
bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);
bool SaveBmp(const Surface& surface, const std::string& path);
bool SavePng(const Surface& surface, const std::string& path);
// The surface as an RGBA PNG file whose opacity is each pixel's coverage by `silhouette`.
bool SavePngWithAlpha(const Surface& surface, const Shape& silhouette, const std::string& path);
