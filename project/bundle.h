#pragma once
// Bundles (".vtbundle"): a project with its controller events and the files of its clips in one file, to
// move a song to another machine or folder. Little-endian layout: the version byte 1; the controller block;
// the clip count M (signed; M <= 0 carries none); for each clip its number and the embedded records of its
// sample, thumbnail and label files; the embedded record of the project file.
#include <cstdint>
#include <string>
#include <vector>

#include "project/document.h"
#include "project/document_prompts.h"

constexpr uint8_t kBundleVersion = 1;

// Unpacks the clips into the folder the user picks (created when missing), makes it the pool folder and
// loads the project the bundle carries. When the folder holds clip files of the bundle's numbers with other
// contents, the user is asked first ("Replace clips?"); No returns 9 before anything is written. Otherwise
// returns 0; 5 when the file cannot be opened; 12 for another version; 1 or 2 from the controller block; 3
// when the folder cannot be made or its files cannot be written (full or read-only); 2 for every other later
// failure, a cancelled folder choice or an abort included. Each clip's files are replaced only once all
// three are complete, clips extracted before a failure stay, and the document's controller events are
// replaced only when the whole load succeeds.
int LoadBundle(Document& doc, const std::string& path, DocumentPrompts& prompts);

// The clips a bundle of the document carries: each clip of 1..999 that a part uses and the pool holds.
std::vector<int32_t> CarriedClips(const Document& doc);

// Writes the bundle through a temporary file renamed over `path`. Returns 0; 5 when the file cannot be
// created; 2 when a clip file cannot be read; 3 when a write fails; 9 when the user aborts.
int SaveBundle(const Document& doc, const std::string& path, DocumentPrompts& prompts);
