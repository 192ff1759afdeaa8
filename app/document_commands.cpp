/*
 * Carries out the commands that start, open and save projects and bundles. A command gets its path
 * or folder from the user first, and a cancel there returns before the document is touched.
 * Loading and starting anew go through ReplaceProject, with the work on the document passed in as
 * a callback. Loads and saves yield a result code, which ReportFailure turns into a notice.
 */
#include "app/document_commands.h"

#include <string>

#include "app/main_screen.h"
#include "app/vantrel.h"
#include "dialogs/file_chooser.h"
#include "dialogs/file_dialog_parts.h"
#include "dialogs/folder_chooser.h"
#include "dialogs/project_properties_dialog.h"
#include "foundation/op_result.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "project/bundle.h"
#include "project/project_file.h"
#include "ui/markup.h"

namespace {

// The chosen file of the extension, or an empty path when the dialog was cancelled.
std::string ChooseFile(Vantrel& app, const char* title, const char* extension, std::string start) {
  // The start path is taken by value because the dialog uses it both ways: it goes in as the
  // starting point and comes out as the chosen file. A missing window counts as a cancel.
  Window* window = app.GetWindow();
  if (!window || FileChooser(app.GetDisplay(), *window, title, start, extension) != kFileChooserOk) return {};
  app.RedrawScreen();  // what the load asks next (a bundle's folder, a question) is drawn over the screen
  return start;
}

// Success stays silent here; a command that wants to confirm it shows its own notice.
void ReportFailure(Vantrel& app, const char* title, int result) {
  if (result != kOpSuccess) app.Prompts().Notify(title, OpResultMessage(result));
}

// The project file's name without its extension.
std::string ProjectName(const std::string& path) {
  // Only the last extension goes, so "take.v2.vtproj" gives "take.v2". A name whose only dot is
  // its first character is kept whole, as cutting it would leave nothing.
  std::string name(FileNameOf(path));
  if (const size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.resize(dot);
  return name;
}

}  // namespace

std::optional<std::string> AskForOutputFile(Vantrel& app, const char* title, const char* extension) {
  Window* window = app.GetWindow();
  if (!window || !app.GetDisplay()) return std::nullopt;
  std::string name = ProjectName(app.ProjectPath());
  if (!PromptSingleName(app.GetDisplay(), *window, title, name, extension)) return std::nullopt;
  app.RedrawScreen();  // the replace question is drawn over the screen, not over what the prompt left
  // The existence test needs the name as the prompt left it, so the path is joined only now. A
  // refused replacement ends like a cancel, and the user is not asked for another name.
  std::string path = JoinPath(FolderOf(app.ProjectPath()), name);
  if (PathExists(path) &&
      !app.Prompts().Ask(title, "#000080" + MarkupLiteral(name) + "#000000 already exists.\r\rReplace it?"))
    return std::nullopt;
  return path;
}

void NewProjectCommand(Vantrel& app) {
  Window* window = app.GetWindow();
  if (!window) return;
  std::string folder;
  if (FolderChooser(app.GetDisplay(), *window, "Project Folder", folder, app.Pool().Folder()) != kFolderChooserOk)
    return;
  // The folder is already chosen at this point, so the open project is given up only after the
  // last chance to cancel.
  app.ReplaceProject(true, [&](Document& doc) {
    doc.RemoveAllEffects();
    doc.pool.ChangeFolder(folder, true);
    doc.thumbnails.Clear();
    return kOpSuccess;
  });
  // Building also scrolls both rulers to the start and goes back to the track page, so it has to
  // come before the properties dialog opens over the screen.
  if (MainScreen* screen = app.Screen()) screen->Build();
  ProjectPropertiesCommand(app);
}

void SaveProjectCommand(Vantrel& app) {
  std::string path = app.ProjectPath();
  if (app.ProjectUnnamed()) {
    const std::optional<std::string> named = AskForOutputFile(app, "Save Project", ".vtproj");
    if (!named) return;
    path = *named;
  }
  const int result = SaveProject(app.Doc(), path);
  // The document takes the new path only after the file was written; a failed save leaves it with
  // the path it had.
  if (result == kOpSuccess) app.Doc().path = path;
  ReportFailure(app, "Save Project", result);
}

void SaveBundleCommand(Vantrel& app) {
  const std::optional<std::string> path = AskForOutputFile(app, "Save Bundle", ".vtbundle");
  if (!path) return;
  const int result = SaveBundle(app.Doc(), *path, app.Prompts());
  // The save was handed the prompts and may have asked something, so the screen is redrawn before
  // either notice appears.
  app.RedrawScreen();
  if (result != kOpSuccess) return ReportFailure(app, "Save Bundle", result);
  app.Prompts().Notify("Save Bundle", "The project and its " + std::to_string(CarriedClips(app.Doc()).size()) +
                                          " clip(s) were saved in\r#000080" + MarkupLiteral(*path));
}

void LoadProjectCommand(Vantrel& app) {
  const std::string path = ChooseFile(app, "Load Project", ".vtproj", app.ProjectPath());
  if (path.empty()) return;
  // The path is bound to the document inside the callback and only after a successful load, so a
  // file that could not be read never becomes the target of a later save.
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
  // One filled field out of the three is enough for the dialog to show; a project with no
  // description opens without it.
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
  // The bundle's project has no file of its own yet: a save must not go over the project open before.
  if (result == kOpSuccess) app.ForgetProjectName();
  // The old name is forgotten before this point because the about dialog is given the project path
  // and should not be handed the previous project's.
  ReportFailure(app, "Load Bundle", result);
  if (result == kOpSuccess) ShowAboutProject(app);
}
