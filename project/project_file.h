#pragma once
// Project files (".vtproj"): everything about a song but its audio, as a UTF-16 XML tree, with the
// controller events in a file beside it.
#include <string>
#include <string_view>

#include "project/document.h"
#include "project/document_prompts.h"

struct ProjectLoadOptions {
  // Ask about parts whose clips cannot be found (the Load Project command does).
  bool checkMissingClips = true;
  // Bundles carry the events themselves, so their project's controller file is not looked for.
  bool readControllerFile = true;
};

// Reads the project into `doc`, over its current state: an element the file lacks leaves its part of the
// document as it was. Every value is held to its range, parts are sorted by start and parts without a pool
// clip are dropped. Returns 0; 5 when the file cannot be opened; 13 when it is not XML or has no "Project"
// element (the document is then untouched). A controller file that is missing or damaged is reported as a
// warning and the load still succeeds.
int LoadProject(Document& doc, const std::string& path, const ProjectLoadOptions& options,
                DocumentPrompts& prompts);

// Writes the project file and, when there are controller events, its controller file, each through a
// temporary file renamed over the old one. The events are first written under the stamped name, which the
// project names, and renamed to the usual name once the project is in place: a save stopped between any two
// steps leaves a project that loads with the events it was saved with. Returns 0, or 3 when either could not
// be written.
int SaveProject(const Document& doc, const std::string& path);

// The project file's bytes, as SaveProject writes them.
std::string ProjectFileImage(const Document& doc);

// The project file's name with ".vtctrl" appended (unless it already ends with it).
std::string ControllerFilePath(const std::string& projectPath);
// The controller file's name with "." and the stamp of its events appended (see ControllerStamp), under
// which a save writes the events before the project; empty when `stamp` is not one.
std::string StampedControllerFilePath(const std::string& projectPath, std::string_view stamp);
