#pragma once
// The File menu's commands that open a project or a bundle in place of the open one, and the project's
// description.
class Vantrel;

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
