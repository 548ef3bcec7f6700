#include "platform/layout/layout_assets.h"

#include <cctype>
#include <memory>
#include <string>
#include <system_error>

#include "platform/picture_file.h"

namespace tr::layout {

namespace {

constexpr std::string_view kEmoji = "emoji:";

std::string lowercase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// A picture file must be written as a place inside the assets folder: a layout is not to name
// just any file of the machine for the renderer to open (where it really lies is checked
// after, with symlinks followed).
bool staysInside(const std::filesystem::path& relative) {
  if (relative.empty() || relative.has_root_name() || relative.has_root_directory()) {
    return false;
  }
  for (const auto& part : relative) {
    if (part == "..") return false;
  }
  return true;
}

// What is wrong with a sprite's source, or "" when it is good.
std::string checkSpriteSource(const std::string& source, const std::filesystem::path& assetsDir,
                              const PictureCheck* pictureCheck) {
  if (source.rfind(kEmoji, 0) == 0) {
    return source.size() == kEmoji.size() ? "\"emoji:\" needs the glyphs to draw after it" : "";
  }
  for (unsigned char c : source) {
    if (c < 0x20 || c == '\\') return quoteValue(source) + " is not a file name";
  }
  const std::filesystem::path relative(source);
  if (!staysInside(relative)) {
    return quoteValue(source) + " must be a file inside the assets folder";
  }
  const std::string extension = lowercase(relative.extension().string());
  if (extension != ".svg" && extension != ".png") {
    return quoteValue(source) + " is not an SVG or PNG picture";
  }
  if (pictureCheck) {
    const std::string problem = (*pictureCheck)(relative);
    return problem.empty() ? "" : quoteValue(source) + " " + problem;
  }
  std::error_code ec;
  if (!std::filesystem::is_regular_file(assetsDir / relative, ec)) {
    return "no picture file " + quoteValue(source) + " in " + assetsDir.string();
  }
  const std::string problem = checkPictureFile(assetsDir, relative);
  return problem.empty() ? "" : quoteValue(source) + " " + problem;
}

// The table's entries in file order, each as (id, source) with its place "<kind> "id"".
template <class Visit>
void forEachEntry(const Json& table, const Where& where, Visit&& visit) {
  if (!table.is_object()) {
    where.expected("an object of id: source", table);
    return;
  }
  forEachKey(table, where, [&](const std::string& id, const Json& value) { visit(id, value); });
}

// Enters an asset under its id. A screen's part files may list an id the screen knows
// already: the same source keeps the one asset (sprites are compared by identity, so two
// objects for one id would never match), another source is a contradiction.
template <class Table>
void enter(Table& table, const std::string& id, const std::string& source, const Where& where) {
  using Asset = typename Table::mapped_type::element_type;
  auto it = table.find(id);
  if (it == table.end()) {
    table.emplace(id, std::make_shared<Asset>(Asset{id, source}));
  } else if (it->second->source != source) {
    where.fail(quoteValue(source) + " differs from " + quoteValue(it->second->source) +
               ", given for this id before");
  }
}

}  // namespace

void readSprites(const Json& table, const std::filesystem::path& assetsDir, const Where& where,
                 Screen& screen, const PictureCheck* pictureCheck) {
  forEachEntry(table, where, [&](const std::string& id, const Json& source) {
    const Where here = where.with(" " + quoteValue(id));
    std::string text;
    if (!source.is_string() || source.get_ref<const std::string&>().empty()) {
      here.expected("a picture file or \"emoji:<glyphs>\"", source);
    } else {
      text = source.get<std::string>();
      const std::string problem = checkSpriteSource(text, assetsDir, pictureCheck);
      if (!problem.empty()) here.fail(problem);
    }
    enter(screen.sprites, id, text, here);
  });
}

void readClips(const Json& table, const Where& where, Screen& screen) {
  forEachEntry(table, where, [&](const std::string& id, const Json& source) {
    std::string text;
    if (!source.is_string() || source.get_ref<const std::string&>().empty()) {
      where.with(" " + quoteValue(id)).expected("the name of a sound recipe", source);
    } else {
      text = source.get<std::string>();
    }
    enter(screen.clips, id, text, where.with(" " + quoteValue(id)));
  });
}

}  // namespace tr::layout
