// GameConfigConst: the JSON keys of the login answer's user and remote-configuration blocks.
#pragma once

namespace GameConfigConst {

inline constexpr const char* USER = "user";
inline constexpr const char* CONFIG = "config";
inline constexpr const char* CUSTOM_CONFIG = "custom_config";
inline constexpr const char* Interstitial_Switch = "interstitial_switch";
inline constexpr const char* VIDEO_CONFIG = "video_config";
inline constexpr const char* INTERSTITAL_CONFIG = "interstitial_config";
inline constexpr const char* BANNER_CONFIG = "banner_config";

}  // namespace GameConfigConst
