#pragma once

#include <cstdint>

#include "platform/assets.h"
#include "platform/component.h"
#include "platform/ref.h"
#include "platform/registry.h"

namespace tr {

class SoundPlayer;

// The title screen's controller, on the object "TitleManager": the loading screen and its
// fade, New Game (with a confirmation when a saved game exists), Load Game and the privacy
// link. A game is "chosen" by showing Fadewall and loading "GameScene" five seconds later.
class TitleManager : public Component {
 public:
  ClipRef GAME;
  ClipRef push2;
  ClipRef song1;
  // 1 once a game has been started (mirrors the store's marker); the full-screen advert
  // reads it.
  int32_t Date2 = 0;
  ObjectRef Fadewall;
  ObjectRef NewGameCheck;
  ObjectRef Load_Gamen;
  ObjectRef Fadeinwall;
  ObjectRef NoSavedGame;  // the line that answers Load Game when there is no game to load

  // Registers every field and handler under its layout name.
  static void describe(TypeBuilder<TitleManager>& type);

  void start() override;

  // Bound to the title screen's controls.
  void PushNewGame();
  void NewGameCheck_Yes();
  void NewGameCheck_No();
  void PushLoadGame();
  void AAPush_Puraibasi();
  void Song1();

 private:
  // Delayed steps, reached only through invoke().
  void LoadDelete();
  void FadeinDelete();
  void GAMESCENE();
  void NoSavedGameDelete();

  // The steps New Game and Yes share: wipe the store, start the game screen's countdown
  // and leave the marker that a game exists.
  void startNewGame();
  void play(const ClipRef& clip) const;

  Ref<SoundPlayer> audioSource_;
  // Load Game presses still answered by the line; it goes a while after the last of them.
  int noSavedGameShown_ = 0;
};

}  // namespace tr
