#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/layout/picture_check.h"
#include "platform/registry.h"
#include "platform/screen.h"

namespace tr {

// Builds screens from their layout files (the format is described in docs/layout-format.md),
// checking every type, field, reference and binding against the registry.
class LayoutLoader {
 public:
  LayoutLoader(const Registry& registry, std::filesystem::path assetsDir);

  const std::filesystem::path& assetsDir() const { return assetsDir_; }
  // Checks the pictures the layouts name with `check` instead of opening their files.
  void checkPicturesWith(layout::PictureCheck check) { pictureCheck_ = std::move(check); }
  // assets/layouts/<name>.json
  std::filesystem::path fileOf(const std::string& screenName) const;

  // Builds the screen named after the file's stem. On any problem returns nullptr and
  // appends every problem found to `problems`, one message each, naming the file, the
  // object path, the component and field or binding, and what is wrong. Components'
  // awake() and start() are not run: that is the engine's part.
  std::unique_ptr<Screen> load(const std::filesystem::path& file,
                               std::vector<std::string>& problems) const;

  // The engine's way in: loads fileOf(name); the error is every problem, one per line.
  // The loader must outlive the source. Names other than letters, digits, '_' and '-' are
  // refused, so a name never reaches a file outside the layouts folder.
  ScreenSource source() const;

  // Every layout file of the game, sorted by name.
  std::vector<std::filesystem::path> gameLayouts() const;

 private:
  const Registry& registry_;
  std::filesystem::path assetsDir_;
  layout::PictureCheck pictureCheck_;
};

}  // namespace tr
