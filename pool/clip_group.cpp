/*
 * Turns a clip group number into its name, checking the range before the table lookup.
 */
#include "pool/clip_group.h"

const char* ClipGroupName(int32_t group) {
  static const char* const kNames[kClipGroupCount] = {"General", "Bass", "Drums",    "Effects", "Guitar",
                                                      "Layer",   "Loop", "Sequence", "Vocals"};
  return IsClipGroup(group) ? kNames[group] : "";
}
