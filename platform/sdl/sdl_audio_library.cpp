/*
 * Binds SDL's audio functions at run time with dlopen and dlsym. Load runs once and leaves either
 * a full table or an error text. InitSubSystem doubles as the success mark, so LoadSdlAudioLibrary
 * tests that pointer alone.
 */
#include "platform/sdl/sdl_audio_library.h"

#include <dlfcn.h>

namespace {

// SDL 2's stable name, the one its package installs for programs (not the development link).
constexpr const char* kSdlLibrary = "libSDL2-2.0.so.0";

struct Loaded {
  SdlAudioLibrary functions{};
  std::string error;
};

template <typename Function>
bool Resolve(void* library, const char* name, Function& function, std::string& error) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  if (!function) error = std::string(kSdlLibrary) + " has no " + name;
  return function != nullptr;
}

Loaded Load() {
  Loaded loaded;
  // Never closed: SDL's threads and its atexit handlers outlive any one driver.
  void* library = dlopen(kSdlLibrary, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* reason = dlerror();
    loaded.error = reason ? reason : kSdlLibrary;
    return loaded;
  }
  SdlAudioLibrary& f = loaded.functions;
  std::string& e = loaded.error;
  // The chain stops at the first missing symbol, so the error names that one and the later
  // pointers stay null.
  const bool all = Resolve(library, "SDL_InitSubSystem", f.InitSubSystem, e) &&
                   Resolve(library, "SDL_QuitSubSystem", f.QuitSubSystem, e) &&
                   Resolve(library, "SDL_GetError", f.GetError, e) &&
                   Resolve(library, "SDL_GetNumAudioDevices", f.GetNumAudioDevices, e) &&
                   Resolve(library, "SDL_GetAudioDeviceName", f.GetAudioDeviceName, e) &&
                   Resolve(library, "SDL_OpenAudioDevice", f.OpenAudioDevice, e) &&
                   Resolve(library, "SDL_CloseAudioDevice", f.CloseAudioDevice, e) &&
                   Resolve(library, "SDL_PauseAudioDevice", f.PauseAudioDevice, e) &&
                   Resolve(library, "SDL_LockAudioDevice", f.LockAudioDevice, e) &&
                   Resolve(library, "SDL_UnlockAudioDevice", f.UnlockAudioDevice, e);
  // When a later lookup fails InitSubSystem is already set; clearing it keeps a partial table from
  // passing as a whole one.
  if (!all) f.InitSubSystem = nullptr;
  return loaded;
}

}  // namespace

const SdlAudioLibrary* LoadSdlAudioLibrary(std::string& error) {
  // A local static is initialised once, even with several threads calling, so a failed load is not
  // tried again and later callers get the same error.
  static const Loaded loaded = Load();
  if (!loaded.functions.InitSubSystem) {
    error = loaded.error;
    return nullptr;
  }
  return &loaded.functions;
}
