#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace tr {

// A picture. Pictures are compared by identity: two sprites are the same only when they are
// the same object, whatever they show.
struct Sprite {
  std::string id;      // the layout's name for it
  std::string source;  // a file under assets/ ("pictures/title.svg") or "emoji:<glyphs>"
};

// A sound clip; `source` names a recipe of assets/sounds/recipes.json.
struct Clip {
  std::string id;
  std::string source;
};

// Sprites drawn with an emoji font instead of from a picture file.
constexpr std::string_view kEmojiPrefix = "emoji:";
inline bool isEmoji(std::string_view source) {
  return source.substr(0, kEmojiPrefix.size()) == kEmojiPrefix;
}

using SpriteRef = std::shared_ptr<const Sprite>;
using ClipRef = std::shared_ptr<const Clip>;

}  // namespace tr
