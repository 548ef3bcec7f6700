#include "platform/json/json_reader.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace tr::json {

namespace {

bool isContinuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

// The first byte of a UTF-8 sequence: its length and the range allowed for the second byte
// (which is what rules out overlong forms, surrogates and code points past U+10FFFF).
struct Lead {
  unsigned char first;
  unsigned char last;
  std::size_t length;
  unsigned char secondMin;
  unsigned char secondMax;
};
constexpr Lead kLeads[] = {
    {0xC2, 0xDF, 2, 0x80, 0xBF}, {0xE0, 0xE0, 3, 0xA0, 0xBF}, {0xE1, 0xEC, 3, 0x80, 0xBF},
    {0xED, 0xED, 3, 0x80, 0x9F}, {0xEE, 0xEF, 3, 0x80, 0xBF}, {0xF0, 0xF0, 4, 0x90, 0xBF},
    {0xF1, 0xF3, 4, 0x80, 0xBF}, {0xF4, 0xF4, 4, 0x80, 0x8F},
};

const Lead* leadOf(unsigned char c) {
  for (const Lead& l : kLeads) {
    if (c >= l.first && c <= l.last) return &l;
  }
  return nullptr;
}

// Builds the document from the parser's events. Unlike nlohmann's own builder it keeps
// repeated keys and refuses to nest deeper than kMaxNesting.
class DocumentBuilder {
 public:
  explicit DocumentBuilder(Json& root) : root_(root) {}

  bool null() { return put(nullptr) != nullptr; }
  bool boolean(bool v) { return put(v) != nullptr; }
  bool number_integer(Json::number_integer_t v) { return put(v) != nullptr; }
  bool number_unsigned(Json::number_unsigned_t v) { return put(v) != nullptr; }
  bool number_float(Json::number_float_t v, const Json::string_t&) { return put(v) != nullptr; }
  bool string(Json::string_t& v) { return put(std::move(v)) != nullptr; }
  bool binary(Json::binary_t&) { return false; }  // JSON text has no binary values
  bool start_object(std::size_t) { return open(Json::object()); }
  bool key(Json::string_t& k) {
    key_ = std::move(k);
    return true;
  }
  bool end_object() { return close(); }
  bool start_array(std::size_t) { return open(Json::array()); }
  bool end_array() { return close(); }
  bool parse_error(std::size_t position, const std::string& lastToken, const Json::exception& e) {
    // A syntax error is found at its last character; a number too large for a double only
    // once all of it is read, so it is placed at its start.
    constexpr int kNumberOverflow = 406;
    errorPosition_ = e.id == kNumberOverflow && position >= lastToken.size()
                         ? position - lastToken.size() + 1
                         : position;
    error_ = e.what();
    return false;
  }

  bool tooDeep() const { return tooDeep_; }
  std::size_t errorPosition() const { return errorPosition_; }
  const std::string& error() const { return error_; }

 private:
  Json* put(Json v) {
    if (stack_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    Json& top = *stack_.back();
    if (top.is_array()) {
      auto& items = top.get_ref<Json::array_t&>();
      items.push_back(std::move(v));
      return &items.back();
    }
    // Appended as it comes, repeats included: ordered_map is a vector of pairs underneath.
    auto& members = top.get_ref<Json::object_t&>();
    members.emplace_back(std::move(key_), std::move(v));
    return &members.back().second;
  }
  bool open(Json container) {
    if (stack_.size() >= kMaxNesting) {
      tooDeep_ = true;
      return false;
    }
    // The containers above this one do not grow while it is open, so the pointer holds.
    stack_.push_back(put(std::move(container)));
    return true;
  }
  bool close() {
    stack_.pop_back();
    return true;
  }

  Json& root_;
  std::vector<Json*> stack_;
  std::string key_;
  bool tooDeep_ = false;
  std::size_t errorPosition_ = 0;
  std::string error_;
};

// Where the nesting first passes the cap, for a text the parser read well up to there.
std::size_t offsetOfTooDeep(std::string_view text) {
  std::size_t depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      if (++depth > kMaxNesting) return i;
    } else if ((c == '}' || c == ']') && depth > 0) {
      --depth;
    }
  }
  return text.size();
}

// nlohmann says "[json.exception.parse_error.101] parse error at line 1, column 5: syntax
// error while parsing value - invalid literal; last read: 'x'"; the place is given
// separately, so keep only what went wrong.
std::string reasonOf(const std::string& what) {
  std::string reason = what;
  if (reason.rfind("[json.exception.", 0) == 0) {
    const auto close = reason.find("] ");
    if (close != std::string::npos) reason.erase(0, close + 2);
  }
  if (reason.rfind("parse error", 0) == 0) {
    const auto colon = reason.find(": ");
    if (colon != std::string::npos) reason.erase(0, colon + 2);
  }
  constexpr std::string_view kSyntax = "syntax error while parsing ";
  if (reason.rfind(kSyntax, 0) == 0) {
    const auto dash = reason.find(" - ");
    if (dash != std::string::npos) reason.erase(0, dash + 3);
  }
  // The last token read is quoted in full; a long one would swamp the line.
  constexpr std::size_t kMax = 160;
  if (reason.size() > kMax) {
    std::size_t cut = kMax;
    while (cut > 0 && isContinuation(static_cast<unsigned char>(reason[cut]))) --cut;
    reason.resize(cut);
    reason += "...";
  }
  return reason;
}

std::string placeOf(const std::string& file, std::string_view text, std::size_t offset) {
  const TextPosition p = positionOf(text, offset);
  return file + ":" + std::to_string(p.line) + ":" + std::to_string(p.column) + ": ";
}

}  // namespace

TextPosition positionOf(std::string_view text, std::size_t offset) {
  TextPosition p;
  if (offset > text.size()) offset = text.size();
  for (std::size_t i = 0; i < offset; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      ++p.line;
      p.column = 1;
    } else if (!isContinuation(c)) {
      ++p.column;
    }
  }
  return p;
}

std::size_t firstBadUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    const Lead* lead = leadOf(c);
    if (lead == nullptr || text.size() - i < lead->length) return i;
    const auto second = static_cast<unsigned char>(text[i + 1]);
    if (second < lead->secondMin || second > lead->secondMax) return i;
    for (std::size_t k = 2; k < lead->length; ++k) {
      if (!isContinuation(static_cast<unsigned char>(text[i + k]))) return i;
    }
    i += lead->length;
  }
  return std::string_view::npos;
}

bool parseJson(std::string_view text, const std::string& file, Json& out, std::string& problem) {
  const std::size_t bad = firstBadUtf8(text);
  if (bad != std::string_view::npos) {
    char byte[8];
    std::snprintf(byte, sizeof byte, "0x%02X",
                  static_cast<unsigned>(static_cast<unsigned char>(text[bad])));
    problem = placeOf(file, text, bad) + "not valid UTF-8 (byte " + byte + ")";
    return false;
  }
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    problem = file + ": the file is empty";
    return false;
  }
  DocumentBuilder builder(out);
  if (Json::sax_parse(text.data(), text.data() + text.size(), &builder)) return true;
  if (builder.tooDeep()) {
    problem = placeOf(file, text, offsetOfTooDeep(text)) + "nested more than " +
              std::to_string(kMaxNesting) + " levels deep";
  } else {
    // The parser counts the offending character as read.
    const std::size_t at = builder.errorPosition() > 0 ? builder.errorPosition() - 1 : 0;
    problem = placeOf(file, text, at) + "not valid JSON: " + reasonOf(builder.error());
  }
  out = Json();
  return false;
}

}  // namespace tr::json
