#include "platform/elements.h"

#include "platform/component_host.h"
#include "platform/scene_object.h"

namespace tr {

void Button::press() {
  // Copy first: a binding may change this button's object (hide it, move it), never its
  // bindings, but the copy keeps the loop independent of that.
  const std::vector<Binding> bindings = onTap;
  for (const auto& b : bindings) {
    Component* target = b.target.get();
    if (target == nullptr || b.handler == nullptr) continue;
    host().callHandler(*target, *b.handler);
  }
}

void SoundPlayer::play(const ClipRef& clip) {
  if (clip) host().services().audio.playClip(*clip);
}

}  // namespace tr
