/*
 * Checks which environment variable decides the program folder and that the result is an absolute
 * path without a trailing slash. ScopedEnv changes the variables for one block and puts the old
 * values back, so the cases don't affect one another.
 */
#include "platform/program_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {
// Sets (or, with nullopt, unsets) an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    // Copied into a string before the change, because setenv may overwrite or move what getenv
    // points to.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name has to outlive the object; the tests pass literals.
  const char* name_;
  std::optional<std::string> old_;
};
}  // namespace

TEST(ProgramFolder, ChosenFromTheEnvironmentInOrder) {
  ScopedEnv home("HOME", "/home/user");
  {
    ScopedEnv vantrel("VANTREL_HOME", "/opt/vantrel/");
    ScopedEnv xdg("XDG_DATA_HOME", "/xdg");
    EXPECT_EQ(ProgramFolderFromEnvironment(), "/opt/vantrel");
  }
  {
    ScopedEnv vantrel("VANTREL_HOME", std::nullopt);
    ScopedEnv xdg("XDG_DATA_HOME", "/xdg");
    EXPECT_EQ(ProgramFolderFromEnvironment(), "/xdg/vantrel");
  }
  {
    ScopedEnv vantrel("VANTREL_HOME", std::nullopt);
    // A relative XDG_DATA_HOME is passed over, and the folder is built from HOME instead.
    ScopedEnv xdg("XDG_DATA_HOME", "relative/ignored");
    EXPECT_EQ(ProgramFolderFromEnvironment(), "/home/user/.local/share/vantrel");
  }
}

TEST(ProgramFolder, RelativeHomeBecomesAbsolute) {
  ScopedEnv vantrel("VANTREL_HOME", "here");
  const std::string folder = ProgramFolderFromEnvironment();
  EXPECT_EQ(folder.front(), '/');
  // Five is the length of "/here".
  EXPECT_EQ(folder.substr(folder.size() - 5), "/here");
}

TEST(ProgramFolder, ExecutablePathNamesThisTest) {
  // This ties the test to its executable's name, which must contain "platform_tests".
  EXPECT_NE(ExecutablePath().find("platform_tests"), std::string::npos);
}
