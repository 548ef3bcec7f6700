#include "backends/synth/json_text.h"

#include <cstdio>
#include <set>

namespace tr::synth {

namespace {

bool isContinuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

// Follows the parser through the document so a repeated key can be named by its place.
class KeyWatcher {
 public:
  struct Repeated {
    JsonPath path;
  };

  // Throws Repeated for a key that its object already holds.
  bool operator()(int /*depth*/, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
    using Event = nlohmann::json::parse_event_t;
    switch (event) {
      case Event::object_start:
        frames_.push_back(Frame{true, {}, {}, 0});
        break;
      case Event::array_start:
        frames_.push_back(Frame{false, {}, {}, 0});
        break;
      case Event::key: {
        Frame& f = frames_.back();
        f.key = parsed.get<std::string>();
        if (!f.keys.insert(f.key).second) throw Repeated{path()};
        break;
      }
      case Event::object_end:
      case Event::array_end:
        frames_.pop_back();
        finishedValue();
        break;
      case Event::value:
        finishedValue();
        break;
    }
    return true;
  }

 private:
  struct Frame {
    bool object;
    std::set<std::string> keys;
    std::string key;
    size_t index;
  };

  void finishedValue() {
    if (!frames_.empty() && !frames_.back().object) ++frames_.back().index;
  }

  JsonPath path() const {
    JsonPath p;
    for (const Frame& f : frames_) {
      if (f.object) {
        p.emplace_back(f.key);
      } else {
        p.emplace_back(f.index);
      }
    }
    return p;
  }

  std::vector<Frame> frames_;
};

// nlohmann's message reads "[json.exception.parse_error.101] parse error at line 3, column 5:
// syntax error while parsing ..."; the position is given separately, so keep only the reason.
std::string parseReason(const char* what) {
  std::string text(what);
  size_t column = text.find("column ");
  if (column != std::string::npos) {
    size_t colon = text.find(": ", column);
    if (colon != std::string::npos) return text.substr(colon + 2);
  }
  return text;
}

// "[json.exception.out_of_range.406] number overflow ..." without its tag.
std::string withoutTag(const char* what) {
  std::string text(what);
  if (!text.empty() && text[0] == '[') {
    size_t end = text.find("] ");
    if (end != std::string::npos) return text.substr(end + 2);
  }
  return text;
}

}  // namespace

std::string textPosition(std::string_view text, size_t offset) {
  if (offset > text.size()) offset = text.size();
  size_t line = 1;
  size_t column = 1;
  for (size_t i = 0; i < offset; ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      ++line;
      column = 1;
    } else if (!isContinuation(c)) {
      ++column;
    }
  }
  return std::to_string(line) + ":" + std::to_string(column);
}

std::optional<size_t> firstBadUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    auto c = static_cast<unsigned char>(text[i]);
    size_t length = 0;
    unsigned minimum = 0;
    unsigned code = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      length = 2;
      minimum = 0x80;
      code = c & 0x1Fu;
    } else if ((c & 0xF0) == 0xE0) {
      length = 3;
      minimum = 0x800;
      code = c & 0x0Fu;
    } else if ((c & 0xF8) == 0xF0) {
      length = 4;
      minimum = 0x10000;
      code = c & 0x07u;
    } else {
      return i;
    }
    if (text.size() - i < length) return i;
    for (size_t k = 1; k < length; ++k) {
      auto next = static_cast<unsigned char>(text[i + k]);
      if (!isContinuation(next)) return i;
      code = (code << 6) | (next & 0x3Fu);
    }
    // Overlong forms, UTF-16 surrogates and values past Unicode are not characters.
    if (code < minimum || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return i;
    i += length;
  }
  return std::nullopt;
}

std::optional<nlohmann::json> parseJsonText(
    std::string_view text, std::string_view fileName,
    const std::function<std::string(const JsonPath&)>& describe, std::string& error) {
  const std::string file(fileName);
  if (auto bad = firstBadUtf8(text)) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned char>(text[*bad]));
    error = file + ":" + textPosition(text, *bad) + ": not UTF-8 text (byte " + hex + ")";
    return std::nullopt;
  }
  KeyWatcher watcher;
  try {
    return nlohmann::json::parse(text.begin(), text.end(), std::ref(watcher));
  } catch (const KeyWatcher::Repeated& repeated) {
    error = file + ": " + describe(repeated.path) + ": given twice";
  } catch (const nlohmann::json::parse_error& e) {
    // `byte` counts the characters read, the offending one included.
    size_t offset = e.byte > 0 ? e.byte - 1 : 0;
    error = file + ":" + textPosition(text, offset) + ": bad JSON: " + parseReason(e.what());
  } catch (const nlohmann::json::exception& e) {
    // A number too large for a double: nlohmann names the number but not where it is.
    std::string reason = withoutTag(e.what());
    size_t open = reason.find('\'');
    size_t close = reason.rfind('\'');
    size_t at = open < close ? text.find(reason.substr(open + 1, close - open - 1))
                             : std::string_view::npos;
    error = file + (at == std::string_view::npos ? "" : ":" + textPosition(text, at)) +
            ": bad JSON: " + reason;
  }
  return std::nullopt;
}

}  // namespace tr::synth
