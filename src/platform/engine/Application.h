// Application and Screen: what the game may ask about the running program and the simulated
// device (version, package identifier, platform, data folder, frame rate, screen size).
// The values are set once by the executable (or a test) through ApplicationInfo; the static
// accessors read the current engine's copy.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class RuntimePlatform { Android, IPhonePlayer, Editor };

std::string_view RuntimePlatformName(RuntimePlatform platform);

struct ScreenResolution {
  int width = 0;
  int height = 0;
  int refreshRate = 60;
};

enum class ScreenOrientation { Portrait, Landscape, AutoRotation };

// Whole-process description handed to the engine at start.
struct ApplicationInfo {
  std::string version = DefaultVersion();
  std::string identifier = "io.idletrainer.game";
  RuntimePlatform platform = RuntimePlatform::Android;
  std::filesystem::path dataPath;    // empty: $XDG_DATA_HOME/idle-trainer (or ~/.local/share)
  std::filesystem::path assetsPath;  // empty: found next to the executable or in the source tree
  ScreenResolution screen{1080, 1920, 60};
  // Run-time settings the game may change.
  int targetFrameRate = -1;  // -1: the platform's default
  ScreenOrientation orientation = ScreenOrientation::Portrait;
  int sleepTimeout = -2;  // Screen::SleepTimeoutSystemSetting

  static std::string DefaultVersion();
  // The data folder used when none is given.
  static std::filesystem::path DefaultDataPath();
  // The first assets folder that exists among the usual places (installed beside the program;
  // in a developer build also the build and source trees); empty when none does.
  static std::filesystem::path FindAssetsPath();
};

class Application {
 public:
  static const std::string& version();
  static const std::string& identifier();
  static RuntimePlatform platform();
  static bool isEditor() { return platform() == RuntimePlatform::Editor; }
  static const std::filesystem::path& persistentDataPath();
  static const std::filesystem::path& assetsPath();

  static int targetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);
  // Asks the frame driver to stop after the current frame; the game receives OnApplicationQuit.
  static void Quit();
};

class Screen {
 public:
  static int width();
  static int height();
  static ScreenResolution currentResolution();
  static std::vector<ScreenResolution> resolutions();
  static ScreenOrientation orientation();
  static void SetOrientation(ScreenOrientation orientation);
  // Seconds of inactivity before the screen sleeps; SleepTimeoutSystemSetting follows the device.
  static constexpr int SleepTimeoutNeverSleep = -1;
  static constexpr int SleepTimeoutSystemSetting = -2;
  static int sleepTimeout();
  static void SetSleepTimeout(int timeout);
};

}  // namespace engine
