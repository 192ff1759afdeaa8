/*
 * Checks the launcher from the choice of record, through the address built from it, to the start
 * of a browser. The browser is a generated script that records its arguments in a file. It runs
 * apart from the test, which therefore polls for that file after RunProductLauncher returns.
 */
#include "launcher/product_launcher.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "tests/support/temp_folder.h"

TEST(ProductLauncher, AddressFollowsThePlatformType) {
  // The match is exact, case included: "PocketPC" gives 0, while "pocketpc" and a missing type
  // fall to 1.
  struct Case {
    std::optional<std::string> platformType;
    int record;
  } cases[] = {
      {"PocketPC", 0}, {"SmartPhone", 1}, {"pocketpc", 1}, {"Linux", 1}, {std::nullopt, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChooseLaunchRecord(c.platformType), c.record) << c.platformType.value_or("none");
  EXPECT_EQ(ChooseLaunchRecord(QueryPlatformType()), 1);
  EXPECT_EQ(PageAddress("https", "shop.example", 0), "https://shop.example/mobile.php?p=0");
  EXPECT_EQ(PageAddress("http", "shop.example", 1), "http://shop.example/mobile.php?p=1");
}

namespace {

// A stand-in browser that writes each of its arguments on a line of `record`.
std::string WriteRecordingBrowser(const TempFolder& dir, const std::string& record) {
  const std::string script = dir / "browser.sh";
  // Written under another name and then renamed, so WaitForFile can't read a half-written record.
  WriteBytes(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + record +
                         ".part'\nmv '" + record + ".part' '" + record + "'\n");
  chmod(script.c_str(), 0755);
  return script;
}

std::string WaitForFile(const std::string& path) {
  // 200 tries 10 ms apart, about two seconds; a timeout shows as an empty string.
  for (int i = 0; i < 200; ++i) {
    const std::string content = ReadBytes(path);
    if (!content.empty()) return content;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return {};
}

}  // namespace

TEST(ProductLauncher, StartsTheBrowserWithTheAddressAsOneLiteralArgument) {
  TempFolder dir;
  const std::string record = dir / "args.txt";
  const std::string hostile = "shop.example;touch '" + dir.path() + "/pwned' $(touch x) `id` | cat &";
  EXPECT_EQ(RunProductLauncher({WriteRecordingBrowser(dir, record), "https", hostile}), 0);
  EXPECT_EQ(WaitForFile(record), "https://" + hostile + "/mobile.php?p=1\n");
  // Had a shell interpreted the address, its touch command would have made this file.
  EXPECT_FALSE(std::ifstream(dir / "pwned").good());
}

TEST(ProductLauncher, AMissingBrowserIsNoCrash) {
  EXPECT_FALSE(StartBrowser("/nonexistent/browser", "https://x/mobile.php?p=1"));
  EXPECT_EQ(RunProductLauncher({"/nonexistent/browser", "https", "x"}), 0);
}
