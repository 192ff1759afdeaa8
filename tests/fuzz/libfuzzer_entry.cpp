// The function libFuzzer calls, bound at build time to one target by its name, VANTREL_FUZZ_TARGET.
#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const FuzzEntry entry = [] {
    const FuzzEntry found = FindFuzzEntry(VANTREL_FUZZ_TARGET);
    if (!found) {
      std::fprintf(stderr, "no fuzz target named %s\n", VANTREL_FUZZ_TARGET);
      std::abort();
    }
    return found;
  }();
  return entry(data, size);
}
