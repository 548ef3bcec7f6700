#pragma once

#include <map>
#include <string>

#include "platform/assets.h"
#include "platform/layout/layout_json.h"
#include "platform/layout/layout_problems.h"
#include "platform/registry.h"
#include "platform/scene_object.h"

namespace tr::layout {

// What the names written in a layout refer to, once its whole tree is built.
struct LayoutNames {
  std::map<std::string, SceneObject*, std::less<>> objects;
  const std::map<std::string, SpriteRef, std::less<>>* sprites = nullptr;
  const std::map<std::string, ClipRef, std::less<>>* clips = nullptr;
};

// Sets `field` of `component` from the layout's value, by the field's kind. A value that
// does not fit is reported at `where` ("file: path: Type: field") and leaves the field as
// constructed; in an array only the bad elements stay empty, so the array keeps its length.
void setField(const FieldInfo& field, Component& component, const Json& value,
              const LayoutNames& names, const Where& where);

// A number that fits a float.
bool readFloat(const Json& value, const Where& where, float& out);
// true or false.
bool readBool(const Json& value, const Where& where, bool& out);
// A number from `lowest` to `highest`.
bool readFloatIn(const Json& value, const Where& where, float lowest, float highest, float& out);

}  // namespace tr::layout
