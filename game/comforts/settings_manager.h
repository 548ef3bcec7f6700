#pragma once

#include <cstdint>
#include <string_view>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/registry.h"

namespace tr {

// The settings panel, on the object "SettingsManager" of the title and game screens: music
// and sound volume and mute, applied at once; full screen where the window offers it; and
// on the game screen a way back to the title screen. Everything is kept in the store under
// keys of its own ("SETTING_..."), none of the saved game's, and kept through New Game,
// which empties the store.
class SettingsManager : public Component {
 public:
  ObjectRef SettingsPanel;
  ObjectRef MusicValue;
  ObjectRef SoundValue;
  ObjectRef MuteValue;
  ObjectRef FullscreenRow;
  ObjectRef FullscreenValue;
  ObjectRef LeaveCheck;  // "back to the title?", on the game screen
  int32_t musicLevel = kLevels;
  int32_t soundLevel = kLevels;
  int32_t mute = 0;
  int32_t fullscreen = 0;

  static constexpr int32_t kLevels = 10;
  static constexpr std::string_view kMusicKey = "SETTING_MUSIC_VOLUME";
  static constexpr std::string_view kSoundKey = "SETTING_SOUND_VOLUME";
  static constexpr std::string_view kMuteKey = "SETTING_MUTE";

  static void describe(TypeBuilder<SettingsManager>& type);

  void start() override;
  void update(float frameTime) override;

  // Bound to the settings control and the panel's controls.
  void PushSettings();
  void PushSettingsClose();
  void PushMusicDown() { setLevels(musicLevel - 1, soundLevel); }
  void PushMusicUp() { setLevels(musicLevel + 1, soundLevel); }
  void PushSoundDown() { setLevels(musicLevel, soundLevel - 1); }
  void PushSoundUp() { setLevels(musicLevel, soundLevel + 1); }
  void PushMute();
  void PushFullscreen();
  void PushToTitleAsk();
  void PushToTitleNo();
  void PushToTitle();

 private:
  void setLevels(int32_t music, int32_t sound);
  void apply();
  void write();
  void showValues();
  bool kept_ = false;  // the player's choices are in the store (defaults are never written)
};

}  // namespace tr
