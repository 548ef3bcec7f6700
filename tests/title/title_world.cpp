/*
 * Sets up the shared test engine: it registers the engine's and the title's types, and finds
 * screens by name in a map that each test fills. A name that is not in the map yields an error
 * text and no screen.
 */
#include "title_world.h"

#include <gtest/gtest.h>

#include "game/title/register_title.h"

namespace tr::testing {

TitleWorld::TitleWorld()
    : engine(registry, EngineServices{store, audio, browser, adverts, random, log, config},
             [this](const std::string& name, std::string& error) -> std::unique_ptr<Screen> {
               auto it = screens.find(name);
               if (it == screens.end()) {
                 error = "no such screen in this test";
                 return nullptr;
               }
               return it->second();
             }) {
  registerEngineTypes(registry);
  registerTitleTypes(registry);
}

void TitleWorld::call(Component& component, const std::string& handler) {
  const TypeInfo* type = registry.typeOf(component);
  // A failed ASSERT returns from this helper only; the test that called it goes on, already marked
  // as failed.
  ASSERT_NE(type, nullptr);
  const HandlerInfo* h = type->handler(handler);
  ASSERT_NE(h, nullptr) << type->name() << " has no handler " << handler;
  engine.call(component, *h);
}

void TitleWorld::wait(double seconds, float frameTime) {
  // Counted in frames so that a whole number of exact binary frame times lands exactly.
  const auto frames = static_cast<long>(seconds / frameTime + 0.5);
  for (long i = 0; i < frames; ++i) engine.runFrame(frameTime);
}

std::string TitleWorld::screenName() const {
  return engine.currentScreen() ? engine.currentScreen()->name() : "";
}

}  // namespace tr::testing
