#pragma once

#include <string>
#include <string_view>

#include "platform/component.h"

namespace tr {

class Button;
class Engine;

// Lets keys work an on-screen control: placed beside a Button, it names the keys
// ("Left", "Backspace Escape", ...) that press that button. A key does what a tap at the
// control's centre would do, so it works exactly when the control could be tapped: shown,
// and not lying under something else that catches the tap.
class KeyShortcut : public Component {
 public:
  std::string keys;  // key names, separated by spaces

  bool listens(std::string_view key) const;
  bool takesPartInFrames() const override { return false; }
};

// Presses the topmost control listening to `key` that a tap could reach. Returns the button
// pressed, or nullptr when no control took the key.
Button* pressKey(Engine& engine, std::string_view key);

}  // namespace tr
