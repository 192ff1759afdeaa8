#pragma once
// The menus of the menu buttons: their strings (ui/menu_string.h) and item ids.
#include <cstdint>

inline constexpr const char* kFileMenu =
    "01New Project...,00,02Load Project...,03Save Project...,00,07Load Bundle...,06Save Bundle...,00,"
    "08Export MP3,11Export WAV,00,04Project Folder...,05Audio Pool...,12Project Properties...,00,10Exit Program";
enum FileMenuItem : int32_t {
  kNewProjectItem = 1,
  kLoadProjectItem = 2,
  kSaveProjectItem = 3,
  kProjectFolderItem = 4,
  kAudioPoolItem = 5,
  kSaveBundleItem = 6,
  kLoadBundleItem = 7,
  kExportMp3Item = 8,
  kExitProgramItem = 10,
  kExportWavItem = 11,
  kProjectPropertiesItem = 12,
};

// The Edit menu of the track view.
inline constexpr const char* kTrackEditMenu =
    "03Cut,04Copy,05Paste,00,09Select All,10Remove Selection,00,07Insert Clip from Pool...,00,06Divide Clip(s),"
    "01Delete Clip(s),02Duplicate Clip(s),14Clone Clip(s),15Quantize Clip(s),00,13Controllers...,08Mixdown...";
enum TrackEditMenuItem : int32_t {
  kInsertClipFromPoolItem = 7,
  kControllersItem = 13,
};
