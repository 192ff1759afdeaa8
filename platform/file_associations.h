#pragma once
#include <string>
#include <vector>

struct FileTypeAssociation {
  std::string extension;    // ".vtproj"
  std::string className;    // "VTProject.1"
  std::string description;  // "VTL Project"
};

// The XDG data folder: $XDG_DATA_HOME when absolute, else ~/.local/share; empty when there is no home.
std::string XdgDataHome();

// Associates the file types with the program through a desktop entry and a shared-MIME package under
// `dataHome`, each written only when missing or different. Returns false when a file could not be written.
bool RegisterFileTypes(const std::vector<FileTypeAssociation>& types, const std::string& executable,
                       const std::string& dataHome);

// The MIME type name used for a class ("VTProject.1" -> "application/x-vtproject").
std::string MimeTypeForClass(const std::string& className);

// The desktop entry's Exec value for an executable path, quoted so that any path is taken literally.
std::string DesktopExecValue(const std::string& executable);
