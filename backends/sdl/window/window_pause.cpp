#include "backends/sdl/window/window_impl.h"

#include "platform/settings_store.h"

namespace tr::sdl {

void GameWindow::Impl::setPaused(PauseState::Reason reason, bool on, PersistentStore& store,
                                 AudioDevice& audio) {
  switch (pause.set(reason, on)) {
    case PauseState::Change::Paused:
      audio.pause();
      pointers->cancelAll();
      // The system may end a program in the background without a word.
      store.commit();
      break;
    case PauseState::Change::Resumed:
      audio.resume();
      if (pacer) pacer->restart();  // the time away does not count
      break;
    case PauseState::Change::None:
      break;
  }
}

}  // namespace tr::sdl
