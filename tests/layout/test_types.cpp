/*
 * Supplies the component types the layout tests load: the problems a Controller reports about its
 * own values, and the names under which a layout reaches fields and handlers. Those names are
 * plain strings, separate from the C++ method names.
 */
#include "tests/layout/test_types.h"

namespace tr::test {

void Controller::checkLayout(std::vector<std::string>& problems) const {
  if (frames.size() < 2) {
    problems.push_back("frames needs at least 2 sprites, has " + std::to_string(frames.size()));
  }
  // Written as a negation so that NaN is refused along with 0 and negatives. Both checks append,
  // so no frames and speed 0 give two problems.
  if (!(speed > 0)) problems.push_back("speed must be above 0");
}

void registerTestTypes(Registry& registry) {
  registerEngineTypes(registry);
  registry.add<Controller>("Controller")
      .field("count", &Controller::count)
      .field("speed", &Controller::speed)
      .field("enabled", &Controller::enabled)
      .field("label", &Controller::label)
      .field("tint", &Controller::tint)
      .field("steps", &Controller::steps)
      .field("target", &Controller::target)
      .field("targets", &Controller::targets)
      .field("icon", &Controller::icon)
      .field("frames", &Controller::frames)
      .field("sound", &Controller::sound)
      .field("sounds", &Controller::sounds)
      .field("onDone", &Controller::onDone)
      .field("secret", &Controller::secret, Access::Private)
      .handler("Open", &Controller::open)
      .handler("Close", &Controller::close, Access::Private);
  registry.add<Helper>("Helper")
      .handler("Open", &Helper::open)
      .handler("Poke", &Helper::poke)
      .handler("Shut", &Helper::shut);
  // The name "Shut" leads to close() here.
  registry.add<Latch>("Latch").handler("Shut", &Latch::close, Access::Private);
}

}  // namespace tr::test
