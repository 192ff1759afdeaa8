#pragma once
// Opens the maker's product page in the web browser and ends.
#include <optional>
#include <string>

struct LaunchSettings {
  std::string browser;  // program started with the page address as its one argument
  std::string scheme;   // "https" by default: desktop browsers refuse an address without a scheme
  std::string host;     // host name of the product site
};

// The platform type, or none when it cannot be asked. Desktop Linux never reports "PocketPC".
std::optional<std::string> QueryPlatformType();

// 0 for a "PocketPC", 1 for any other platform type or a failed query.
int ChooseLaunchRecord(const std::optional<std::string>& platformType);

// The page address: scheme "://" host "/mobile.php?p=" record.
std::string PageAddress(const std::string& scheme, const std::string& host, int record);

// Starts the browser with an argument vector, never through a shell, so the address is one literal
// argument whatever characters it holds. False when the program cannot be started.
bool StartBrowser(const std::string& browser, const std::string& address);

// The whole launch: choose the address, start the browser, give it 100 ms to come up. Always 0.
int RunProductLauncher(const LaunchSettings& settings);
