// Remote-configuration keys of interstitial availability, plain and as an A/B test value.
#pragma once

namespace QuaveloAnalytics::GameAnalyticsRemoteKeys {
inline constexpr const char* IS_INTERSTITIAL_AVAILABLE_AB = "inter_ab";
inline constexpr const char* IS_INTERSTITIAL_AVAILABLE = "inter";
} // namespace QuaveloAnalytics::GameAnalyticsRemoteKeys
