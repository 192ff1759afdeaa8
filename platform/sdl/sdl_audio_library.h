#pragma once
// SDL's audio functions, looked up in SDL's shared library when the first sound device is wanted. A
// program that links SDL for its window gets the same library back; one that only sometimes plays (the
// command-line tool) loads SDL, and the fifty libraries SDL pulls in, only when it does.
#include <SDL2/SDL.h>

#include <string>

struct SdlAudioLibrary {
  decltype(&SDL_InitSubSystem) InitSubSystem;
  decltype(&SDL_QuitSubSystem) QuitSubSystem;
  decltype(&SDL_GetError) GetError;
  decltype(&SDL_GetNumAudioDevices) GetNumAudioDevices;
  decltype(&SDL_GetAudioDeviceName) GetAudioDeviceName;
  decltype(&SDL_OpenAudioDevice) OpenAudioDevice;
  decltype(&SDL_CloseAudioDevice) CloseAudioDevice;
  decltype(&SDL_PauseAudioDevice) PauseAudioDevice;
  decltype(&SDL_LockAudioDevice) LockAudioDevice;
  decltype(&SDL_UnlockAudioDevice) UnlockAudioDevice;
};

// The functions, loaded on the first call and kept until the program ends; null, with the reason in
// `error`, when SDL cannot be loaded or lacks one of them.
const SdlAudioLibrary* LoadSdlAudioLibrary(std::string& error);
