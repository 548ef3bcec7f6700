/*
 * Builds the engine on recording devices and supplies it with screens made in test code. A test
 * fills a screen from newScreen(), then show() makes the engine ask the factory for it by name,
 * which moves it out of the map.
 */
#include "engine_fixture.h"

namespace tr::testing {

namespace {
void describeProbe(Registry& registry) {
  auto b = registry.add<Probe>("Probe");
  b.field("value", &Probe::value);
  // A family of numbered steps, registered by one loop around one implementation.
  for (int n = 1; n <= 5; ++n) {
    // Each handler copies n, since it runs long after the loop variable has gone.
    b.handler(
        "STEP_" + std::to_string(n), [n](Probe& p) { p.note("STEP_" + std::to_string(n)); },
        Access::Private);
  }
  b.handler("AskNow", [](Probe& p) {
    p.note("AskNow");
    p.ask("STEP_1", 0);
  });
  b.handler(
      "AskNowLater",
      [](Probe& p) {
        p.note("AskNowLater");
        p.ask("STEP_1", 0);
      },
      Access::Private);
  b.handler("Bump", [](Probe& p) {
    ++p.value;
    p.note("Bump");
  });
}
}  // namespace

EngineFixture::EngineFixture()
    : engine(registry, EngineServices{store, audio, browser, adverts, random, log, config},
             [this](const std::string& name, std::string& error) -> std::unique_ptr<Screen> {
               auto it = built.find(name);
               if (it == built.end()) {
                 error = "not built by the test";
                 return nullptr;
               }
               auto s = std::move(it->second);
               // Erasing the entry frees the name, so a test can build and show another screen
               // under it.
               built.erase(it);
               return s;
             }) {
  registerEngineTypes(registry);
  describeProbe(registry);
}

Screen& EngineFixture::newScreen(const std::string& name) {
  // Reusing a name before it is shown destroys the earlier screen and leaves references to it
  // dangling.
  built[name] = std::make_unique<Screen>(name);
  return *built[name];
}

Probe& EngineFixture::addProbe(Screen& screen, const std::string& objectName) {
  Probe& p = screen.addRoot(objectName).add<Probe>();
  // Set this before show(), because note() drops events while the journal is null.
  p.journal = &journal;
  return p;
}

void EngineFixture::show(const std::string& name) {
  ASSERT_TRUE(engine.showScreen(name));
}

}  // namespace tr::testing
