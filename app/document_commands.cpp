#include "app/document_commands.h"

#include <string>

#include "app/vantrel.h"
#include "dialogs/file_chooser.h"
#include "dialogs/project_properties_dialog.h"
#include "foundation/op_result.h"
#include "project/bundle.h"
#include "project/project_file.h"
#include "ui/msg_box.h"

namespace {

// The chosen file of the extension, or an empty path when the dialog was cancelled.
std::string ChooseFile(Vantrel& app, const char* title, const char* extension, std::string start) {
  Window* window = app.GetWindow();
  if (!window || FileChooser(app.GetDisplay(), *window, title, start, extension) != kFileChooserOk) return {};
  return start;
}

void ReportFailure(Vantrel& app, const char* title, int result) {
  if (result != kOpSuccess && app.GetDisplay() && app.GetWindow())
    MessageBox(*app.GetDisplay(), *app.GetWindow(), title, OpResultMessage(result), kMsgBoxInformation);
}

}  // namespace

void LoadProjectCommand(Vantrel& app) {
  const std::string path = ChooseFile(app, "Load Project", ".vtproj", app.ProjectPath());
  if (path.empty()) return;
  const int result = app.ReplaceProject(true, [&](Document& doc) {
    const int loaded = LoadProject(doc, path, {}, app.Prompts());
    if (loaded == kOpSuccess) doc.path = path;  // a later save goes back to the file that was opened
    return loaded;
  });
  ReportFailure(app, "Load Project", result);
  if (result == kOpSuccess) ShowAboutProject(app);
}

void ShowAboutProject(Vantrel& app) {
  const ProjectAbout& about = app.Doc().about;
  Window* window = app.GetWindow();
  if (!window || (about.author.empty() && about.title.empty() && about.notes.empty())) return;
  if (AboutProjectDialog(app.GetDisplay(), *window, about, app.ProjectPath()) == kAboutEdit)
    ProjectPropertiesCommand(app);
}

void ProjectPropertiesCommand(Vantrel& app) {
  if (Window* window = app.GetWindow()) ProjectPropertiesDialog(app.GetDisplay(), *window, app.Doc().about);
}

void LoadBundleCommand(Vantrel& app) {
  const std::string path = ChooseFile(app, "Load Bundle", ".vtbundle", app.ProjectPath());
  if (path.empty()) return;
  const int result = app.ReplaceProject(false, [&](Document& doc) { return LoadBundle(doc, path, app.Prompts()); });
  ReportFailure(app, "Load Bundle", result);
  if (result == kOpSuccess) ShowAboutProject(app);
}
