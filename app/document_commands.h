#pragma once
// The File menu's commands that open a project or a bundle in place of the open one.
class Vantrel;

// The file dialog for projects, from the open project's folder. The chosen project replaces the open one
// (which is emptied first); on success its path becomes the project's, on failure a notice says why.
void LoadProjectCommand(Vantrel& app);
// The file dialog for bundles; the bundle loads over the open project (its clips into the folder the user
// picks), with a notice when it fails.
void LoadBundleCommand(Vantrel& app);
