// AndroidToolHelper: the game's door to the app's native helper on Android: the device's
// country and time zone, the clipboard and vibration. Off Android every call does nothing and
// answers the empty text or 0, so the editor sends no country.
#pragma once

#include <string>
#include <string_view>

namespace AndroidToolHelper {

// The native helper's first answer (the configured country) in upper case; when that is empty,
// its second answer (the locale's) as it comes.
std::string getCountry();
// Whole hours of the standard UTC offset.
int getZone();
void CopyTextToClipboard(std::string_view words);
// Vibrates for `time` milliseconds.
void openShake(int time);
void closeShake();

}  // namespace AndroidToolHelper
