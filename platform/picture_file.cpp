#include "platform/picture_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace tr {

namespace fs = std::filesystem;

namespace {

// An SVG's root start tag lies well within this much of any picture we draw; the rest of the
// file is not read to check it.
constexpr std::size_t kHeadBytes = 64 * 1024;

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

// A number at the start of `s`, taken off it; empty when there is none or it is not finite.
// strtod reads it (the browser build's C++ library has no floating-point from_chars), on a
// copy of the characters a number can hold, so that it never reads past the view.
std::optional<double> takeNumber(std::string_view& s) {
  std::size_t length = 0;
  while (length < s.size() && length < 64 &&
         std::string_view("0123456789+-.eE").find(s[length]) != std::string_view::npos) {
    ++length;
  }
  const std::string digits(s.substr(0, length));
  if (digits.empty()) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(digits.c_str(), &end);
  if (end == digits.c_str() || !std::isfinite(value)) return std::nullopt;
  s.remove_prefix(static_cast<std::size_t>(end - digits.c_str()));
  return value;
}

// An SVG length in pixels, at the 96 pixels per inch every SVG renderer takes; empty for a
// percentage or anything else that does not say a size by itself.
std::optional<double> pixels(std::string_view text) {
  std::string_view s = trimmed(text);
  const auto value = takeNumber(s);
  if (!value) return std::nullopt;
  struct Unit {
    std::string_view name;
    double pixels;
  };
  static constexpr std::array<Unit, 7> kUnits{{{"", 1},
                                               {"px", 1},
                                               {"pt", 96.0 / 72},
                                               {"pc", 16},
                                               {"in", 96},
                                               {"cm", 96 / 2.54},
                                               {"mm", 96 / 25.4}}};
  for (const Unit& unit : kUnits) {
    if (s == unit.name) return *value * unit.pixels;
  }
  return std::nullopt;
}

// The value of attribute `name` in the start tag `tag` (its attributes, without the "<svg").
std::optional<std::string_view> attribute(std::string_view tag, std::string_view name) {
  std::size_t at = 0;
  while (at < tag.size()) {
    while (at < tag.size() && isSpace(tag[at])) ++at;
    const std::size_t nameStart = at;
    while (at < tag.size() && tag[at] != '=' && !isSpace(tag[at])) ++at;
    const std::string_view found = tag.substr(nameStart, at - nameStart);
    while (at < tag.size() && isSpace(tag[at])) ++at;
    if (at >= tag.size() || tag[at] != '=') return std::nullopt;  // not an attribute list
    ++at;
    while (at < tag.size() && isSpace(tag[at])) ++at;
    if (at >= tag.size() || (tag[at] != '"' && tag[at] != '\'')) return std::nullopt;
    const char quote = tag[at++];
    const std::size_t valueEnd = tag.find(quote, at);
    if (valueEnd == std::string_view::npos) return std::nullopt;
    if (found == name) return tag.substr(at, valueEnd - at);
    at = valueEnd + 1;
  }
  return std::nullopt;
}

// The attributes of the root <svg> start tag, past the declaration, comments and doctype
// before it; empty when the text does not begin with one.
std::optional<std::string_view> rootTag(std::string_view text) {
  std::size_t at = 0;
  for (;;) {
    at = text.find('<', at);
    if (at == std::string_view::npos) return std::nullopt;
    const std::string_view rest = text.substr(at);
    std::string_view skipTo;
    if (rest.substr(0, 4) == "<!--") {
      skipTo = "-->";
    } else if (rest.substr(0, 2) == "<?" || rest.substr(0, 2) == "<!") {
      skipTo = ">";
    }
    if (!skipTo.empty()) {
      const std::size_t end = text.find(skipTo, at + 2);
      if (end == std::string_view::npos) return std::nullopt;
      at = end + skipTo.size();
      continue;
    }
    if (rest.size() < 5 || rest.substr(0, 4) != "<svg" ||
        !(isSpace(rest[4]) || rest[4] == '>' || rest[4] == '/')) {
      return std::nullopt;
    }
    // The tag ends at the first '>' outside a quoted value.
    char quote = 0;
    for (std::size_t i = 4; i < rest.size(); ++i) {
      const char c = rest[i];
      if (quote) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '>') {
        std::string_view tag = rest.substr(4, i - 4);
        if (!tag.empty() && tag.back() == '/') tag.remove_suffix(1);
        return tag;
      }
    }
    return std::nullopt;
  }
}

std::string sizeText(double pixels) {
  return std::to_string(static_cast<long long>(std::lround(std::min(pixels, 1e15))));
}

std::string tooLarge(const char* verb, double width, double height) {
  return std::string(verb) + " " + sizeText(width) + " × " + sizeText(height) +
         " pixels; a picture may be at most " + sizeText(kMaxPictureSide) + " on a side";
}

// A PNG says its size in the header of its first chunk, right after its signature.
std::optional<PictureSize> pngSize(std::string_view head) {
  constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
  if (head.size() < 24 || head.substr(0, 8) != kSignature) return std::nullopt;
  const auto big = [&](std::size_t at) {
    double value = 0;
    for (std::size_t i = at; i < at + 4; ++i) {
      value = value * 256 + static_cast<unsigned char>(head[i]);
    }
    return value;
  };
  return PictureSize{big(16), big(20)};
}

}  // namespace

std::optional<PictureSize> svgDeclaredSize(std::string_view text) {
  const auto tag = rootTag(text);
  if (!tag) return std::nullopt;
  const auto readLength = [&](std::string_view name) -> std::optional<double> {
    const auto value = attribute(*tag, name);
    return value ? pixels(*value) : std::nullopt;
  };
  std::optional<double> width = readLength("width");
  std::optional<double> height = readLength("height");
  std::optional<PictureSize> box;
  if (const auto viewBox = attribute(*tag, "viewBox")) {
    std::string_view s = *viewBox;
    double numbers[4];
    bool read = true;
    for (double& n : numbers) {
      while (!s.empty() && (isSpace(s.front()) || s.front() == ',')) s.remove_prefix(1);
      const auto number = takeNumber(s);
      if (!number) {
        read = false;
        break;
      }
      n = *number;
    }
    if (read && numbers[2] > 0 && numbers[3] > 0) box = PictureSize{numbers[2], numbers[3]};
  }
  // A side left out follows the viewBox's proportions, as renderers draw it.
  if (width && !height && box) height = *width * box->height / box->width;
  if (height && !width && box) width = *height * box->width / box->height;
  if (!width || !height) {
    if (!box) return std::nullopt;
    width = width.value_or(box->width);
    height = height.value_or(box->height);
  }
  if (!(*width > 0) || !(*height > 0)) return std::nullopt;
  return PictureSize{*width, *height};
}

std::string checkPictureFile(const fs::path& assetsDir, const fs::path& relative) {
  std::error_code ec;
  const fs::path realAssets = fs::canonical(assetsDir, ec);
  if (ec) return "cannot be found (" + ec.message() + ")";
  const fs::path real = fs::canonical(assetsDir / relative, ec);
  if (ec) return "cannot be found (" + ec.message() + ")";
  const fs::path inside = real.lexically_relative(realAssets);
  if (inside.empty() || *inside.begin() == "..") {
    return "leads outside the assets folder, to " + real.string();
  }
  if (!fs::is_regular_file(real, ec)) return "is not a file";

  // The decoder goes by what the file holds, not by its name, and so does this.
  std::ifstream in(real, std::ios::binary);
  std::string head(kHeadBytes, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  if (in.bad()) return "cannot be read";
  head.resize(static_cast<std::size_t>(in.gcount()));
  if (const auto png = pngSize(head)) {
    if (png->width > kMaxPictureSide || png->height > kMaxPictureSide) {
      return tooLarge("is", png->width, png->height);
    }
    return "";
  }
  if (!rootTag(head)) return "is neither an SVG nor a PNG picture";
  const auto svg = svgDeclaredSize(head);
  if (!svg) {
    return "declares no size of its own (width and height, or a viewBox, on its <svg> "
           "element)";
  }
  if (svg->width > kMaxPictureSide || svg->height > kMaxPictureSide) {
    return tooLarge("declares", svg->width, svg->height);
  }
  return "";
}

}  // namespace tr
