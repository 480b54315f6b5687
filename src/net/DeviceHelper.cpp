/*
 * Derives the screen size in UI units from the first active root and caches it in the header's two
 * variables. The getters compute on demand, so a call made before a root exists returns 0 and a
 * later one tries again.
 */
#include "net/DeviceHelper.h"

#include <cmath>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/gui/Root.h"

namespace DeviceHelper {

int GetScreenWidth() {
  if (ScreenWidthSize == 0) RealGetSize();
  return ScreenWidthSize;
}

int GetScreenHeight() {
  if (ScreenHeightSize == 0) RealGetSize();
  return ScreenHeightSize;
}

void RealGetSize() {
  std::vector<gui::Root*> roots = gui::Root::ActiveRoots();
  int pixelWidth = engine::Screen::width(), pixelHeight = engine::Screen::height();
  // Also guards the division by pixel height below.
  if (roots.empty() || pixelHeight <= 0) return;
  double activeHeight = roots.front()->viewport().VisibleSize().y;
  double scale = activeHeight / pixelHeight;
  // A visible height of 960 on 1081x1920 pixels gives scale 0.5, so height 960 and width 541,
  // rounded up from 540.5.
  ScreenHeightSize = static_cast<int>(std::ceil(scale * pixelHeight));
  ScreenWidthSize = static_cast<int>(std::ceil(scale * pixelWidth));
}

std::string getDeviceResolution() {
  std::vector<engine::ScreenResolution> resolutions = engine::Screen::resolutions();
  if (resolutions.empty()) return {};
  return std::to_string(resolutions.front().width) + "x" + std::to_string(resolutions.front().height);
}

}  // namespace DeviceHelper
