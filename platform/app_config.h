#pragma once

#include <map>
#include <string>
#include <string_view>

namespace tr {

// The app's own settings (web addresses and the like), read from assets/settings.json when
// the program starts: values of the build, not of the player.
class AppConfig {
 public:
  // The value, or "" when the key is absent.
  std::string_view text(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? std::string_view() : std::string_view(it->second);
  }
  void set(std::string key, std::string value) { values_[std::move(key)] = std::move(value); }
  const std::map<std::string, std::string, std::less<>>& values() const { return values_; }

 private:
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace tr
