#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_associations.h"

enum class StartupFileKind { kNone, kProject, kBundle };

// A path naming ".vtproj" anywhere is a project; any other non-empty path a bundle.
StartupFileKind ClassifyStartupPath(std::string_view path);

// The file types the program opens.
const std::vector<FileTypeAssociation>& VantrelFileTypes();

// A program kept on a memory card leaves the desktop's associations alone (the match is case-sensitive).
bool ShouldRegisterFileTypes(std::string_view programFolder);

// The program entry: start-up, run until SIGINT or SIGTERM, shutdown. Returns the exit code.
int RunVantrel(int argc, char** argv);
