#pragma once
// The menus of the menu buttons: their strings (ui/menu_string.h) and item ids.
#include <cstdint>
#include <string>

#include "ui/primitives.h"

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
  kDeleteItem = 1,
  kDuplicateItem = 2,
  kCutItem = 3,
  kCopyItem = 4,
  kPasteItem = 5,
  kDivideItem = 6,
  kInsertClipFromPoolItem = 7,
  kMixdownItem = 8,
  kSelectAllItem = 9,
  kRemoveSelectionItem = 10,
  kControllersItem = 13,
  kCloneItem = 14,
  kQuantizeItem = 15,
};

// The Options menu: each item opens its submenu 50 pixels to the right.
inline constexpr const char* kOptionsMenu = "01Markers,02Loop Points";
enum OptionsMenuItem : int32_t { kMarkersItem = 1, kLoopPointsItem = 2 };
inline constexpr int32_t kSubmenuOffset = 50;
inline constexpr const char* kMarkersMenu =
    "01Toggle Marker\tButton A,00,02Insert Marker,03Delete Marker,05Delete All Markers,00,04Edit Markers...";
enum MarkersMenuItem : int32_t {
  kToggleMarkerItem = 1,
  kInsertMarkerItem = 2,
  kDeleteMarkerItem = 3,
  kEditMarkersItem = 4,
  kDeleteAllMarkersItem = 5,
};
inline constexpr const char* kLoopPointsMenu = "01Set Loop Start,02Set Loop End,00,03Clear Loop Points";
enum LoopPointsMenuItem : int32_t { kSetLoopStartItem = 1, kSetLoopEndItem = 2, kClearLoopPointsItem = 3 };

// The Setup menu: its switches, and "Landscape Mode" unless the display is square.
enum SetupMenuItem : int32_t {
  kMetronomeItem = 1,
  kMetronomeSetupItem = 2,
  kAudioSetupItem = 3,
  kCountInItem = 4,
  kFollowCursorItem = 5,
  kLandscapeModeItem = 6,
  kSpeedTestItem = 7,
  kRecordMonitorItem = 8,
  kBarsBeatsItem = 9,
  kShowClipLabelsItem = 10,
  kRenderClipPreviewsItem = 11,
  kLoopModeItem = 12,
  kMuteDuringRecordItem = 13,
  kSyncThreadsItem = 14,
  kAboutItem = 15,
};
std::string SetupMenu(bool squareDisplay);

// The Edit menu of the wave editor, with the Effects submenu 40 pixels right of it and 80 below its top.
inline constexpr const char* kWaveEditMenu =
    "01Cut,02Copy,03Paste,00,15Clip from Selection,00,05Fade In,06Fade Out,00,11Effects,00,04Clear,"
    "14Insert Space,10Reverse,07Gain,08Normalize,09Remove DC Offset,12Time Stretch,00,13Label Clip";
enum WaveEditMenuItem : int32_t {
  kWaveCutItem = 1,
  kWaveCopyItem = 2,
  kWavePasteItem = 3,
  kClearItem = 4,
  kFadeInItem = 5,
  kFadeOutItem = 6,
  kGainItem = 7,
  kNormalizeItem = 8,
  kRemoveDcOffsetItem = 9,
  kReverseItem = 10,
  kEffectsItem = 11,
  kTimeStretchItem = 12,
  kLabelClipItem = 13,
  kInsertSpaceItem = 14,
  kClipFromSelectionItem = 15,
};
// The item ids are the effect types.
inline constexpr const char* kWaveEffectsMenu =
    "01Digital Delay,02Chorus,03Digital Reverb,04Phaser,05Tremelo,06Equalizer,07Pitch Shift,08Filter Factory,"
    "10Tone Boost";
inline constexpr Point kWaveEffectsOffset{40, 80};

// The Edit menu of the mixer.
inline constexpr const char* kMixerEditMenu =
    "01Reset Mixer,02Reset Pan and Faders,00,03Disable All Aux Send Effects,04Disable All Insert Effects,00,"
    "06Remove All Record Insert Effects,00,07Delete All Controllers,00,05Modify All Faders";
enum MixerEditMenuItem : int32_t {
  kResetMixerItem = 1,
  kResetPanAndFadersItem = 2,
  kDisableAuxSendsItem = 3,
  kDisableInsertsItem = 4,
  kModifyAllFadersItem = 5,
  kRemoveRecordInsertsItem = 6,
  kDeleteAllControllersItem = 7,
};
