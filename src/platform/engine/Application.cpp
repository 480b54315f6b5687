/*
 * Answers questions about the program, device and screen from the ApplicationInfo of the current
 * engine, and works out the defaults for that record. The accessors keep nothing themselves: each
 * call goes through Engine::Current(), so another current engine means other answers. The default
 * and search functions need no engine and can run while the record is still being filled.
 */
#include "platform/engine/Application.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "platform/engine/Engine.h"

namespace engine {
namespace {
ApplicationInfo& Info() { return Engine::Current().App(); }
}  // namespace

std::string_view RuntimePlatformName(RuntimePlatform platform) {
  switch (platform) {
    case RuntimePlatform::Android: return "Android";
    case RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
    case RuntimePlatform::Editor: return "Editor";
  }
  // Reached only by a value outside the enumeration, such as a cast integer.
  return "Android";
}

std::string ApplicationInfo::DefaultVersion() { return IT_VERSION; }

std::filesystem::path ApplicationInfo::DefaultDataPath() {
  // A variable that is set but empty counts as unset. With HOME=/home/u and no XDG_DATA_HOME the
  // result is /home/u/.local/share/idle-trainer; with neither, the path is relative to the working
  // directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "idle-trainer";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "idle-trainer";
}

std::filesystem::path ApplicationInfo::FindAssetsPath() {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::path exe = fs::read_symlink("/proc/self/exe", error);
  std::vector<fs::path> candidates;
  if (!error) {
    // Installed or unpacked under any prefix (games/ beside share/), or an archive with the assets
    // beside the program.
    fs::path dir = exe.parent_path();
    candidates = {dir / IT_INSTALLED_ASSETS_DIR, dir / "assets"};
#ifdef IT_SOURCE_ASSETS_DIR
    // A developer's build trees, up to three levels below the source tree.
    for (const char* up : {"..", "../..", "../../.."}) candidates.push_back(dir / up / "assets");
#endif
  }
#ifdef IT_SOURCE_ASSETS_DIR
  candidates.push_back(IT_SOURCE_ASSETS_DIR);
#endif
  // The first existing directory wins, so the order above is the priority. The error overload
  // makes an unreadable candidate count as absent instead of throwing.
  for (const fs::path& candidate : candidates)
    if (fs::is_directory(candidate, error)) return fs::weakly_canonical(candidate, error);
  return {};
}

// The references returned here point into the engine's record, so they must not outlive it.
const std::string& Application::version() { return Info().version; }
const std::string& Application::identifier() { return Info().identifier; }
RuntimePlatform Application::platform() { return Info().platform; }
const std::filesystem::path& Application::persistentDataPath() { return Info().dataPath; }
const std::filesystem::path& Application::assetsPath() { return Info().assetsPath; }
int Application::targetFrameRate() { return Info().targetFrameRate; }
void Application::SetTargetFrameRate(int framesPerSecond) { Info().targetFrameRate = framesPerSecond; }
void Application::Quit() { Engine::Current().Quit(); }

int Screen::width() { return Info().screen.width; }
int Screen::height() { return Info().screen.height; }
ScreenResolution Screen::currentResolution() { return Info().screen; }
std::vector<ScreenResolution> Screen::resolutions() { return {Info().screen}; }
ScreenOrientation Screen::orientation() { return Info().orientation; }
void Screen::SetOrientation(ScreenOrientation orientation) { Info().orientation = orientation; }
int Screen::sleepTimeout() { return Info().sleepTimeout; }
void Screen::SetSleepTimeout(int timeout) { Info().sleepTimeout = timeout; }

}  // namespace engine
