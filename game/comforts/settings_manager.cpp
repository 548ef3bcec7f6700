/*
 * Runs the settings panel on top of the settings store. start reads the stored levels and mute
 * into the fields and sends them to the audio service; each volume or mute press then changes the
 * fields, writes them back, applies them and redraws the texts. Full screen differs: its truth is
 * the store's value, and the field is only a copy made for display. update watches for an emptied
 * store and writes the choices again.
 */
#include "game/comforts/settings_manager.h"

#include <algorithm>
#include <string>

#include "platform/component_host.h"
#include "platform/devices.h"
#include "platform/elements.h"
#include "platform/scene_object.h"
#include "platform/settings_store.h"
#include "platform/window_settings.h"

namespace tr {

namespace {

// Does nothing when the reference is empty or its object has no text element.
void setText(const ObjectRef& object, const std::string& text) {
  SceneObject* o = object.get();
  if (TextElement* t = o ? o->getComponent<TextElement>() : nullptr) t->text = text;
}

// "7 / 10", or "off" at 0.
std::string levelText(int32_t level) {
  return level == 0 ? std::string("off")
                    : std::to_string(level) + " / " + std::to_string(SettingsManager::kLevels);
}

// Keeps a level within 0 to 10, so a press up at 10 asks for 11 and stays at 10. Stored values
// pass through here too.
int32_t clampLevel(int32_t level) {
  return std::clamp(level, int32_t{0}, SettingsManager::kLevels);
}

}  // namespace

void SettingsManager::describe(TypeBuilder<SettingsManager>& type) {
  type.field("SettingsPanel", &SettingsManager::SettingsPanel)
      .field("MusicValue", &SettingsManager::MusicValue)
      .field("SoundValue", &SettingsManager::SoundValue)
      .field("MuteValue", &SettingsManager::MuteValue)
      .field("FullscreenRow", &SettingsManager::FullscreenRow)
      .field("FullscreenValue", &SettingsManager::FullscreenValue)
      .field("LeaveCheck", &SettingsManager::LeaveCheck)
      .field("musicLevel", &SettingsManager::musicLevel)
      .field("soundLevel", &SettingsManager::soundLevel)
      .field("mute", &SettingsManager::mute)
      .field("fullscreen", &SettingsManager::fullscreen)
      .handler("PushSettings", &SettingsManager::PushSettings)
      .handler("PushSettingsClose", &SettingsManager::PushSettingsClose)
      .handler("PushMusicDown", &SettingsManager::PushMusicDown)
      .handler("PushMusicUp", &SettingsManager::PushMusicUp)
      .handler("PushSoundDown", &SettingsManager::PushSoundDown)
      .handler("PushSoundUp", &SettingsManager::PushSoundUp)
      .handler("PushMute", &SettingsManager::PushMute)
      .handler("PushFullscreen", &SettingsManager::PushFullscreen)
      .handler("PushToTitleAsk", &SettingsManager::PushToTitleAsk)
      .handler("PushToTitleNo", &SettingsManager::PushToTitleNo)
      .handler("PushToTitle", &SettingsManager::PushToTitle);
}

void SettingsManager::start() {
  const SettingsStore& store = settings();
  // With nothing stored, both volumes start at full.
  musicLevel = clampLevel(store.getInt(kMusicKey, kLevels));
  soundLevel = clampLevel(store.getInt(kSoundKey, kLevels));
  // Any stored value other than 1 counts as not muted.
  mute = store.getInt(kMuteKey, 0) == 1 ? 1 : 0;
  // Levels are never negative, so the default -1 can only mean that no choice was stored.
  // Untouched defaults then leave this false, and update writes nothing.
  kept_ = store.getInt(kMusicKey, -1) >= 0;
  apply();
  setActive(SettingsPanel, false);
  setActive(LeaveCheck, false);
}

// The music key stands for all three, because write stores them together.
void SettingsManager::update(float frameTime) {
  (void)frameTime;
  // New Game empties the whole store; the player's settings are not the game's to lose.
  if (kept_ && settings().getInt(kMusicKey, -1) < 0) write();
}

void SettingsManager::PushSettings() {
  // The texts are refreshed only by presses and here, so this must run for the panel to open with
  // current values.
  showValues();
  setActive(SettingsPanel, true);
}

void SettingsManager::PushSettingsClose() {
  // Closed along with the panel, or the question would still be active when the panel opens again.
  setActive(LeaveCheck, false);
  setActive(SettingsPanel, false);
}

void SettingsManager::PushMute() {
  // The levels stay as they are, so unmuting brings back the earlier volumes.
  mute = mute == 1 ? 0 : 1;
  write();
  apply();
  showValues();
}

void SettingsManager::PushFullscreen() {
  const int32_t now = settings().getInt(kFullscreenKey, -1);
  if (now < 0) return;  // no window that can go full screen
  // Only the store is written; showValues then reads the new value back from it.
  settings().setInt(kFullscreenKey, now == 1 ? 0 : 1);
  showValues();
}

void SettingsManager::PushToTitleAsk() {
  setActive(LeaveCheck, true);
}

void SettingsManager::PushToTitleNo() {
  setActive(LeaveCheck, false);
}

void SettingsManager::PushToTitle() {
  setActive(LeaveCheck, false);
  setActive(SettingsPanel, false);
  loadScreen("TitleScene");
}

// The four volume buttons come through here, each passing one level moved by a step and the other
// unchanged.
void SettingsManager::setLevels(int32_t music, int32_t sound) {
  musicLevel = clampLevel(music);
  soundLevel = clampLevel(sound);
  write();
  apply();
  showValues();
}

void SettingsManager::apply() {
  // Scales a level to a volume from 0 to 1: level 7 gives 7 * 0.1 = 0.7. Mute makes the share 0,
  // which silences both.
  const float share = mute == 1 ? 0.0f : 1.0f / static_cast<float>(kLevels);
  host().services().audio.setVolumes(static_cast<float>(musicLevel) * share,
                                     static_cast<float>(soundLevel) * share);
}

void SettingsManager::write() {
  SettingsStore& store = settings();
  store.setInt(kMusicKey, musicLevel);
  store.setInt(kSoundKey, soundLevel);
  store.setInt(kMuteKey, mute);
  // From now on update restores these values if the store loses them.
  kept_ = true;
}

void SettingsManager::showValues() {
  // -1 means no full screen value is stored: the text reads "off" and the whole row is hidden.
  const int32_t full = settings().getInt(kFullscreenKey, -1);
  fullscreen = full == 1 ? 1 : 0;
  setText(MusicValue, levelText(musicLevel));
  setText(SoundValue, levelText(soundLevel));
  setText(MuteValue, mute == 1 ? "on" : "off");
  setText(FullscreenValue, fullscreen == 1 ? "on" : "off");
  setActive(FullscreenRow, full >= 0);
}

}  // namespace tr
