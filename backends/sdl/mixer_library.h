#pragma once

// Inside the SDL backend only: its public headers do not include SDL.

#include <SDL_mixer.h>

#include <string>

namespace tr::sdl {

// SDL2_mixer, loaded when the sound device is opened instead of with the program. It brings
// some thirty libraries of its own (players of music formats the game never plays: MIDI,
// tracker modules, MP3, FLAC...), and loading and linking them all would hold up the first
// frame; the game hands the mixer plain samples only. Once loaded it stays for the rest of
// the process: not every library it brings survives being unloaded.
struct MixerLibrary {
  // Loads the library and finds every function below; false, with the reason, when it
  // cannot (the game then plays silently). Loads once; later calls answer the same.
  bool load(std::string& error);

  decltype(&::Mix_OpenAudioDevice) OpenAudioDevice = nullptr;
  decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&::Mix_ReserveChannels) ReserveChannels = nullptr;
  decltype(&::Mix_GroupChannels) GroupChannels = nullptr;
  decltype(&::Mix_GroupOldest) GroupOldest = nullptr;
  decltype(&::Mix_Volume) Volume = nullptr;
  decltype(&::Mix_SetPostMix) SetPostMix = nullptr;
  decltype(&::Mix_RegisterEffect) RegisterEffect = nullptr;
  decltype(&::Mix_UnregisterAllEffects) UnregisterAllEffects = nullptr;
  decltype(&::Mix_QuickLoad_RAW) QuickLoad_RAW = nullptr;
  decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&::Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
  decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&::Mix_Playing) Playing = nullptr;
  decltype(&::Mix_Pause) Pause = nullptr;
  decltype(&::Mix_Resume) Resume = nullptr;

  // Plays `chunk` on `channel` (-1: the first free one), `loops` more times (-1: for ever).
  int PlayChannel(int channel, Mix_Chunk* chunk, int loops) const {
    return PlayChannelTimed(channel, chunk, loops, -1);
  }

 private:
  void* handle_ = nullptr;
  bool tried_ = false;
  std::string error_;
};

}  // namespace tr::sdl
