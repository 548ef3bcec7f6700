/*
 * Turns layout JSON files into screens and gathers what went wrong as text. load() reads a file,
 * parses it and hands the tree to a ScreenBuilder, stopping early if reading or parsing fails.
 * source() wraps that path for callers that have only a screen name, and gameLayouts() lists the
 * folder fileOf() points into.
 */
#include "platform/layout/layout_loader.h"

#include <algorithm>
#include <system_error>

#include "platform/layout/layout_file.h"
#include "platform/layout/layout_json.h"
#include "platform/layout/layout_problems.h"
#include "platform/layout/screen_builder.h"

namespace tr {

namespace {

// Screen names come from code, but they become file names: keep them plain.
bool isScreenName(const std::string& name) {
  if (name.empty()) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    // Dots and slashes are refused, so "../x" cannot lead fileOf() out of the layouts folder.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
  });
}

}  // namespace

LayoutLoader::LayoutLoader(const Registry& registry, std::filesystem::path assetsDir)
    : registry_(registry), assetsDir_(std::move(assetsDir)) {}

std::filesystem::path LayoutLoader::fileOf(const std::string& screenName) const {
  return assetsDir_ / "layouts" / (screenName + ".json");
}

std::unique_ptr<Screen> LayoutLoader::load(const std::filesystem::path& file,
                                           std::vector<std::string>& problems) const {
  const std::string label = file.string();
  std::string text;
  std::string problem;
  if (!layout::readLayoutFile(file, text, problem)) {
    problems.push_back(label + ": " + problem);
    return nullptr;
  }
  layout::Json root;
  if (!layout::parseLayoutJson(text, label, root, problem)) {
    // Already starts with the label, unlike the reading problem above.
    problems.push_back(problem);
    return nullptr;
  }
  layout::Problems found;
  // For "layouts/menu.json" the builder gets the folder "layouts" and the name "menu"; a bare
  // "menu.json" gets ".".
  auto screen = layout::ScreenBuilder(
                    registry_, assetsDir_, label, found,
                    file.has_parent_path() ? file.parent_path() : std::filesystem::path("."),
                    pictureCheck_ ? &pictureCheck_ : nullptr)
                    .build(root, file.stem().string());
  found.moveInto(problems);
  return screen;
}

ScreenSource LayoutLoader::source() const {
  // Captures this, so the loader must outlive the returned function.
  return [this](const std::string& name, std::string& error) -> std::unique_ptr<Screen> {
    if (!isScreenName(name)) {
      error = layout::quoteValue(name) + " is not a screen name";
      return nullptr;
    }
    std::vector<std::string> problems;
    auto screen = load(fileOf(name), problems);
    if (!screen) {
      error.clear();
      // One problem per line, with no newline before the first.
      for (const auto& p : problems) error += (error.empty() ? "" : "\n") + p;
    }
    return screen;
  };
}

std::vector<std::filesystem::path> LayoutLoader::gameLayouts() const {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  // With an error code, a missing folder gives an empty list instead of an exception.
  std::filesystem::directory_iterator it(assetsDir_ / "layouts", ec);
  for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    std::error_code typeError;
    if (it->path().extension() == ".json" && it->is_regular_file(typeError)) {
      files.push_back(it->path());
    }
  }
  // Directory iteration has no specified order; sorting makes the result repeatable.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace tr
