#pragma once
// A property a target checks beyond "no crash": a broken one stops the run as a crash would, so that
// libFuzzer keeps the input.
#include <cstdio>
#include <cstdlib>

inline void FuzzCheck(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", property);
  std::abort();
}
