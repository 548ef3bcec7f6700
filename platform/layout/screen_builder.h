#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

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
class ScreenBuilder {
 public:
  ScreenBuilder(const Registry& registry, const std::filesystem::path& assetsDir, std::string file,
                Problems& problems);

  std::unique_ptr<Screen> build(const Json& root, const std::string& screenName);

 private:
  struct Attached {
    Component* component;
    const TypeInfo* type;
    const Json* node;
    Where where;  // "file: path: Type"
  };

  void readTop(const Json& root, Screen& screen);
  std::shared_ptr<SceneObject> buildObject(const Json& node, const std::string& parentPath,
                                           const std::string& slot);
  bool takeName(const Json& node, const Where& slot, std::string& name);
  void buildComponent(SceneObject& object, const Json& node, const Where& slot,
                      const std::string& objectPath);
  void setFields(const Attached& attached);
  void runChecks(const Attached& attached);

  const Registry& registry_;
  const std::filesystem::path& assetsDir_;
  std::string file_;
  Problems& problems_;
  std::size_t nextOrder_ = 1;  // 0 is the file's own keys
  LayoutNames names_;
  std::map<std::string, std::string, std::less<>> pathOfName_;
  std::vector<Attached> attached_;
};

}  // namespace tr::layout
