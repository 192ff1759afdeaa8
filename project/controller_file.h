#pragma once
// Controller files and the controller block of bundles: a 32-bit little-endian event count N, then N
// 8-byte events in list order.
#include <cstdint>
#include <cstdio>
#include <string>

#include "project/controllers.h"

// Reads a block from the stream's position, of which at most `available` bytes belong to it, and replaces
// the list with it. The count is held to what `available` can hold. Returns 0; 2 when the block is cut
// short or holds events with a track above 11 or a value above 64; 1 when it claims more events than a list
// may hold. On 2 the list keeps the whole, valid events that were read, ordered by tick; on 1 it is empty.
int ReadControllerBlock(FILE* stream, int64_t available, ControllerList& list);
// Writes the block at the stream's position; false when a write failed.
bool WriteControllerBlock(FILE* stream, const ControllerList& list);
// A name for the block the list writes: 16 lowercase hexadecimal digits of a hash of its bytes.
std::string ControllerStamp(const ControllerList& list);

// The same for a whole file. Reading returns 5 when the file cannot be opened (the list is then left as it
// was). Writing goes through a temporary file renamed over `path`, so a failed write keeps the old file.
int ReadControllerFile(const std::string& path, ControllerList& list);
bool WriteControllerFile(const std::string& path, const ControllerList& list);
