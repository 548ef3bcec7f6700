/*
 * Turns a parsed layout into a screen, and records what is wrong instead of stopping at the first
 * problem. The top-level keys are read first, then the object tree is built depth first, with part
 * files spliced in where they are included. Each component attached on the way is noted in a list
 * that points back into the JSON, and once the tree stands that list is walked twice, to set
 * fields and then to run checks. The landscape arrangement is read between the tree and the
 * fields. The passes share the table of names, the name of the file being read and a running order
 * number, which puts the problems back into file order.
 */
#include "platform/layout/screen_builder.h"

#include <algorithm>
#include <cfloat>
#include <iterator>
#include <string_view>

#include "platform/layout/layout_assets.h"
#include "platform/layout/layout_file.h"

namespace tr::layout {

namespace {

// An empty parent means the top of the tree, so a root's path starts without a slash.
std::string joinPath(const std::string& parent, const std::string& part) {
  return parent.empty() ? part : parent + "/" + part;
}

// Stands in for a name where there is none yet: "children" and 2 give "children[2]".
std::string slotName(std::string_view list, std::size_t index) {
  return std::string(list) + "[" + std::to_string(index) + "]";
}

// Far beyond any screen (the game's canvas is 720 by 1280): the ranges keep what the tree
// multiplies together within what the backend's pixel arithmetic holds.
constexpr float kFarthest = 100000;
constexpr float kLargestScale = 100;

// `fewest` to `most` numbers from `lowest` to `highest` into `out`.
bool readNumbers(const Json& v, const Where& w, std::size_t fewest, std::size_t most, float lowest,
                 float highest, float* out) {
  // The count is checked before anything is written, so `out` needs room for `most` numbers and no
  // more.
  if (!v.is_array() || v.size() < fewest || v.size() > most) {
    const std::string count = fewest == most
                                  ? std::to_string(fewest)
                                  : std::to_string(fewest) + " or " + std::to_string(most);
    w.expected(count + " numbers", v);
    return false;
  }
  bool ok = true;
  for (std::size_t i = 0; i < v.size(); ++i) {
    // The read stands before `&& ok` on purpose: the other way round, the first bad number would
    // stop the later ones from being read and reported.
    ok = readFloatIn(v[i], w.at(i), lowest, highest, out[i]) && ok;
  }
  return ok;
}

// Like the other readers here, it changes the object only when the value was read well; otherwise
// the problem is recorded and the old value stays.
void readActive(const Json& v, const Where& w, SceneObject& o) {
  bool active = true;
  if (readBool(v, w, active)) o.setActive(active);
}

void readSurvive(const Json& v, const Where& w, SceneObject& o) {
  bool survive = false;
  if (readBool(v, w, survive)) o.setSurvivesScreenChange(survive);
}

void readPosition(const Json& v, const Where& w, SceneObject& o) {
  // With two numbers given, the third stays 0, so [10, 20] places the object at 10, 20, 0.
  float p[3] = {0, 0, 0};
  if (readNumbers(v, w, 2, 3, -kFarthest, kFarthest, p)) o.setPosition(Vec3{p[0], p[1], p[2]});
}

void readSize(const Json& v, const Where& w, SceneObject& o) {
  float s[2] = {0, 0};
  // Read with the whole float range, so that the loop below can tell a negative size from one too
  // large. [-5, 200000] gives two problems, "-5 is below 0" for [0] and the range message for [1].
  if (!readNumbers(v, w, 2, 2, -FLT_MAX, FLT_MAX, s)) return;
  bool ok = true;
  for (std::size_t i = 0; i < 2; ++i) {
    if (s[i] < 0) {
      w.at(i).fail(v[i].dump() + " is below 0");
      ok = false;
    } else if (s[i] > kFarthest) {
      w.at(i).fail(v[i].dump() + " is outside the range 0 to 100000");
      ok = false;
    }
  }
  if (ok) o.setSize(Vec2{s[0], s[1]});
}

void readScale(const Json& v, const Where& w, SceneObject& o) {
  float scale = 1;
  // Negative scales are accepted, down to -100.
  if (readFloatIn(v, w, -kLargestScale, kLargestScale, scale)) o.setScale(scale);
}

void readCanvas(const Json& v, const Where& w, Screen& screen) {
  float size[2] = {0, 0};
  if (!readNumbers(v, w, 2, 2, -FLT_MAX, FLT_MAX, size)) return;
  bool ok = true;
  for (std::size_t i = 0; i < 2; ++i) {
    // Stricter than an object's size, which may be 0: a canvas must have some width and height.
    // Written as a negation, the test would refuse a NaN as well.
    if (!(size[i] > 0)) {
      w.at(i).fail(v[i].dump() + " is not above 0");
      ok = false;
    } else if (size[i] > kFarthest) {
      w.at(i).fail(v[i].dump() + " is outside the range 0 to 100000");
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
// Both buildObject and readLandscape find their readers here, and objectKeys takes its hints from
// it. A new entry is at once a key of objects; for an arrangement to set it too, it must also join
// kPlacedKeys and be copied into the Placement in readLandscape.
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
  return {"canvas", "sprites", "clips", "objects", "landscape"};
}

std::vector<std::string_view> landscapeKeys() {
  return {"canvas", "objects"};
}

// What an arrangement may set of an object: where it lies and whether it is shown, never
// what it is.
constexpr std::string_view kPlacedKeys[] = {"active", "position", "size", "scale"};

std::vector<std::string_view> placedKeys() {
  return {std::begin(kPlacedKeys), std::end(kPlacedKeys)};
}

// No "canvas" or "landscape": those belong to the whole screen, so a part that gives them gets the
// unknown key message.
std::vector<std::string_view> partKeys() {
  return {"sprites", "clips", "objects"};
}

// A part's path as written in an include: plain names joined by "/", ending ".json". It never
// leaves the screen's folder, so a layout cannot have just any file of the machine read.
std::string checkPartPath(const std::string& path) {
  if (path.empty()) return "must not be empty";
  // The length test comes first because size() - 5 would wrap round for a shorter path. Six is the
  // least that leaves a character before ".json".
  if (path.size() < 6 || path.compare(path.size() - 5, 5, ".json") != 0) {
    return "must name a .json file";
  }
  std::size_t begin = 0;
  // Takes the path one part at a time. For "Rooms/door.json" the parts are 0 to 5 and 6 to 15;
  // then `begin` becomes 16, past the size of 15, and the loop ends.
  while (begin <= path.size()) {
    std::size_t end = path.find('/', begin);
    if (end == std::string::npos) end = path.size();
    const std::string_view part(path.data() + begin, end - begin);
    // A leading slash gives an empty first part, so absolute paths are refused here along with
    // steps upwards.
    if (part.empty() || part == "." || part == "..") {
      return "must be a path of plain names inside the layout's folder";
    }
    for (char c : part) {
      // Backslash and colon are not among these, which also refuses Windows separators and drive
      // letters. Plain range tests do not depend on the locale.
      const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                         (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
      if (!plain) return "may hold only letters, digits, \"_\", \"-\", \".\" and \"/\"";
    }
    begin = end + 1;
  }
  return "";
}

}  // namespace

// The registry, the assets folder, the problems and the picture check are held by reference or
// pointer, so they must outlive the builder.
ScreenBuilder::ScreenBuilder(const Registry& registry, const std::filesystem::path& assetsDir,
                             std::string file, Problems& problems, std::filesystem::path folder,
                             const PictureCheck* pictureCheck)
    : registry_(registry),
      assetsDir_(assetsDir),
      pictureCheck_(pictureCheck),
      file_(std::move(file)),
      problems_(problems),
      folder_(std::move(folder)) {}

// A builder serves one build: the names, the order numbers and the list of attached components are
// not reset. `root` must stay alive and unchanged for the whole call, since the later passes read
// from it through pointers.
std::unique_ptr<Screen> ScreenBuilder::build(const Json& root, const std::string& screenName) {
  if (!root.is_object()) {
    Where(problems_, 0, file_).expected("an object {\"objects\": [...]} at the top", root);
    return nullptr;
  }
  auto screen = std::make_unique<Screen>(screenName);
  screen_ = screen.get();
  // The names point at the screen's own collections, so sprites and clips that parts add later are
  // seen when fields are set.
  names_.sprites = &screen->sprites;
  names_.clips = &screen->clips;
  readTop(root, *screen);
  if (landscape_ != nullptr) readLandscape(*landscape_, *screen);
  // No check runs until each attached component has had its fields set. The checks run even if a
  // field was refused, so a component's checkLayout must cope with fields left as they were.
  for (const Attached& a : attached_) setFields(a);
  for (const Attached& a : attached_) runChecks(a);
  // The list belongs to the caller, so a problem already in it before this call also withholds the
  // screen.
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
      readSprites(value, assetsDir_, top.then(key), screen, pictureCheck_);
    } else if (key == "clips") {
      readClips(value, top.then(key), screen);
    } else if (key == "objects") {
      // Only noted here and built after the loop, so the screen's own sprites and clips are read
      // before those of its parts, wherever "objects" stands in the file.
      objects = &value;
    } else if (key == "landscape") {
      landscape_ = &value;
    } else {
      top.fail("unknown key " + quoteValue(key) + didYouMean(key, topKeys()));
    }
  });
  if (objects == nullptr) {
    top.fail("no \"objects\": a layout lists its screen's objects");
  } else if (!objects->is_array()) {
    top.then("objects").expected("an array of objects", *objects);
  } else {
    // The callback decides where finished objects go: here to the screen's roots, in buildObject
    // to a parent. buildList and includePart need not know which.
    buildList(*objects, "", "objects", [&](std::shared_ptr<SceneObject> object) {
      screen.roots.push_back(std::move(object));
    });
  }
}

// The order number is taken after the tree is built, so these problems are listed after those of
// the objects. An early return leaves the screen without an arrangement, but it has recorded a
// problem by then, so build hands out nothing.
void ScreenBuilder::readLandscape(const Json& value, Screen& screen) {
  // Read once every object is built, as it may name any of them, those of parts too.
  const Where here(problems_, nextOrder_++, file_ + ": landscape");
  if (!value.is_object()) {
    here.expected("an object {\"canvas\": [...], \"objects\": {...}}", value);
    return;
  }
  // Starts from the canvas readTop has already read: 720 by 1280 becomes 1280 by 720.
  ScreenArrangement landscape;
  // Turned on its side unless it says otherwise.
  landscape.canvas = Vec2{screen.canvasSize.y, screen.canvasSize.x};
  const Json* objects = nullptr;
  forEachKey(value, here, [&](const std::string& key, const Json& v) {
    if (key == "canvas") {
      // readCanvas writes into a Screen, so a throwaway one lends it the same checks. It starts
      // with the turned size, which therefore stays if the value is refused.
      Screen canvas{""};
      canvas.canvasSize = landscape.canvas;
      readCanvas(v, here.then(key), canvas);
      landscape.canvas = canvas.canvasSize;
    } else if (key == "objects") {
      objects = &v;
    } else {
      here.fail("unknown key " + quoteValue(key) + didYouMean(key, landscapeKeys()));
    }
  });
  if (objects == nullptr) {
    here.fail("no \"objects\": an arrangement says where the objects it moves lie");
    return;
  }
  if (!objects->is_object()) {
    here.then("objects").expected("an object of object names", *objects);
    return;
  }
  std::vector<std::string_view> names;
  for (const auto& [name, object] : names_.objects) names.emplace_back(name);
  forEachKey(*objects, here.then("objects"), [&](const std::string& name, const Json& fields) {
    const Where at = here.then(quoteValue(name));
    // Objects are looked up by name alone, not by path, which works because a name may be used
    // only once on a screen.
    const auto found = names_.objects.find(name);
    if (found == names_.objects.end()) {
      at.fail("no object of that name on the screen" + didYouMean(name, names));
      return;
    }
    if (!fields.is_object() || fields.empty()) {
      at.expected("an object of what it sets (\"position\", \"size\", \"scale\", \"active\")",
                  fields);
      return;
    }
    SceneObject& object = *found->second;
    // The readers of the object's own keys, into a copy of it, so the checks are the same.
    SceneObject scratch(name);
    Placement placement;
    forEachKey(fields, at, [&](const std::string& key, const Json& v) {
      const auto placed = std::find(std::begin(kPlacedKeys), std::end(kPlacedKeys), key);
      if (placed == std::end(kPlacedKeys)) {
        at.fail("unknown key " + quoteValue(key) + didYouMean(key, placedKeys()) +
                ": an arrangement sets only where an object lies and whether it is shown");
        return;
      }
      for (const Property& p : kProperties) {
        if (p.key == key) p.read(v, at.then(key), scratch);
      }
      // Only keys the file gives are filled in; the rest of the placement stays as constructed.
      // After a refused value this copies the scratch object's default, which does no harm because
      // the recorded problem keeps the screen from being handed out.
      if (key == "position") placement.position = scratch.position();
      if (key == "size") placement.size = scratch.size();
      if (key == "scale") placement.scale = scratch.scale();
      if (key == "active") placement.active = scratch.activeSelf();
    });
    // The placement holds the object weakly, so an arrangement does not keep alive an object the
    // screen has dropped.
    landscape.placements.emplace_back(object.weak_from_this(), placement);
  });
  screen.setLandscape(std::move(landscape));
}

// Slots are numbered by position in the file's list, so an entry that failed or was an include
// still counts. Entries that yield no object have been reported already and are skipped.
void ScreenBuilder::buildList(const Json& list, const std::string& parentPath,
                              std::string_view listName, const AddObject& add) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Json& node = list[i];
    // An "include" key decides alone, whatever else the entry holds; includePart then refuses any
    // company.
    if (node.is_object() && node.contains("include")) {
      includePart(node, parentPath, slotName(listName, i), add);
    } else if (auto object = buildObject(node, parentPath, slotName(listName, i))) {
      add(std::move(object));
    }
  }
}

void ScreenBuilder::includePart(const Json& node, const std::string& parentPath,
                                const std::string& slot, const AddObject& add) {
  // One number covers the include and the part's top-level keys, and the part's objects take the
  // numbers after it. If the include gets 3 and brings in two objects without children, they get 4
  // and 5, and the next entry of the outer list gets 6.
  const std::size_t order = nextOrder_++;
  const Where here(problems_, order, file_ + ": " + joinPath(parentPath, slot));
  const Json& value = node["include"];
  if (node.size() != 1) {
    here.fail("an include takes no other keys");
    return;
  }
  if (!value.is_string()) {
    here.then("include").expected("the path of a part file", value);
    return;
  }
  const std::string& path = value.get_ref<const std::string&>();
  const Where at = here.then("include " + quoteValue(path));
  // One level only, which also rules out parts that include each other in a circle.
  if (inPart_) {
    at.fail("a part file cannot include another");
    return;
  }
  if (const std::string problem = checkPartPath(path); !problem.empty()) {
    at.fail(problem);
    return;
  }
  if (folder_.empty()) {
    at.fail("includes work only in a layout read from a file");
    return;
  }
  // Noted before the file is read, so including a broken part a second time gives this message and
  // does not read it again. The stored text is the place of the first include, for the message.
  auto [first, fresh] = includedAt_.emplace(path, here.text());
  if (!fresh) {
    at.fail("included already at " + first->second);
    return;
  }
  const std::filesystem::path file = folder_ / path;
  const std::string label = file.string();
  std::string text;
  std::string problem;
  if (!readLayoutFile(file, text, problem)) {
    at.fail(problem);
    return;
  }
  // A deque keeps its elements in place as it grows. In a vector, a second part could move the
  // first and leave the component nodes in attached_ pointing at nothing.
  Json& part = parts_.emplace_back();
  if (!parseLayoutJson(text, label, part, problem)) {
    problems_.add(order, problem);
    return;
  }
  const Where top(problems_, order, label);
  if (!part.is_object()) {
    top.expected("an object {\"objects\": [...]} at the top", part);
    return;
  }

  // While the part is read, file_ names the part so that messages from buildObject do too. Both
  // file_ and inPart_ must be put back at the end, or the outer list's next entries would be
  // blamed on the part and refused their own includes; a return added in between would skip that.
  const std::string outer = file_;
  file_ = label;
  inPart_ = true;
  const Json* objects = nullptr;
  forEachKey(part, top, [&](const std::string& key, const Json& v) {
    if (key == "sprites") {
      readSprites(v, assetsDir_, top.then(key), *screen_, pictureCheck_);
    } else if (key == "clips") {
      readClips(v, top.then(key), *screen_);
    } else if (key == "objects") {
      objects = &v;
    } else {
      top.fail("unknown key " + quoteValue(key) + didYouMean(key, partKeys()));
    }
  });
  if (objects == nullptr) {
    top.fail("no \"objects\": a part file lists the objects it brings in");
  } else if (!objects->is_array()) {
    top.then("objects").expected("an array of objects", *objects);
  } else {
    // The including list's own path and callback are passed on, so the part's objects become
    // ordinary siblings at that spot and their paths show no trace of the include.
    buildList(*objects, parentPath, "objects", add);
  }
  inPart_ = false;
  file_ = outer;
}

// Reports its own problem and leaves `name` untouched when it returns false.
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
  // Must be unsigned: where char is signed, the bytes of non-ASCII UTF-8 letters are negative and
  // would count as below 0x20.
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

// Returns null only if the node is no object. With a bad name the object is still built, so that
// problems in its components and children are reported in the same run.
std::shared_ptr<SceneObject> ScreenBuilder::buildObject(const Json& node,
                                                        const std::string& parentPath,
                                                        const std::string& slot) {
  // Taken before any child is built, so an object's problems come before those of its descendants.
  const std::size_t order = nextOrder_++;
  const Where slotWhere(problems_, order, file_ + ": " + joinPath(parentPath, slot));
  if (!node.is_object()) {
    slotWhere.expected("an object", node);
    return nullptr;
  }
  std::string name;
  const bool named = takeName(node, slotWhere, name);
  // Under "Root", an object named "Door" gets "Root/Door"; the third child without a usable name
  // gets "Root/children[2]".
  const std::string path = joinPath(parentPath, named ? name : slot);
  const Where here(problems_, order, file_ + ": " + path);
  auto object = SceneObject::make(name);
  if (named) {
    // The first holder of a name keeps it, and references resolve to that one. A later one is
    // reported and built, but not entered.
    auto [first, fresh] = pathOfName_.emplace(name, path);
    if (fresh) {
      names_.objects.emplace(name, object.get());
    } else {
      here.fail("the name " + quoteValue(name) + " is taken already by " + first->second);
    }
  }

  // Put aside until the other keys are read, so the object's own values are set first and its
  // components are attached before those of its children, whatever the order of the keys.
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
      // A child is added once its own subtree is complete.
      buildList(*children, path, "children",
                [&](std::shared_ptr<SceneObject> child) { object->addChild(std::move(child)); });
    }
  }
  return object;
}

// Creates and attaches the component but sets no fields, since those may name objects that are not
// built yet.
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
  // This also stands in for a check of `type`, which is used below without one: find() and
  // create() must agree on which names exist.
  if (component == nullptr) {
    slot.fail("unknown component type " + quoteValue(typeName));
    return;
  }
  // The object takes ownership; attached_ keeps a bare pointer, good for as long as the tree
  // lives.
  Component& added = object.addComponent(std::move(component));
  attached_.push_back(
      Attached{&added, type, &node,
               Where(problems_, slot.order(), file_ + ": " + objectPath + ": " + type->name())});
}

// Runs once the table of names is complete, so a field may refer to an object that comes later in
// the file or in a part. A refused field does not stop the ones after it.
void ScreenBuilder::setFields(const Attached& a) {
  forEachKey(*a.node, a.where, [&](const std::string& key, const Json& value) {
    if (key == "type") return;
    const FieldInfo* field = a.type->field(key);
    if (field == nullptr) {
      // Only public fields are offered as hints, since a layout could not set the others anyway.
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

// A component states only what is wrong; the place is put in front here. Any sentence it adds
// counts as a problem and so keeps build from returning the screen.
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
