#include "app/startup.h"

#include <cstdio>
#include <cstring>

#include "app/vantrel.h"
#include "foundation/path_helpers.h"
#include "platform/files.h"
#include "platform/program_folder.h"
#include "platform/termination.h"

StartupFileKind ClassifyStartupPath(std::string_view path) {
  if (path.empty()) return StartupFileKind::kNone;
  return path.find(".vtproj") != std::string_view::npos ? StartupFileKind::kProject
                                                        : StartupFileKind::kBundle;
}

const std::vector<FileTypeAssociation>& VantrelFileTypes() {
  static const std::vector<FileTypeAssociation> types = {
      {".vtproj", "VTProject.1", "VTL Project"},
      {".vtbundle", "VTBundle.1", "VTL Bundle"},
  };
  return types;
}

bool ShouldRegisterFileTypes(std::string_view programFolder) {
  return programFolder.find("SD Card") == std::string_view::npos;
}

namespace {

void PrintUsage(FILE* to) {
  fprintf(to,
          "usage: vantrel [PATH]\n"
          "  PATH  a project (.vtproj) or bundle (.vtbundle) to open\n"
          "The program folder is $VANTREL_HOME (default $XDG_DATA_HOME/vantrel).\n");
}

void OpenStartupFile(const std::string& path) {
  switch (ClassifyStartupPath(path)) {
    case StartupFileKind::kNone:
      return;
    case StartupFileKind::kProject:
      fprintf(stderr, "vantrel: project loading is not part of this build yet; not opening %s\n",
              path.c_str());
      return;
    case StartupFileKind::kBundle:
      fprintf(stderr, "vantrel: bundle loading is not part of this build yet; not opening %s\n",
              path.c_str());
      return;
  }
}

}  // namespace

int RunVantrel(int argc, char** argv) {
  if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    PrintUsage(stdout);
    return 0;
  }
  if (argc > 2) {
    PrintUsage(stderr);
    return 2;
  }
  BlockTerminationSignals();

  const std::string programFolder = ProgramFolder();
  if (programFolder.empty() || !MakeFolders(programFolder)) {
    fprintf(stderr, "vantrel: cannot create the program folder '%s'; set VANTREL_HOME to a writable folder\n",
            programFolder.c_str());
    return 1;
  }
  if (ShouldRegisterFileTypes(programFolder + "/"))
    RegisterFileTypes(VantrelFileTypes(), ExecutablePath(), XdgDataHome());

  Vantrel app(LoadBufferSettings(ProgramPath(kPreferencesFileName)));
  app.Init();

  OpenStartupFile(argc > 1 ? argv[1] : "");
  app.EnableAudioProcessing(true);

  fprintf(stderr, "vantrel: running in %s; press Ctrl-C to quit\n", programFolder.c_str());
  WaitForTerminationRequest();

  app.EnableAudioProcessing(false);
  if (app.Shutdown() != kPreferencesDone)
    fprintf(stderr, "vantrel: could not save %s\n", ProgramPath(kPreferencesFileName).c_str());
  return 0;
}
