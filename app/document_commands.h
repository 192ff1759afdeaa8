#pragma once
// The File menu's commands that start, open and save projects and bundles, and the project's description.
#include <optional>
#include <string>

class Vantrel;

// A new project in a folder the user picks ("Project Folder"): the effects are removed, the project is
// emptied with that folder as its pool, the screen is built again and the properties dialog opens.
// Cancelling the folder dialog changes nothing.
void NewProjectCommand(Vantrel& app);
// Saves the project under its path. A project that still has a new project's name is first given one with
// the text prompt, in the same folder, so a first save never lands on the default file unseen.
void SaveProjectCommand(Vantrel& app);
// The project with the clips it uses in one bundle file named by the user, beside the project.
void SaveBundleCommand(Vantrel& app);
// The path of a file the user names with the text prompt (`title`), in the project's folder: the project's
// name with `extension` to start with, made to end in it. When the file exists the user is asked whether
// to replace it. None when cancelled.
std::optional<std::string> AskForOutputFile(Vantrel& app, const char* title, const char* extension);

// The file dialog for projects, from the open project's folder. The chosen project replaces the open one
// (which is emptied first); on success its path becomes the project's and its description is shown, on
// failure a notice says why.
void LoadProjectCommand(Vantrel& app);
// The about project dialog when the project carries a description; its "Edit" opens the properties.
void ShowAboutProject(Vantrel& app);
// The project's author, title and notes in the properties dialog.
void ProjectPropertiesCommand(Vantrel& app);
// The file dialog for bundles; the bundle loads over the open project (its clips into the folder the user
// picks), with a notice when it fails.
void LoadBundleCommand(Vantrel& app);
