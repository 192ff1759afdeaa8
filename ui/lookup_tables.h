#pragma once
#include <cstdint>

// Fills the tables below; cheap to call again. Must run before anything is drawn.
void BuildLookupTables();

// CoverageTable[i][j] = ceil(i * j / 31): the product of two 5-bit levels, kept in 5 bits.
extern uint8_t CoverageTable[32][32];

// Sine and cosine of whole degrees 0..359.
extern float SineTable[360];
extern float CosineTable[360];
