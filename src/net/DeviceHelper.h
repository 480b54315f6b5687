// DeviceHelper: the screen as the game's layouts see it: its size in UI units (computed once
// from the UI root and cached; a cached 0 is computed again) and the device's first listed
// resolution as text.
#pragma once

#include <string>

namespace DeviceHelper {

// 0 until first computed; tests may set them back to 0.
inline int ScreenWidthSize = 0;
inline int ScreenHeightSize = 0;

int GetScreenWidth();
int GetScreenHeight();
// With the first active UI root: its visible height h in units, s = h / pixel height, and the
// sizes are ceil(s * pixel width) and ceil(s * pixel height). Without a root nothing changes.
void RealGetSize();
// The first supported resolution as "1080x1920"; empty when the device lists none.
std::string getDeviceResolution();

}  // namespace DeviceHelper
