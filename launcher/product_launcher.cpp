#include "launcher/product_launcher.h"

#include <signal.h>
#include <spawn.h>
#include <sys/utsname.h>

#include <chrono>
#include <thread>

extern char** environ;

std::optional<std::string> QueryPlatformType() {
  utsname name{};
  if (uname(&name) != 0) return std::nullopt;
  return std::string(name.sysname);
}

int ChooseLaunchRecord(const std::optional<std::string>& platformType) {
  return platformType && *platformType == "PocketPC" ? 0 : 1;
}

std::string PageAddress(const std::string& scheme, const std::string& host, int record) {
  return scheme + "://" + host + "/mobile.php?p=" + std::to_string(record);
}

bool StartBrowser(const std::string& browser, const std::string& address) {
  char* argv[] = {const_cast<char*>(browser.c_str()), const_cast<char*>(address.c_str()), nullptr};
  pid_t child;
  return posix_spawnp(&child, browser.c_str(), nullptr, nullptr, argv, environ) == 0;
}

int RunProductLauncher(const LaunchSettings& settings) {
  // The browser outlives the launcher; it is never waited for, so let the system reap it.
  signal(SIGCHLD, SIG_IGN);
  const std::string address =
      PageAddress(settings.scheme, settings.host, ChooseLaunchRecord(QueryPlatformType()));
  StartBrowser(settings.browser, address);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // A desktop browser brings its own window to the front when it opens a page; there is no window to find.
  return 0;
}
