#pragma once

#include <string_view>

namespace tr {

// The keys of assets/settings.json that the game reads through Component::config().
// Both are web addresses: the loader keeps them only when they are http: or https:.
inline constexpr std::string_view kPrivacyPolicyUrlKey = "privacyPolicyUrl";
inline constexpr std::string_view kStorePageUrlKey = "storePageUrl";

}  // namespace tr
