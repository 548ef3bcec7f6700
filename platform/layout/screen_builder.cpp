#include "platform/layout/screen_builder.h"

#include <string_view>

#include "platform/layout/layout_assets.h"

namespace tr::layout {

namespace {

std::string joinPath(const std::string& parent, const std::string& part) {
  return parent.empty() ? part : parent + "/" + part;
}

std::string slotName(std::string_view list, std::size_t index) {
  return std::string(list) + "[" + std::to_string(index) + "]";
}

// `fewest` to `most` numbers into `out`.
bool readNumbers(const Json& v, const Where& w, std::size_t fewest, std::size_t most, float* out) {
  if (!v.is_array() || v.size() < fewest || v.size() > most) {
    const std::string count = fewest == most
                                  ? std::to_string(fewest)
                                  : std::to_string(fewest) + " or " + std::to_string(most);
    w.expected(count + " numbers", v);
    return false;
  }
  bool ok = true;
  for (std::size_t i = 0; i < v.size(); ++i) ok = readFloat(v[i], w.at(i), out[i]) && ok;
  return ok;
}

bool readBool(const Json& v, const Where& w, bool& out) {
  if (!v.is_boolean()) {
    w.expected("true or false", v);
    return false;
  }
  out = v.get<bool>();
  return true;
}

void readActive(const Json& v, const Where& w, SceneObject& o) {
  bool active = true;
  if (readBool(v, w, active)) o.setActive(active);
}

void readSurvive(const Json& v, const Where& w, SceneObject& o) {
  bool survive = false;
  if (readBool(v, w, survive)) o.setSurvivesScreenChange(survive);
}

void readPosition(const Json& v, const Where& w, SceneObject& o) {
  float p[3] = {0, 0, 0};
  if (readNumbers(v, w, 2, 3, p)) o.setPosition(Vec3{p[0], p[1], p[2]});
}

void readSize(const Json& v, const Where& w, SceneObject& o) {
  float s[2] = {0, 0};
  if (!readNumbers(v, w, 2, 2, s)) return;
  bool ok = true;
  for (std::size_t i = 0; i < 2; ++i) {
    if (s[i] < 0) {
      w.at(i).fail(v[i].dump() + " is below 0");
      ok = false;
    }
  }
  if (ok) o.setSize(Vec2{s[0], s[1]});
}

void readScale(const Json& v, const Where& w, SceneObject& o) {
  float scale = 1;
  if (readFloat(v, w, scale)) o.setScale(scale);
}

void readCanvas(const Json& v, const Where& w, Screen& screen) {
  float size[2] = {0, 0};
  if (!readNumbers(v, w, 2, 2, size)) return;
  bool ok = true;
  for (std::size_t i = 0; i < 2; ++i) {
    if (!(size[i] > 0)) {
      w.at(i).fail(v[i].dump() + " is not above 0");
      ok = false;
    }
  }
  if (ok) screen.canvasSize = Vec2{size[0], size[1]};
}

// An object's keys that set one of its own values.
struct Property {
  std::string_view key;
  void (*read)(const Json&, const Where&, SceneObject&);
};
constexpr Property kProperties[] = {
    {"active", readActive}, {"position", readPosition}, {"size", readSize},
    {"scale", readScale},   {"survive", readSurvive},
};

std::vector<std::string_view> objectKeys() {
  std::vector<std::string_view> keys{"name", "components", "children"};
  for (const Property& p : kProperties) keys.push_back(p.key);
  return keys;
}

std::vector<std::string_view> topKeys() {
  return {"canvas", "sprites", "clips", "objects"};
}

}  // namespace

ScreenBuilder::ScreenBuilder(const Registry& registry, const std::filesystem::path& assetsDir,
                             std::string file, Problems& problems)
    : registry_(registry), assetsDir_(assetsDir), file_(std::move(file)), problems_(problems) {}

std::unique_ptr<Screen> ScreenBuilder::build(const Json& root, const std::string& screenName) {
  if (!root.is_object()) {
    Where(problems_, 0, file_).expected("an object {\"objects\": [...]} at the top", root);
    return nullptr;
  }
  auto screen = std::make_unique<Screen>(screenName);
  names_.sprites = &screen->sprites;
  names_.clips = &screen->clips;
  readTop(root, *screen);
  for (const Attached& a : attached_) setFields(a);
  for (const Attached& a : attached_) runChecks(a);
  if (!problems_.empty()) return nullptr;
  return screen;
}

void ScreenBuilder::readTop(const Json& root, Screen& screen) {
  const Where top(problems_, 0, file_);
  const Json* objects = nullptr;
  forEachKey(root, top, [&](const std::string& key, const Json& value) {
    if (key == "canvas") {
      readCanvas(value, top.then(key), screen);
    } else if (key == "sprites") {
      readSprites(value, assetsDir_, top.then(key), screen);
    } else if (key == "clips") {
      readClips(value, top.then(key), screen);
    } else if (key == "objects") {
      objects = &value;
    } else {
      top.fail("unknown key " + quoteValue(key) + didYouMean(key, topKeys()));
    }
  });
  if (objects == nullptr) {
    top.fail("no \"objects\": a layout lists its screen's objects");
  } else if (!objects->is_array()) {
    top.then("objects").expected("an array of objects", *objects);
  } else {
    for (std::size_t i = 0; i < objects->size(); ++i) {
      if (auto object = buildObject((*objects)[i], "", slotName("objects", i))) {
        screen.roots.push_back(std::move(object));
      }
    }
  }
}

bool ScreenBuilder::takeName(const Json& node, const Where& slot, std::string& name) {
  auto it = node.find("name");
  if (it == node.end()) {
    slot.fail("no \"name\"");
    return false;
  }
  if (!it->is_string()) {
    slot.then("name").expected("a string", *it);
    return false;
  }
  const auto& text = it->get_ref<const std::string&>();
  if (text.empty()) {
    slot.then("name").fail("must not be empty");
    return false;
  }
  for (unsigned char c : text) {
    // The slash separates the parts of an object's path in messages.
    if (c == '/' || c < 0x20 || c == 0x7F) {
      slot.then("name " + quoteValue(text)).fail("must not hold \"/\" or control characters");
      return false;
    }
  }
  name = text;
  return true;
}

std::shared_ptr<SceneObject> ScreenBuilder::buildObject(const Json& node,
                                                        const std::string& parentPath,
                                                        const std::string& slot) {
  const std::size_t order = nextOrder_++;
  const Where slotWhere(problems_, order, file_ + ": " + joinPath(parentPath, slot));
  if (!node.is_object()) {
    slotWhere.expected("an object", node);
    return nullptr;
  }
  std::string name;
  const bool named = takeName(node, slotWhere, name);
  const std::string path = joinPath(parentPath, named ? name : slot);
  const Where here(problems_, order, file_ + ": " + path);
  auto object = SceneObject::make(name);
  if (named) {
    auto [first, fresh] = pathOfName_.emplace(name, path);
    if (fresh) {
      names_.objects.emplace(name, object.get());
    } else {
      here.fail("the name " + quoteValue(name) + " is taken already by " + first->second);
    }
  }

  const Json* components = nullptr;
  const Json* children = nullptr;
  forEachKey(node, here, [&](const std::string& key, const Json& value) {
    if (key == "name") return;
    if (key == "components") {
      components = &value;
      return;
    }
    if (key == "children") {
      children = &value;
      return;
    }
    for (const Property& p : kProperties) {
      if (p.key == key) {
        p.read(value, here.then(key), *object);
        return;
      }
    }
    here.fail("unknown key " + quoteValue(key) + didYouMean(key, objectKeys()));
  });

  if (components != nullptr) {
    if (!components->is_array()) {
      here.then("components").expected("an array of components", *components);
    } else {
      for (std::size_t i = 0; i < components->size(); ++i) {
        buildComponent(*object, (*components)[i], here.then(slotName("components", i)), path);
      }
    }
  }
  if (children != nullptr) {
    if (!children->is_array()) {
      here.then("children").expected("an array of objects", *children);
    } else {
      for (std::size_t i = 0; i < children->size(); ++i) {
        if (auto child = buildObject((*children)[i], path, slotName("children", i))) {
          object->addChild(std::move(child));
        }
      }
    }
  }
  return object;
}

void ScreenBuilder::buildComponent(SceneObject& object, const Json& node, const Where& slot,
                                   const std::string& objectPath) {
  if (!node.is_object()) {
    slot.expected("an object with a \"type\"", node);
    return;
  }
  auto it = node.find("type");
  if (it == node.end()) {
    slot.fail("no \"type\"");
    return;
  }
  if (!it->is_string()) {
    slot.then("type").expected("a string", *it);
    return;
  }
  const auto& typeName = it->get_ref<const std::string&>();
  const TypeInfo* type = registry_.find(typeName);
  std::unique_ptr<Component> component = registry_.create(typeName);
  if (component == nullptr) {
    slot.fail("unknown component type " + quoteValue(typeName));
    return;
  }
  Component& added = object.addComponent(std::move(component));
  attached_.push_back(
      Attached{&added, type, &node,
               Where(problems_, slot.order(), file_ + ": " + objectPath + ": " + type->name())});
}

void ScreenBuilder::setFields(const Attached& a) {
  forEachKey(*a.node, a.where, [&](const std::string& key, const Json& value) {
    if (key == "type") return;
    const FieldInfo* field = a.type->field(key);
    if (field == nullptr) {
      std::vector<std::string_view> offered;
      for (const FieldInfo& f : a.type->fields()) {
        if (f.access == Access::Public) offered.emplace_back(f.name);
      }
      a.where.fail("unknown field " + quoteValue(key) + didYouMean(key, offered));
      return;
    }
    if (field->access != Access::Public) {
      a.where.then(key).fail("a private field, which a layout cannot set");
      return;
    }
    setField(*field, *a.component, value, names_, a.where.then(key));
  });
}

void ScreenBuilder::runChecks(const Attached& a) {
  std::vector<std::string> sentences;
  a.component->checkLayout(sentences);
  for (std::string& s : sentences) {
    // One problem, one line.
    for (char& c : s) {
      if (c == '\n' || c == '\r') c = ' ';
    }
    a.where.fail(s);
  }
}

}  // namespace tr::layout
