/*
 * Computes the coverage products and the whole-degree sines and cosines into global tables.
 */
#include "ui/lookup_tables.h"

#include <cmath>
#include <numbers>

uint8_t CoverageTable[32][32];
float SineTable[360];
float CosineTable[360];

void BuildLookupTables() {
  for (int i = 0; i < 32; ++i) {
    // Adding 30 rounds up: 1 * 1 gives 31 / 31 = 1.
    for (int j = 0; j < 32; ++j) CoverageTable[i][j] = static_cast<uint8_t>((i * j + 30) / 31);
  }
  for (int degrees = 0; degrees < 360; ++degrees) {
    const double radians = degrees * std::numbers::pi / 180.0;
    SineTable[degrees] = static_cast<float>(std::sin(radians));
    CosineTable[degrees] = static_cast<float>(std::cos(radians));
  }
}
