#include "app/vantrel.h"

#include "foundation/path_helpers.h"
#include "platform/files.h"

Vantrel::Vantrel(const BufferSettings& buffers) {
  prefs_.buffers = buffers;
}

void Vantrel::Init() {
  prefs_.app = ApplicationSettings{};
  audioProcessingEnabled_.store(0);
  recordWriteError_.store(0);

  const std::string dataFolder = ProgramPath("Data");
  projectPath_ = ProgramPath("Data/noname.vtproj");
  MakeFolder(dataFolder);
  prefs_.poolFolder = dataFolder;

  LoadPreferences(prefs_, ProgramPath(kPreferencesFileName));
}

int Vantrel::Shutdown() {
  return SavePreferences(prefs_, ProgramPath(kPreferencesFileName));
}
