#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/assets.h"
#include "platform/component.h"
#include "platform/ref.h"
#include "platform/types.h"

namespace tr {

class SceneObject;
struct HandlerInfo;

// Bindable by the layout, or reachable only as a delayed call (and by the script runner).
enum class Access { Public, Private };

// One action of a button: a handler of a component, resolved when the layout loads.
struct Binding {
  std::string text;  // "Object.Handler", as written in the layout
  Ref<Component> target;
  const HandlerInfo* handler = nullptr;
};

enum class FieldKind {
  Int,
  IntArray,
  Float,
  Bool,
  String,
  Color,
  Object,
  ObjectArray,
  Sprite,
  SpriteArray,
  Clip,
  ClipArray,
  Bindings,
};
std::string_view fieldKindName(FieldKind kind);

template <class T>
struct FieldKindOf;
#define TR_FIELD_KIND(T, K)                          \
  template <>                                        \
  struct FieldKindOf<T> {                            \
    static constexpr FieldKind value = FieldKind::K; \
    static constexpr bool watched = false;           \
  }
TR_FIELD_KIND(int32_t, Int);
TR_FIELD_KIND(std::vector<int32_t>, IntArray);
TR_FIELD_KIND(float, Float);
TR_FIELD_KIND(bool, Bool);
TR_FIELD_KIND(std::string, String);
TR_FIELD_KIND(Color, Color);
TR_FIELD_KIND(ObjectRef, Object);
TR_FIELD_KIND(std::vector<ObjectRef>, ObjectArray);
TR_FIELD_KIND(SpriteRef, Sprite);
TR_FIELD_KIND(std::vector<SpriteRef>, SpriteArray);
TR_FIELD_KIND(ClipRef, Clip);
TR_FIELD_KIND(std::vector<ClipRef>, ClipArray);
TR_FIELD_KIND(std::vector<Binding>, Bindings);
#undef TR_FIELD_KIND

struct FieldInfo {
  std::string name;
  FieldKind kind;
  Access access;
  std::function<void*(Component&)> address;
  // A WatchedInt (platform/watched_int.h): an Int whose reads by game logic are noted.
  bool watched = false;

  // The field of `c` as a T; nullptr when the kind does not match.
  template <class T>
  T* get(Component& c) const {
    if (FieldKindOf<T>::value != kind) return nullptr;
    return static_cast<T*>(address(c));
  }
};

struct HandlerInfo {
  std::string name;
  Access access;
  std::function<void(Component&)> run;
};

// What the registry knows of one component type: how to make it, its fields in declaration
// order and its handlers by their exact names.
class TypeInfo {
 public:
  const std::string& name() const { return name_; }
  const std::vector<FieldInfo>& fields() const { return fields_; }
  const FieldInfo* field(std::string_view name) const;
  const HandlerInfo* handler(std::string_view name) const;
  const std::map<std::string, HandlerInfo, std::less<>>& handlers() const { return handlers_; }
  std::unique_ptr<Component> create() const;

 private:
  friend class Registry;
  template <class C>
  friend class TypeBuilder;
  std::string name_;
  std::function<std::unique_ptr<Component>()> factory_;
  std::vector<FieldInfo> fields_;
  std::map<std::string, HandlerInfo, std::less<>> handlers_;
};

template <class C>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class T>
  TypeBuilder& field(std::string name, T C::*member, Access access = Access::Public) {
    info_.fields_.push_back(
        FieldInfo{std::move(name), FieldKindOf<T>::value, access,
                  [member](Component& c) -> void* { return &(static_cast<C&>(c).*member); },
                  FieldKindOf<T>::watched});
    return *this;
  }

  // Element `index` of an array member, registered as a field of its own name: a numbered
  // family ("t1open" .. "t25open") kept in one array, registered by a loop.
  template <class T, size_t N>
  TypeBuilder& field(std::string name, std::array<T, N> C::*array, size_t index,
                     Access access = Access::Public) {
    info_.fields_.push_back(FieldInfo{
        std::move(name), FieldKindOf<T>::value, access,
        [array, index](Component& c) -> void* { return &(static_cast<C&>(c).*array)[index]; },
        FieldKindOf<T>::watched});
    return *this;
  }

  TypeBuilder& handler(std::string name, void (C::*fn)(), Access access = Access::Public) {
    return handler(std::move(name), std::function<void(C&)>([fn](C& c) { (c.*fn)(); }), access);
  }

  // For families of numbered steps: register one implementation under many names.
  TypeBuilder& handler(std::string name, std::function<void(C&)> fn,
                       Access access = Access::Public) {
    std::string key = name;
    info_.handlers_[key] = HandlerInfo{
        std::move(name), access, [fn = std::move(fn)](Component& c) { fn(static_cast<C&>(c)); }};
    return *this;
  }

  // Takes over the fields and handlers of a registered base type (a button subclass keeps
  // the button's bindings).
  TypeBuilder& inherit(const TypeInfo& base) {
    info_.fields_.insert(info_.fields_.begin(), base.fields_.begin(), base.fields_.end());
    for (const auto& [name, h] : base.handlers_) info_.handlers_.emplace(name, h);
    return *this;
  }

 private:
  TypeInfo& info_;
};

// Every component type the layouts may name, with its handlers and fields. One registry is
// made at start-up and lives as long as the program.
class Registry {
 public:
  template <class C>
  TypeBuilder<C> add(std::string name) {
    auto info = std::make_unique<TypeInfo>();
    info->name_ = name;
    info->factory_ = [] { return std::unique_ptr<Component>(std::make_unique<C>()); };
    TypeInfo& ref = *info;
    byType_[std::type_index(typeid(C))] = &ref;
    byName_[std::move(name)] = std::move(info);
    return TypeBuilder<C>(ref);
  }

  const TypeInfo* find(std::string_view name) const;
  const TypeInfo* typeOf(const Component& component) const;
  template <class C>
  const TypeInfo* typeOf() const {
    auto it = byType_.find(std::type_index(typeid(C)));
    return it == byType_.end() ? nullptr : it->second;
  }
  // Makes a component of the named type; nullptr for an unknown name.
  std::unique_ptr<Component> create(std::string_view name) const;

 private:
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
  std::unordered_map<std::type_index, const TypeInfo*> byType_;
};

// The engine's own component types: Image, Text, Button, Viewport, SoundPlayer, Music.
void registerEngineTypes(Registry& registry);

}  // namespace tr
