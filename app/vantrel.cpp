#include "app/vantrel.h"

#include "foundation/path_helpers.h"
#include "platform/files.h"

Vantrel::Vantrel(const BufferSettings& buffers) {
  title_ = "Vantrel v1.3";
  frameRate_ = 20;
  icon_ = 1;
  orientation_ = 0;
  displayOptions_ = 2;
  prefs_.buffers = buffers;
}

int Vantrel::Init() {
  prefs_.app = ApplicationSettings{};
  audioProcessingEnabled_.store(0);
  recordWriteError_.store(0);

  const std::string dataFolder = ProgramPath("Data");
  projectPath_ = ProgramPath("Data/noname.vtproj");
  MakeFolder(dataFolder);
  prefs_.poolFolder = dataFolder;

  LoadPreferences(prefs_, ProgramPath(kPreferencesFileName));
  return 1;
}

int Vantrel::Shutdown() {
  return SavePreferences(prefs_, ProgramPath(kPreferencesFileName));
}
