#include "game/navigation/move_manager.h"
#include "platform/app_config.h"
#include "platform/config/app_settings_keys.h"
#include "platform/devices.h"
#include "platform/scene_object.h"

// The ending after the last door, its two buttons and the music switch.

namespace tr {

namespace {

constexpr Vec3 kTitleClearPlace{500, 0, 0};
constexpr float kEndingStepSeconds = 4.0f;

}  // namespace

void MoveManager::CLEAR_Display() {
  setPosition(Title_Clear, kTitleClearPlace);
  setActive(Clear_fadein, true);
  invoke("congratulation", kEndingStepSeconds);
}

void MoveManager::congratulation() {
  setActive(Congratulation, true);
  invoke("OPENURL", kEndingStepSeconds);
}

void MoveManager::OPENURL() {
  setActive(OPENURL_Gamen, true);
}

void MoveManager::AAPush_Another() {
  loadScreen("TitleScene");
}

void MoveManager::AAPush_Review() {
  // An address the settings file refused was left out of the config and reads as ""; the
  // browser refuses anything but http: and https: with a message of its own.
  const std::string_view address = config().text(kStorePageUrlKey);
  if (!address.empty()) browser().open(address);
}

void MoveManager::AABgmOnOff() {
  BGM_In = BGM_In == 0 ? 1 : 0;
}

}  // namespace tr
