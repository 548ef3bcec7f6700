/*
 * Reads one saved integer, finds its index in the list of values and activates the child at that
 * index while deactivating the others. This is repeated on start and on every update, so no change
 * notice from the store is needed.
 */
#include "platform/state_switch.h"

#include <algorithm>

#include "platform/scene_object.h"
#include "platform/settings_store.h"

namespace tr {

void StateSwitch::start() {
  apply();
}

void StateSwitch::update(float frameTime) {
  (void)frameTime;
  apply();
}

int StateSwitch::childFor(int32_t value) const {
  // The first match wins: with values {0, 2}, a stored 2 gives child 1 and a stored 5 gives -1.
  const auto at = std::find(values.begin(), values.end(), value);
  return at == values.end() ? -1 : static_cast<int>(at - values.begin());
}

void StateSwitch::apply() {
  const int shown = childFor(settings().getInt(key, 0));
  const auto& children = object().children();
  for (size_t i = 0; i < children.size(); ++i) {
    // An index of -1 equals no child's, so an unmatched value hides them all.
    children[i]->setActive(static_cast<int>(i) == shown);
  }
}

void StateSwitch::checkLayout(std::vector<std::string>& problems) const {
  if (key.empty()) problems.push_back("key must name the saved value to follow");
  if (values.empty()) problems.push_back("values must give the value of each child");
  // Fewer values than children is allowed; the surplus children just stay hidden.
  if (values.size() > object().children().size()) {
    problems.push_back("values has " + std::to_string(values.size()) + " entries for " +
                       std::to_string(object().children().size()) + " children");
  }
  for (size_t i = 0; i < values.size(); ++i) {
    // Counts only the entries before this one, so {1, 3, 1} reports values[2] alone. The child of
    // a repeated value could never be shown, as the lookup stops at the first.
    if (std::count(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(i), values[i])) {
      problems.push_back("values[" + std::to_string(i) + "]: " + std::to_string(values[i]) +
                         " is given twice");
    }
  }
}

}  // namespace tr
