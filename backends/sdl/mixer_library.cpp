/*
 * Fills the struct's function pointers from the mixer library at run time; they may be called only
 * after load() has returned true. The first outcome, good or bad, is kept in the object and
 * repeated by later calls. A library lacking even one of the functions counts as not loaded.
 */
#include "backends/sdl/mixer_library.h"

#include <SDL.h>

namespace tr::sdl {

namespace {

// Records only the first name not found, so load() can run through all lookups and judge them once
// at the end.
template <class F>
bool find(void* handle, const char* name, F& function, std::string& missing) {
  function = reinterpret_cast<F>(SDL_LoadFunction(handle, name));
  if (function == nullptr && missing.empty()) missing = name;
  return function != nullptr;
}

}  // namespace

bool MixerLibrary::load(std::string& error) {
  if (tried_) {
    error = error_;
    return handle_ != nullptr;
  }
  // Set before the attempt, so that a failure is remembered as well as a success.
  tried_ = true;
  void* handle = SDL_LoadObject(TR_MIXER_LIBRARY);
  if (handle == nullptr) {
    error_ = std::string("cannot load ") + TR_MIXER_LIBRARY +
             " (package libsdl2-mixer-2.0-0): " + SDL_GetError();
    error = error_;
    return false;
  }
  std::string missing;
  find(handle, "Mix_OpenAudioDevice", OpenAudioDevice, missing);
  find(handle, "Mix_CloseAudio", CloseAudio, missing);
  find(handle, "Mix_AllocateChannels", AllocateChannels, missing);
  find(handle, "Mix_ReserveChannels", ReserveChannels, missing);
  find(handle, "Mix_GroupChannels", GroupChannels, missing);
  find(handle, "Mix_GroupOldest", GroupOldest, missing);
  find(handle, "Mix_Volume", Volume, missing);
  find(handle, "Mix_SetPostMix", SetPostMix, missing);
  find(handle, "Mix_RegisterEffect", RegisterEffect, missing);
  find(handle, "Mix_UnregisterAllEffects", UnregisterAllEffects, missing);
  find(handle, "Mix_QuickLoad_RAW", QuickLoad_RAW, missing);
  find(handle, "Mix_FreeChunk", FreeChunk, missing);
  find(handle, "Mix_PlayChannelTimed", PlayChannelTimed, missing);
  find(handle, "Mix_HaltChannel", HaltChannel, missing);
  find(handle, "Mix_Playing", Playing, missing);
  find(handle, "Mix_Pause", Pause, missing);
  find(handle, "Mix_Resume", Resume, missing);
  // With Mix_GroupOldest and Mix_Pause both absent, the message names Mix_GroupOldest, the one
  // looked up first.
  if (!missing.empty()) {
    error = std::string(TR_MIXER_LIBRARY) + " has no " + missing + " (SDL2_mixer 2.6 or later)";
    SDL_UnloadObject(handle);
    // No function of a library that is gone may stay behind; the answer stays for later calls.
    *this = MixerLibrary{};
    // The reset cleared this flag too; left false, the next call would load the library again.
    tried_ = true;
    error_ = error;
    return false;
  }
  // Stored only now, so a non-null handle_ means that every pointer is set.
  handle_ = handle;
  return true;
}

}  // namespace tr::sdl
