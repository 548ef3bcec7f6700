/*
 * Turns the JSON values of a layout into typed component fields. setField finds the table entry
 * for the field's kind, whose assign function fetches the typed field and hands it to the
 * readValue overload for that C++ type. Lists read each element through the same overloads, and
 * references and bindings are looked up by name in LayoutNames, so the scene's objects and asset
 * tables must be filled in first. Each reader reports its own problem at the Where it is given, so
 * callers only pass the result on.
 */
#include "platform/layout/layout_fields.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <vector>

#include "platform/types.h"

namespace tr::layout {

bool readFloat(const Json& value, const Where& where, float& out) {
  if (!value.is_number()) {
    where.expected("a number", value);
    return false;
  }
  const double d = value.get<double>();
  // Compared as a double, because converting a value beyond float's range would be undefined; 1e39
  // is refused here, while 1e38 passes.
  if (std::fabs(d) > FLT_MAX) {
    where.fail(value.dump() + " is too large for a number");
    return false;
  }
  out = static_cast<float>(d);
  return true;
}

bool readBool(const Json& value, const Where& where, bool& out) {
  if (!value.is_boolean()) {
    where.expected(fieldKindName(FieldKind::Bool), value);
    return false;
  }
  out = value.get<bool>();
  return true;
}

bool readFloatIn(const Json& value, const Where& where, float lowest, float highest, float& out) {
  // Read into a local so that `out` keeps its old value when the number is out of range. Both
  // limits are themselves allowed.
  float number = 0;
  if (!readFloat(value, where, number)) return false;
  if (number < lowest || number > highest) {
    char range[64];
    std::snprintf(range, sizeof range, "%g to %g", static_cast<double>(lowest),
                  static_cast<double>(highest));
    where.fail(value.dump() + " is outside the range " + range);
    return false;
  }
  out = number;
  return true;
}

namespace {

bool readValue(const Json& v, const Where& w, const LayoutNames&, int32_t& out) {
  constexpr auto kMin = std::numeric_limits<int32_t>::min();
  constexpr auto kMax = std::numeric_limits<int32_t>::max();
  bool whole = false;
  bool inRange = false;
  // The unsigned test must come first, since nlohmann also calls unsigned values integers. Read as
  // int64_t, 18446744073709551615 would become -1 and pass the range check.
  if (v.is_number_unsigned()) {
    whole = true;
    inRange = v.get<uint64_t>() <= static_cast<uint64_t>(kMax);
  } else if (v.is_number_integer()) {
    whole = true;
    const auto i = v.get<int64_t>();
    inRange = i >= kMin && i <= kMax;
  } else if (v.is_number_float()) {
    const double d = v.get<double>();
    // A number written with a fraction or exponent still counts when its value is whole: 3.0 and
    // 1e3 are taken, 2.5 is not.
    whole = std::trunc(d) == d;
    inRange = d >= kMin && d <= kMax;
  }
  if (!whole) {
    w.expected(fieldKindName(FieldKind::Int), v);
    return false;
  }
  if (!inRange) {
    w.fail(v.dump() + " is outside the 32-bit integer range");
    return false;
  }
  // Every value that gets here lies within int32_t, so neither cast can overflow or lose anything.
  out = v.is_number_float() ? static_cast<int32_t>(v.get<double>())
                            : static_cast<int32_t>(v.get<int64_t>());
  return true;
}

bool readValue(const Json& v, const Where& w, const LayoutNames&, float& out) {
  return readFloat(v, w, out);
}

bool readValue(const Json& v, const Where& w, const LayoutNames&, bool& out) {
  return readBool(v, w, out);
}

bool readValue(const Json& v, const Where& w, const LayoutNames&, std::string& out) {
  if (!v.is_string()) {
    w.expected(fieldKindName(FieldKind::String), v);
    return false;
  }
  out = v.get<std::string>();
  return true;
}

bool readValue(const Json& v, const Where& w, const LayoutNames&, Color& out) {
  if (!v.is_array() || (v.size() != 3 && v.size() != 4)) {
    w.expected("[r, g, b] or [r, g, b, a]", v);
    return false;
  }
  // The fourth channel starts at 1, so a colour given as [r, g, b] comes out with alpha 1.
  float channels[4] = {1, 1, 1, 1};
  bool ok = true;
  // Goes on after a bad channel so that each one is reported at its own index; the colour is
  // assigned only when all of them are good.
  for (std::size_t i = 0; i < v.size(); ++i) {
    const Where channel = w.at(i);
    if (!readFloat(v[i], channel, channels[i])) {
      ok = false;
    } else if (channels[i] < 0 || channels[i] > 1) {
      channel.fail(v[i].dump() + " is outside 0..1");
      ok = false;
    }
  }
  if (ok) out = Color{channels[0], channels[1], channels[2], channels[3]};
  return ok;
}

template <class Map>
std::vector<std::string_view> namesOf(const Map& map) {
  std::vector<std::string_view> names;
  names.reserve(map.size());
  // The views point into the map's own keys, so they hold only while the map is alive and those
  // entries stay.
  for (const auto& entry : map) names.emplace_back(entry.first);
  return names;
}

// A name looked up in one of the layout's tables; null is "none".
template <class Map>
bool readName(const Json& v, const Where& w, FieldKind kind, const Map& table,
              std::string_view missing, typename Map::mapped_type& out) {
  // An explicit null clears the target and counts as success, unlike an unknown name, which leaves
  // it untouched.
  if (v.is_null()) {
    out = {};
    return true;
  }
  if (!v.is_string()) {
    w.expected(fieldKindName(kind), v);
    return false;
  }
  const auto& name = v.get_ref<const std::string&>();
  auto it = table.find(name);
  if (it == table.end()) {
    w.fail(std::string(missing) + " " + quoteValue(name) + didYouMean(name, namesOf(table)));
    return false;
  }
  out = it->second;
  return true;
}

bool readValue(const Json& v, const Where& w, const LayoutNames& names, ObjectRef& out) {
  SceneObject* object = nullptr;
  if (!readName(v, w, FieldKind::Object, names.objects, "no object named", object)) return false;
  out = object ? object->ref() : ObjectRef();
  return true;
}

bool readValue(const Json& v, const Where& w, const LayoutNames& names, SpriteRef& out) {
  // The sprite and clip tables are pointers that start out null in LayoutNames; they must be set
  // before a field of these kinds is read.
  return readName(v, w, FieldKind::Sprite, *names.sprites, "no sprite", out);
}

bool readValue(const Json& v, const Where& w, const LayoutNames& names, ClipRef& out) {
  return readName(v, w, FieldKind::Clip, *names.clips, "no clip", out);
}

// "Object.Handler": the first component on the object with a handler of that name, which
// must be public. Object names may hold dots; handler names do not.
bool readValue(const Json& v, const Where& w, const LayoutNames& names, Binding& out) {
  constexpr std::string_view kForm = "\"Object.Handler\"";
  if (!v.is_string()) {
    w.expected(kForm, v);
    return false;
  }
  const auto& text = v.get_ref<const std::string&>();
  const Where here = w.with(" " + quoteValue(text));
  // Splitting at the last dot makes "Door.Left.Open" the handler "Open" on the object "Door.Left".
  // With nothing before or after that dot, as in ".Open" or "Door.", the text is refused.
  const auto dot = text.rfind('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == text.size()) {
    here.fail("expected " + std::string(kForm));
    return false;
  }
  const std::string objectName = text.substr(0, dot);
  const std::string handlerName = text.substr(dot + 1);
  auto it = names.objects.find(objectName);
  if (it == names.objects.end()) {
    here.fail("no object named " + quoteValue(objectName) +
              didYouMean(objectName, namesOf(names.objects)));
    return false;
  }
  SceneObject& object = *it->second;
  std::vector<std::string_view> offered;
  for (const auto& component : object.components()) {
    const TypeInfo* type = component->type();
    if (type == nullptr) continue;
    if (const HandlerInfo* handler = type->handler(handlerName)) {
      // The search ends at the first component with a handler of this name, even a private one; a
      // public namesake on a later component is not tried.
      if (handler->access != Access::Public) {
        here.fail(type->name() + "'s handler " + quoteValue(handlerName) +
                  " is private: only a delayed call may run it");
        return false;
      }
      out = Binding{text, Ref<Component>(object.weak_from_this(), component.get()), handler};
      return true;
    }
    for (const auto& [name, handler] : type->handlers()) {
      // Only public names are gathered, from each typed component passed on the way, so the
      // suggestion below cannot propose a handler that would then be refused.
      if (handler.access == Access::Public) offered.emplace_back(name);
    }
  }
  here.fail(object.name() + " has no handler " + quoteValue(handlerName) +
            didYouMean(handlerName, offered));
  return false;
}

template <class T>
bool readValue(const Json& v, const Where& w, const LayoutNames& names, std::vector<T>& out) {
  if (!v.is_array()) {
    w.expected(fieldKindName(FieldKindOf<std::vector<T>>::value), v);
    return false;
  }
  // Elements start as empty values and a bad one stays so: for a list of integers, [1, "x", 3]
  // gives 1, 0, 3, with one problem reported at index 1 and a false result.
  std::vector<T> items(v.size());
  bool ok = true;
  // readValue stands before `&& ok` on purpose: the other way round, the first failure would
  // short-circuit the rest, leaving them unread and their problems unreported.
  for (std::size_t i = 0; i < v.size(); ++i) ok = readValue(v[i], w.at(i), names, items[i]) && ok;
  out = std::move(items);
  return ok;
}

using Assign = void (*)(const FieldInfo&, Component&, const Json&, const LayoutNames&,
                        const Where&);

template <class T>
void assign(const FieldInfo& field, Component& component, const Json& value,
            const LayoutNames& names, const Where& where) {
  // The result is dropped because readValue has already reported any problem. If the field does
  // not yield a T, nothing is set.
  if (T* target = field.get<T>(component)) readValue(value, where, names, *target);
}

struct KindEntry {
  FieldKind kind;
  Assign assign;
};

// Takes the kind and the function from the same T, so an entry cannot pair a kind with the reader
// of another type.
template <class T>
constexpr KindEntry entryFor() {
  return {FieldKindOf<T>::value, &assign<T>};
}

// A new kind needs a FieldKindOf mapping, a readValue overload and an entry here; without the
// entry, setField reports that layouts cannot set it.
constexpr KindEntry kKinds[] = {
    entryFor<int32_t>(),
    entryFor<std::vector<int32_t>>(),
    entryFor<float>(),
    entryFor<bool>(),
    entryFor<std::string>(),
    entryFor<Color>(),
    entryFor<ObjectRef>(),
    entryFor<std::vector<ObjectRef>>(),
    entryFor<SpriteRef>(),
    entryFor<std::vector<SpriteRef>>(),
    entryFor<ClipRef>(),
    entryFor<std::vector<ClipRef>>(),
    entryFor<std::vector<Binding>>(),
};

}  // namespace

void setField(const FieldInfo& field, Component& component, const Json& value,
              const LayoutNames& names, const Where& where) {
  for (const KindEntry& entry : kKinds) {
    if (entry.kind == field.kind) {
      entry.assign(field, component, value, names, where);
      return;
    }
  }
  where.fail("a field of a kind layouts cannot set");
}

}  // namespace tr::layout
