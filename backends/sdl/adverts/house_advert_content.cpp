/*
 * Loads the adverts' texts, picture names and box positions from a JSON file and checks each value
 * before it is used. Reader fetches one value at a time, and on a bad one records a message and
 * returns something empty, so load() carries on and reports several problems in one pass. Only an
 * unreadable file, invalid JSON or a root that is not an object ends it early. Any recorded
 * problem makes the result nothing, so callers never see half-filled content.
 */
#include "backends/sdl/adverts/house_advert_content.h"

#include <cstdint>

#include <nlohmann/json.hpp>

#include "platform/file_text.h"

namespace tr::sdl {

namespace {

using Json = nlohmann::json;

// A few texts and picture names; a file past this is not a list of adverts.
constexpr std::uintmax_t kMaxFileBytes = 1u << 20;

// A picture source the painter's files may hold: under pictures/, plain names joined by /.
bool isPictureSource(const std::string& s) {
  if (s.rfind("pictures/", 0) != 0) return false;
  size_t begin = 0;
  // Runs up to and including s.size() so that a trailing slash is seen: "pictures/a/" leaves an
  // empty last part, which is refused below.
  while (begin <= s.size()) {
    size_t end = s.find('/', begin);
    if (end == std::string::npos) end = s.size();
    const std::string part = s.substr(begin, end - begin);
    // A ".." part would climb out of the folder; an empty one comes from a doubled or trailing
    // slash.
    if (part.empty() || part == "." || part == "..") return false;
    for (char c : part) {
      const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                         (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
      if (!plain) return false;
    }
    begin = end + 1;
  }
  return true;
}

// Keeps the file's name for its messages and a reference to the caller's list, which must outlive
// it. `ok` turns false at the first problem and stays so.
class Reader {
 public:
  Reader(std::string where, std::vector<std::string>& problems)
      : where_(std::move(where)), problems_(problems) {}

  const Json* object(const Json& parent, const char* key, const std::string& path) {
    const auto it = parent.find(key);
    if (it == parent.end() || !it->is_object()) {
      problem(path + key + ": missing, or not an object");
      return nullptr;
    }
    return &*it;
  }
  std::string text(const Json& parent, const char* key, const std::string& path) {
    const auto it = parent.find(key);
    // The type is checked first because get_ref throws on any other type, and load() catches only
    // parse errors.
    if (it == parent.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
      problem(path + key + ": missing, or not a non-empty string");
      return "";
    }
    return it->get<std::string>();
  }
  std::string picture(const Json& parent, const char* key, const std::string& path) {
    std::string s = text(parent, key, path);
    // An empty string has already been reported by text(), so it does not earn a second message
    // here.
    if (!s.empty() && !isPictureSource(s)) {
      problem(path + key + ": \"" + s + "\" is not a picture under pictures/");
      return "";
    }
    return s;
  }
  // `count` numbers of 0 or more, or nothing.
  std::vector<double> numbers(const Json& parent, const char* key, const std::string& path,
                              size_t count) {
    const auto it = parent.find(key);
    std::vector<double> out;
    if (it != parent.end() && it->is_array() && it->size() == count) {
      for (const Json& n : *it) {
        // Stopping early leaves `out` short, and the count check below then reports it together
        // with a missing key or a wrong length.
        if (!n.is_number() || n.get<double>() < 0) break;
        out.push_back(n.get<double>());
      }
    }
    if (out.size() != count) {
      problem(path + key + ": missing, or not " + std::to_string(count) + " numbers of 0 or more");
      out.clear();
    }
    return out;
  }
  HouseAdvertContent::Box box(const Json& parent, const char* key, const std::string& path,
                              double width, double height) {
    const std::vector<double> n = numbers(parent, key, path, 4);
    if (n.empty()) return {};
    // In a picture 100 wide, a box at 60 with width 50 ends at 110 and is refused; one that ends
    // at exactly 100 passes.
    if (n[2] <= 0 || n[3] <= 0 || n[0] + n[2] > width || n[1] + n[3] > height) {
      problem(path + key + ": a box of some size within the picture's size");
      return {};
    }
    return HouseAdvertContent::Box{n[0], n[1], n[2], n[3]};
  }
  void problem(const std::string& what) {
    problems_.push_back(where_ + what);
    ok = false;
  }
  bool ok = true;

 private:
  std::string where_;
  std::vector<std::string>& problems_;
};

}  // namespace

std::optional<HouseAdvertContent> HouseAdvertContent::load(const std::filesystem::path& file,
                                                           std::vector<std::string>& problems) {
  const std::string where = file.string() + ": ";
  std::string contents;
  std::string problem;
  if (!readFileText(file, kMaxFileBytes, "the house adverts", contents, problem)) {
    problems.push_back(where + "cannot open the house adverts: " + problem);
    return std::nullopt;
  }
  Json root;
  try {
    root = Json::parse(contents);
  } catch (const Json::parse_error& e) {
    problems.push_back(where + "not valid JSON: " + e.what());
    return std::nullopt;
  }
  if (!root.is_object()) {
    problems.push_back(where + "must be a JSON object");
    return std::nullopt;
  }
  Reader r(where, problems);
  HouseAdvertContent content;
  if (const Json* banner = r.object(root, "banner", "")) {
    content.banner.picture = r.picture(*banner, "picture", "banner.");
    const auto messages = banner->find("messages");
    // An empty list is refused too: drawing picks a message by the remainder of dividing by the
    // list's size, which must not be 0.
    if (messages == banner->end() || !messages->is_array() || messages->empty()) {
      r.problem("banner.messages: missing, or not a list of texts");
    } else {
      for (const Json& m : *messages) {
        if (!m.is_string() || m.get_ref<const std::string&>().empty()) {
          r.problem("banner.messages: every message is a non-empty string");
          // One message is enough for the whole list; the texts already added go no further, since
          // `ok` is now false.
          break;
        }
        content.banner.messages.push_back(m.get<std::string>());
      }
    }
    const auto seconds = banner->find("secondsPerMessage");
    // The only optional value: when the key is absent the default from the struct stays, but a bad
    // value is still a problem.
    if (seconds != banner->end()) {
      if (!seconds->is_number() || seconds->get<double>() < 1 || seconds->get<double>() > 600) {
        r.problem("banner.secondsPerMessage: a number of seconds from 1 to 600");
      } else {
        content.banner.secondsPerMessage = seconds->get<double>();
      }
    }
  }
  if (const Json* full = r.object(root, "interstitial", "")) {
    content.interstitial.picture = r.picture(*full, "picture", "interstitial.");
    content.interstitial.close = r.picture(*full, "close", "interstitial.");
    content.interstitial.tag = r.text(*full, "tag", "interstitial.");
    content.interstitial.headline = r.text(*full, "headline", "interstitial.");
    content.interstitial.body = r.text(*full, "body", "interstitial.");
    const std::vector<double> size = r.numbers(*full, "size", "interstitial.", 2);
    // Drawing divides by this width and height, so neither may be 0. An empty `size` has already
    // been reported by numbers().
    if (!size.empty() && (size[0] <= 0 || size[1] <= 0)) {
      r.problem("interstitial.size: a width and a height above 0");
    } else if (!size.empty()) {
      content.interstitial.width = size[0];
      content.interstitial.height = size[1];
      // The boxes are read only once the size is known to be good, since they are checked against
      // it.
      if (const Json* boxes = r.object(*full, "boxes", "interstitial.")) {
        const auto box = [&](const char* key) {
          return r.box(*boxes, key, "interstitial.boxes.", size[0], size[1]);
        };
        content.interstitial.tagBox = box("tag");
        content.interstitial.headlineBox = box("headline");
        content.interstitial.bodyBox = box("body");
      }
    }
  }
  if (!r.ok) return std::nullopt;
  return content;
}

}  // namespace tr::sdl
