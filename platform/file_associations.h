#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct FileTypeAssociation {
  std::string extension;    // ".vtproj"
  std::string className;    // "VTProject.1"
  std::string description;  // "VTL Project"
};

// The XDG data folder: $XDG_DATA_HOME when absolute, else ~/.local/share; empty when there is no home.
std::string XdgDataHome();

// Associates the file types with the program through a desktop entry, a shared-MIME package and the
// program's icon (a 128 x 128 PNG, left out when empty) under `dataHome`, each written only when missing or
// different. Returns false when a file could not be written.
bool RegisterFileTypes(const std::vector<FileTypeAssociation>& types, const std::string& executable,
                       const std::string& dataHome, std::span<const uint8_t> iconPng = {});

// The shared-MIME package naming the types and their file name patterns.
std::string MimePackage(const std::vector<FileTypeAssociation>& types);
// The desktop entry that opens the types with the command `execValue` (which ends in the file's "%f").
std::string DesktopEntry(const std::vector<FileTypeAssociation>& types, const std::string& execValue);

// True when the executable is installed beside its desktop entry (PREFIX/bin/vantrel and
// PREFIX/share/applications/vantrel.desktop): the installed files then stand for the program, and it writes
// none of its own into the user's folder.
bool InstalledWithDesktopEntry(const std::string& executable);

// The MIME type name used for a class ("VTProject.1" -> "application/x-vtproject").
std::string MimeTypeForClass(const std::string& className);

// The desktop entry's Exec value for an executable path, quoted so that any path is taken literally.
std::string DesktopExecValue(const std::string& executable);
