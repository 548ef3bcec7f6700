/*
 * Answers lookups in the tables that TypeBuilder fills, and makes components from them. A name
 * leads to a TypeInfo, whose factory builds the component; typeOf goes the other way, from a live
 * component to its TypeInfo. Lookups that find nothing return nullptr. The registry owns the
 * TypeInfo objects and components point back at them, so it must outlive every component it made.
 */
#include "platform/registry.h"

#include "platform/elements.h"
#include "platform/key_shortcuts.h"
#include "platform/state_switch.h"

namespace tr {

std::string_view fieldKindName(FieldKind kind) {
  switch (kind) {
    case FieldKind::Int:
      return "an integer";
    case FieldKind::IntArray:
      return "an array of integers";
    case FieldKind::Float:
      return "a number";
    case FieldKind::Bool:
      return "true or false";
    case FieldKind::String:
      return "a string";
    case FieldKind::Color:
      return "a colour [r, g, b, a]";
    case FieldKind::Object:
      return "an object name";
    case FieldKind::ObjectArray:
      return "an array of object names";
    case FieldKind::Sprite:
      return "a sprite id";
    case FieldKind::SpriteArray:
      return "an array of sprite ids";
    case FieldKind::Clip:
      return "a clip id";
    case FieldKind::ClipArray:
      return "an array of clip ids";
    case FieldKind::Bindings:
      return "an array of \"Object.Handler\" bindings";
  }
  // Reached only by a value outside the enum; with no default above, compilers can warn when a new
  // kind lacks a case.
  return "a value";
}

// The first match wins, so a field that inherit() put in front hides a later one of the same name.
// The pointer leads into a vector: registering another field on this type may invalidate it.
const FieldInfo* TypeInfo::field(std::string_view name) const {
  for (const auto& f : fields_) {
    if (f.name == name) return &f;
  }
  return nullptr;
}

const HandlerInfo* TypeInfo::handler(std::string_view name) const {
  auto it = handlers_.find(name);
  return it == handlers_.end() ? nullptr : &it->second;
}

std::unique_ptr<Component> TypeInfo::create() const {
  auto c = factory_();
  // The factory knows only the C++ class, so the link to the registered type is set here.
  c->type_ = this;
  return c;
}

const TypeInfo* Registry::find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* Registry::typeOf(const Component& component) const {
  // typeid gives the object's most derived class and the match is exact: an unregistered subclass
  // of Button yields nullptr, not the entry for Button.
  auto it = byType_.find(std::type_index(typeid(component)));
  return it == byType_.end() ? nullptr : it->second;
}

std::unique_ptr<Component> Registry::create(std::string_view name) const {
  const TypeInfo* info = find(name);
  return info ? info->create() : nullptr;
}

// Each member's C++ type selects its FieldKind, and a type without a FieldKindOf specialisation
// does not compile. inherit() copies what the base holds at that moment, so a type that builds on
// one of these must be registered after it.
void registerEngineTypes(Registry& registry) {
  registry.add<ImageElement>("Image")
      .field("sprite", &ImageElement::sprite)
      .field("color", &ImageElement::color)
      .field("catchesTaps", &ImageElement::catchesTaps);
  registry.add<TextElement>("Text")
      .field("text", &TextElement::text)
      .field("fontSize", &TextElement::fontSize)
      .field("color", &TextElement::color)
      .field("catchesTaps", &TextElement::catchesTaps);
  registry.add<Button>("Button").field("onTap", &Button::onTap);
  registry.add<Viewport>("Viewport");
  registry.add<SoundPlayer>("SoundPlayer");
  registry.add<Music>("Music").field("clip", &Music::clip);
  registry.add<KeyShortcut>("KeyShortcut").field("keys", &KeyShortcut::keys);
  registry.add<StateSwitch>("StateSwitch")
      .field("key", &StateSwitch::key)
      .field("values", &StateSwitch::values);
}

}  // namespace tr
