/*
 * Implements a controller whose handlers each exercise one service of the engine, such as delayed
 * calls, sound, settings, random numbers or screen changes, and registers it for the runner's test
 * layouts. Results are left where a scenario can check them: in the trail of names, in score, or
 * on the target objects and devices. Fields and handlers are reached by their registered names, so
 * the strings in registerRunnerTestTypes are what layouts and scenarios depend on.
 */
#include "runner_types.h"

#include "platform/devices.h"
#include "platform/scene_object.h"
#include "platform/settings_store.h"

namespace tr::testing {

// Joins the names with commas and none in front, so two notes read "AskNow,Soon".
void RunnerProbe::note(const std::string& what) {
  trail += (trail.empty() ? "" : ",") + what;
}

// Late is asked before Early but falls due after it, so the trail shows whether calls run by due
// time or in the order asked.
void RunnerProbe::askLater() {
  note("AskLater");
  invoke("Late", 0.5f);
  invoke("Early", 0.2f);
  invoke("Tie", 0.5f);  // due with Late, asked after it
}

void RunnerProbe::askNow() {
  // Noted before the call is asked for, so AskNow comes first in the trail however soon Soon runs.
  note("AskNow");
  invoke("Soon", 0);
}

// Asks for a step that no handler is registered under, to exercise a delayed call whose name
// cannot be found.
void RunnerProbe::askMissing() {
  invoke("NoSuchStep", 0.1f);
}

void RunnerProbe::playChime() {
  if (auto* player = object().getComponent<SoundPlayer>()) player->play(chime);
}

// Does nothing without a SoundPlayer on the same object or with fewer than two sounds in the
// layout.
void RunnerProbe::playSecond() {
  auto* player = object().getComponent<SoundPlayer>();
  if (player != nullptr && sounds.size() > 1) player->play(sounds[1]);
}

void RunnerProbe::openSite() {
  browser().open(site);
}

void RunnerProbe::hideSecondTarget() {
  if (targets.size() > 1) setActive(targets[1], false);
}

void RunnerProbe::moveFirstTarget() {
  if (!targets.empty()) setPosition(targets[0], Vec3{10, 20.5f, 3});
}

void RunnerProbe::save() {
  settings().setInt("PROBE_SCORE", score);
}

void RunnerProbe::roll() {
  // The number goes into score, a registered field, so runs with the same or another seed can be
  // compared.
  score = random().range(0, 1000000);
}

void RunnerProbe::nextScreen() {
  loadScreen("RunnerSecond");
}

void RunnerProbe::brokenScreen() {
  loadScreen("NoSuchScreen");
}

// The engine's types must be registered first, because the last line looks up "Button" and
// dereferences the result.
void registerRunnerTestTypes(Registry& registry) {
  registerEngineTypes(registry);
  auto probe = registry.add<RunnerProbe>("Probe");
  probe.field("score", &RunnerProbe::score)
      .field("speed", &RunnerProbe::speed)
      .field("armed", &RunnerProbe::armed)
      .field("label", &RunnerProbe::label)
      .field("site", &RunnerProbe::site)
      .field("counts", &RunnerProbe::counts)
      .field("target", &RunnerProbe::target)
      .field("targets", &RunnerProbe::targets)
      .field("pictures", &RunnerProbe::pictures)
      .field("chime", &RunnerProbe::chime)
      .field("sounds", &RunnerProbe::sounds)
      .field("trail", &RunnerProbe::trail, Access::Private)
      .field("updates", &RunnerProbe::updates, Access::Private);
  // Handlers that only note their name.
  for (const char* name : {"TapBackdrop", "TapLeft", "TapRight", "TapInside", "TapUnder",
                           "TapGlass", "TapHidden", "First", "Second", "Third"}) {
    // The lambda keeps a copy of the pointer, not of the text. That holds because the names are
    // string literals, which outlive the loop and the registry.
    probe.handler(name, [name](RunnerProbe& p) { p.note(name); });
  }
  // The targets of the delayed calls in askLater and askNow, registered as private so that they
  // stand for steps and not for public handlers.
  for (const char* name : {"Late", "Early", "Tie", "Soon"}) {
    probe.handler(
        name, [name](RunnerProbe& p) { p.note(name); }, Access::Private);
  }
  probe.handler("AskLater", &RunnerProbe::askLater)
      .handler("AskNow", &RunnerProbe::askNow)
      .handler("AskMissing", &RunnerProbe::askMissing)
      .handler("PlayChime", &RunnerProbe::playChime)
      .handler("PlaySecond", &RunnerProbe::playSecond)
      .handler("OpenSite", &RunnerProbe::openSite)
      .handler("HideSecondTarget", &RunnerProbe::hideSecondTarget)
      .handler("MoveFirstTarget", &RunnerProbe::moveFirstTarget)
      .handler("Save", &RunnerProbe::save)
      .handler("Roll", &RunnerProbe::roll)
      .handler("NextScreen", &RunnerProbe::nextScreen)
      .handler("BrokenScreen", &RunnerProbe::brokenScreen);
  // Inherits what is registered for Button, so a layout can set up a NeverButton with the same
  // fields.
  registry.add<NeverButton>("NeverButton").inherit(*registry.find("Button"));
}

}  // namespace tr::testing
