#pragma once
// What the commands of vantrel-cli share: the command table entry, argument helpers and failure reports.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "project/document.h"

// Exit statuses besides 0 and the OpResult codes of failed operations (1..14): outcomes that are no
// operation's result, and arguments a command cannot use. They stay clear of the result codes.
constexpr int kExitNoClickHeard = 20;     // calibrate: no click came back through the input
constexpr int kExitNothingRecorded = 21;  // record: stopped before any sample was kept
constexpr int kExitProgramRunning = 22;   // calibrate: vantrel runs on the same program folder
constexpr int kUsageError = 64;

struct CliCommand {
  const char* name;
  const char* summary;  // one line in the program's help
  const char* usage;    // the command's own help
  // Runs with the arguments after the command's name; returns the exit status.
  int (*run)(std::span<const std::string> args);
};

extern const CliCommand kInfoCommand;
extern const CliCommand kConvertCommand;
extern const CliCommand kPlayCommand;
extern const CliCommand kRecordCommand;
extern const CliCommand kCalibrateCommand;
extern const CliCommand kSpeedTestCommand;
extern const CliCommand kStretchCommand;
extern const CliCommand kRenderCommand;
extern const CliCommand kImportCommand;

enum class DocumentKind { kProject, kBundle, kOther };
// By extension, without regard to case: ".vtproj" or ".vtbundle".
DocumentKind KindOfDocument(std::string_view path);

// A path from the command line made absolute against the working folder.
std::string CommandLinePath(const std::string& path);

// Prints "vantrel-cli: <message>" on stderr and returns `code`.
int Fail(int code, const std::string& message);
// Prints the file and the OpResult's message on stderr and returns the code.
int FailWithResult(int code, const std::string& path);
// Prints the command's usage on stderr and returns kUsageError.
int UsageError(const CliCommand& command, const std::string& problem);

// A notice's text for the terminal: colour codes dropped, carriage returns made line breaks.
std::string PlainText(std::string_view marked);

// The clips the document's parts use that its pool folder does not hold, ascending.
std::vector<int32_t> MissingClips(const Document& doc);

// A private folder under the system's temporary folder, removed with its contents; its path is empty when
// it could not be made.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};
