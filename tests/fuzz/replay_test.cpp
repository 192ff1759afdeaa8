// Every fuzz target over every input kept for it: the seeds under corpus/ and the inputs that once broke a
// reader under regressions/. Built with the ordinary compiler and sanitizers, without libFuzzer.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <vector>

#include "tests/fuzz/fuzz_targets.h"
#include "tests/support/temp_folder.h"

// Names the target where ctest lists its test.
void PrintTo(const FuzzTarget& target, std::ostream* out) {
  *out << target.name;
}

namespace {

namespace fs = std::filesystem;

const fs::path kFuzzRoot = VANTREL_FUZZ_ROOT;
constexpr const char* kInputFolders[] = {"corpus", "regressions"};

std::vector<fs::path> SavedInputs(std::string_view target) {
  std::vector<fs::path> inputs;
  for (const char* kind : kInputFolders) {
    const fs::path folder = kFuzzRoot / kind / target;
    if (!fs::is_directory(folder)) continue;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
      if (entry.is_regular_file()) inputs.push_back(entry.path());
  }
  std::sort(inputs.begin(), inputs.end());
  return inputs;
}

class FuzzReplay : public ::testing::TestWithParam<FuzzTarget> {};

TEST_P(FuzzReplay, ReadsEverySavedInput) {
  const std::vector<fs::path> inputs = SavedInputs(GetParam().name);
  EXPECT_FALSE(inputs.empty()) << "no seeds for " << GetParam().name;
  for (const fs::path& input : inputs) {
    // Named before it runs, since a sanitizer stops the program without unwinding.
    std::cerr << "replaying " << input.string() << '\n';
    const std::string bytes = ReadBytes(input.string());
    GetParam().entry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  }
}

std::string TargetName(const ::testing::TestParamInfo<FuzzTarget>& target) {
  return std::string(target.param.name);
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(FuzzTargets().begin(), FuzzTargets().end()),
                         TargetName);

TEST(FuzzInputFolders, EachBelongsToATarget) {
  for (const char* kind : kInputFolders) {
    if (!fs::is_directory(kFuzzRoot / kind)) continue;
    for (const fs::directory_entry& entry : fs::directory_iterator(kFuzzRoot / kind))
      EXPECT_TRUE(FindFuzzEntry(entry.path().filename().string())) << entry.path();
  }
}

}  // namespace
