#pragma once

#include <string_view>

namespace tr {

// The keys of assets/settings.json that the game reads through Component::config().
// Both are web addresses: the loader keeps them only when they are http: or https:.
inline constexpr std::string_view kPrivacyPolicyUrlKey = "privacyPolicyUrl";
inline constexpr std::string_view kStorePageUrlKey = "storePageUrl";

// The advert unit identifiers, one per platform and advert kind. Every build must set all
// four; the loader keeps only plain identifiers (letters, digits and - _ / ~ .), and an
// advert whose identifier is missing or refused is never requested.
inline constexpr std::string_view kAndroidBannerUnitKey = "androidBannerUnitId";
inline constexpr std::string_view kIosBannerUnitKey = "iosBannerUnitId";
inline constexpr std::string_view kAndroidInterstitialUnitKey = "androidInterstitialUnitId";
inline constexpr std::string_view kIosInterstitialUnitKey = "iosInterstitialUnitId";

// Whether `id` may name an advert unit: 1 to 200 of letters, digits and - _ / ~ .
bool isAdvertUnitId(std::string_view id);

}  // namespace tr
