#include "platform/config/app_config_loader.h"

#include <cstdint>
#include <string_view>

#include "platform/config/app_settings_keys.h"
#include "platform/devices.h"
#include "platform/file_text.h"
#include "platform/json/json_reader.h"

namespace tr {

namespace {

using json::Json;

// A few addresses take a few hundred bytes; anything near this is not a settings file.
constexpr std::uintmax_t kMaxFileBytes = 1u << 20;

enum class ValueKind { WebAddress, AdvertUnit };

struct KnownKey {
  std::string_view name;
  ValueKind kind;
  bool required = false;  // its absence is reported too
};

// Every key the settings file may hold. A key outside this table is most likely a typo, so
// it is reported rather than carried along unread.
constexpr KnownKey kKnownKeys[] = {
    {kPrivacyPolicyUrlKey, ValueKind::WebAddress},
    {kStorePageUrlKey, ValueKind::WebAddress},
    {kAndroidBannerUnitKey, ValueKind::AdvertUnit, true},
    {kIosBannerUnitKey, ValueKind::AdvertUnit, true},
    {kAndroidInterstitialUnitKey, ValueKind::AdvertUnit, true},
    {kIosInterstitialUnitKey, ValueKind::AdvertUnit, true},
};

const KnownKey* findKey(std::string_view name) {
  for (const KnownKey& k : kKnownKeys) {
    if (k.name == name) return &k;
  }
  return nullptr;
}

// Why a value of this kind is refused, or "" when it is accepted.
std::string refusal(ValueKind kind, const std::string& value) {
  switch (kind) {
    case ValueKind::WebAddress:
      return isWebAddress(value) ? "" : "is not an http: or https: address";
    case ValueKind::AdvertUnit:
      // The identifier goes to the advert service as it stands; anything but a plain name
      // (spaces, quotes, control characters) is a mistake in the file.
      return isAdvertUnitId(value) ? ""
                                   : "is not an advert unit identifier (1 to 200 letters, "
                                     "digits and - _ / ~ . only), so the game runs without "
                                     "that advert";
  }
  return "";
}

// A value as it would be written in the file, escaped, so that control characters in a
// broken file cannot garble the message.
std::string quoted(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

bool isAdvertUnitId(std::string_view id) {
  if (id.empty() || id.size() > 200) return false;
  for (char c : id) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_' || c == '/' || c == '~' || c == '.';
    if (!plain) return false;
  }
  return true;
}

bool loadAppConfig(const std::filesystem::path& file, AppConfig& config,
                   std::vector<std::string>& problems) {
  const std::string where = file.string() + ": ";
  std::string contents;
  std::string problem;
  if (!readFileText(file, kMaxFileBytes, "a settings file", contents, problem)) {
    problems.push_back(where + "cannot read the settings file: " + problem);
    return false;
  }

  Json root;
  if (!json::parseJson(contents, file.string(), root, problem)) {
    problems.push_back(problem);
    return false;
  }
  if (!root.is_object()) {
    problems.push_back(where + "must be a JSON object of settings, not " +
                       std::string(root.type_name()));
    return false;
  }

  for (const auto& [name, value] : root.items()) {
    const std::string key = where + quoted(Json(name)) + ": ";
    const KnownKey* known = findKey(name);
    if (known == nullptr) {
      problems.push_back(key + "unknown setting; left out");
      continue;
    }
    if (!value.is_string()) {
      problems.push_back(key + "must be a string, not " + std::string(value.type_name()) +
                         "; left out");
      continue;
    }
    const std::string& setting = value.get_ref<const std::string&>();
    const std::string why = refusal(known->kind, setting);
    if (!why.empty()) {
      problems.push_back(key + quoted(value) + " " + why + "; left out");
      continue;
    }
    config.set(name, setting);
  }
  for (const KnownKey& k : kKnownKeys) {
    if (k.required && !root.contains(std::string(k.name))) {
      problems.push_back(where + quoted(Json(k.name)) +
                         ": missing, so the game runs without that advert");
    }
  }
  return true;
}

}  // namespace tr
