/*
 * Runs the title screen as a chain of delayed steps and button handlers. Start hides the loading
 * picture after 5 seconds and the fade-in wall 2.5 seconds later, at about 7.5. Date2, restored
 * from the store, decides what the buttons do: New Game asks first when it is not 0, and Load Game
 * goes on only when it is 1. Both paths end by raising Fadewall and scheduling the change to the
 * game screen.
 */
#include "game/title/title_manager.h"

#include "game/title/saved_keys.h"
#include "platform/app_config.h"
#include "platform/config/app_settings_keys.h"
#include "platform/devices.h"
#include "platform/elements.h"
#include "platform/scene_object.h"
#include "platform/settings_store.h"

namespace tr {

namespace {
constexpr float kLoadingSeconds = 5.0f;
constexpr float kFadeInSeconds = 2.5f;
constexpr float kStartDelaySeconds = 5.0f;
constexpr float kNoSavedGameSeconds = 3.0f;
}  // namespace

// Delayed steps are registered as well, because invoke finds a handler by its name; the strings
// here and in the invoke calls must match.
void TitleManager::describe(TypeBuilder<TitleManager>& type) {
  type.field("GAME", &TitleManager::GAME)
      .field("push2", &TitleManager::push2)
      .field("song1", &TitleManager::song1)
      .field("Date2", &TitleManager::Date2)
      .field("Fadewall", &TitleManager::Fadewall)
      .field("NewGameCheck", &TitleManager::NewGameCheck)
      .field("Load_Gamen", &TitleManager::Load_Gamen)
      .field("Fadeinwall", &TitleManager::Fadeinwall)
      .field("NoSavedGame", &TitleManager::NoSavedGame)
      .handler("PushNewGame", &TitleManager::PushNewGame)
      .handler("NewGameCheck_Yes", &TitleManager::NewGameCheck_Yes)
      .handler("NewGameCheck_No", &TitleManager::NewGameCheck_No)
      .handler("PushLoadGame", &TitleManager::PushLoadGame)
      .handler("AAPush_Puraibasi", &TitleManager::AAPush_Puraibasi)
      .handler("Song1", &TitleManager::Song1)
      .handler("LoadDelete", &TitleManager::LoadDelete, Access::Private)
      .handler("FadeinDelete", &TitleManager::FadeinDelete, Access::Private)
      .handler("GAMESCENE", &TitleManager::GAMESCENE, Access::Private)
      .handler("NoSavedGameDelete", &TitleManager::NoSavedGameDelete, Access::Private);
}

void TitleManager::start() {
  restoreFlag(settings(), kDate2Key, Date2);
  audioSource_ = object().componentRef<SoundPlayer>();
  invoke("LoadDelete", kLoadingSeconds);
}

void TitleManager::LoadDelete() {
  setActive(Load_Gamen, false);
  setActive(Fadeinwall, true);
  invoke("FadeinDelete", kFadeInSeconds);
}

void TitleManager::FadeinDelete() {
  setActive(Fadeinwall, false);
}

void TitleManager::startNewGame() {
  // The wipe must come before the marker is written below, or it would erase the marker too. It
  // also clears the saved flags, so the game screen finds no old progress to restore.
  settings().deleteAll();
  play(GAME);
  invoke("GAMESCENE", kStartDelaySeconds);
  setActive(Fadewall, true);
  Date2 = 1;
  settings().setInt(kDate2Key, 1);
}

void TitleManager::PushNewGame() {
  if (Date2 != 0) {
    setActive(NewGameCheck, true);
    play(push2);
    return;
  }
  startNewGame();
}

void TitleManager::NewGameCheck_Yes() {
  startNewGame();
  setActive(NewGameCheck, false);
}

void TitleManager::NewGameCheck_No() {
  setActive(NewGameCheck, false);
  play(push2);
}

void TitleManager::PushLoadGame() {
  if (Date2 != 1) {
    // Nothing to load: say so, rather than leave the press unanswered.
    setActive(NoSavedGame, true);
    // Delayed calls cannot be cancelled, so each press is counted. With presses at 0 and 2
    // seconds, the call at 3 lowers the count to 1 and the line stays; the call at 5 reaches 0 and
    // hides it.
    ++noSavedGameShown_;
    invoke("NoSavedGameDelete", kNoSavedGameSeconds);
    return;
  }
  play(GAME);
  invoke("GAMESCENE", kStartDelaySeconds);
  setActive(Fadewall, true);
  setActive(NewGameCheck, false);
}

void TitleManager::AAPush_Puraibasi() {
  // An address the settings file refused was left out of the config and reads as "".
  const std::string_view address = config().text(kPrivacyPolicyUrlKey);
  if (!address.empty()) browser().open(address);
}

void TitleManager::Song1() {
  play(song1);
}

void TitleManager::NoSavedGameDelete() {
  if (--noSavedGameShown_ <= 0) {
    noSavedGameShown_ = 0;
    setActive(NoSavedGame, false);
  }
}

void TitleManager::GAMESCENE() {
  loadScreen("GameScene");
}

// With no player to be had, the clip is skipped and the caller's other steps still run.
void TitleManager::play(const ClipRef& clip) const {
  if (SoundPlayer* player = audioSource_.get()) player->play(clip);
}

}  // namespace tr
