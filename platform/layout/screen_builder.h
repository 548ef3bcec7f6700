#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/layout/layout_assets.h"
#include "platform/layout/layout_fields.h"
#include "platform/layout/layout_json.h"
#include "platform/layout/layout_problems.h"
#include "platform/registry.h"
#include "platform/screen.h"

namespace tr::layout {

// Builds one screen from a parsed layout, in passes: the object tree with its components
// first, so that every name is known; then the components' fields, which may name any
// object, sprite or clip of the file; then the components' own checks. Every problem is
// collected; the screen is handed out only when there is none.
//
// Where a list of objects holds {"include": "Folder/part.json"}, the objects of that part
// file (a path below `folder`, the screen file's own folder) stand in its place, and the
// part's sprites and clips join the screen's. Problems inside a part name the part's file.
class ScreenBuilder {
 public:
  ScreenBuilder(const Registry& registry, const std::filesystem::path& assetsDir, std::string file,
                Problems& problems, std::filesystem::path folder = {},
                const PictureCheck* pictureCheck = nullptr);

  std::unique_ptr<Screen> build(const Json& root, const std::string& screenName);

 private:
  struct Attached {
    Component* component;
    const TypeInfo* type;
    const Json* node;
    Where where;  // "file: path: Type"
  };

  using AddObject = std::function<void(std::shared_ptr<SceneObject>)>;

  void readTop(const Json& root, Screen& screen);
  // The screen's landscape arrangement ("landscape" at the top).
  void readLandscape(const Json& value, Screen& screen);
  // Builds the objects of a list ("objects" or "children"), includes expanded, in order.
  void buildList(const Json& list, const std::string& parentPath, std::string_view listName,
                 const AddObject& add);
  void includePart(const Json& node, const std::string& parentPath, const std::string& slot,
                   const AddObject& add);
  std::shared_ptr<SceneObject> buildObject(const Json& node, const std::string& parentPath,
                                           const std::string& slot);
  bool takeName(const Json& node, const Where& slot, std::string& name);
  void buildComponent(SceneObject& object, const Json& node, const Where& slot,
                      const std::string& objectPath);
  void setFields(const Attached& attached);
  void runChecks(const Attached& attached);

  const Registry& registry_;
  const std::filesystem::path& assetsDir_;
  const PictureCheck* pictureCheck_;
  std::string file_;  // the file whose objects are being built: the screen's or a part's
  Problems& problems_;
  std::filesystem::path folder_;
  Screen* screen_ = nullptr;
  const Json* landscape_ = nullptr;
  bool inPart_ = false;
  std::deque<Json> parts_;  // kept for the passes after the tree, which point into them
  std::map<std::string, std::string, std::less<>> includedAt_;
  std::size_t nextOrder_ = 1;  // 0 is the file's own keys
  LayoutNames names_;
  std::map<std::string, std::string, std::less<>> pathOfName_;
  std::vector<Attached> attached_;
};

}  // namespace tr::layout
