#include "CommandLine.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <iostream>
#include <map>

#include "platform/sdk/AdNetworkSettings.h"

namespace {

// "540x960" → width, height.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
  auto x = text.find('x');
  if (x == std::string::npos) return false;
  try {
    size_t used = 0;
    width = std::stoi(text.substr(0, x), &used);
    if (used != x) return false;
    height = std::stoi(text.substr(x + 1), &used);
    if (used != text.size() - x - 1) return false;
  } catch (const std::exception&) {
    return false;
  }
  return width >= 100 && height >= 100 && width <= 8192 && height <= 8192;
}

}  // namespace

CommandLineResult ParseCommandLine(int argc, char** argv) {
  GameOptions options;
  CLI::App app{"Idle Trainer: an idle clicker fitness game.", "idle-trainer"};
  app.set_version_flag("--version", engine::ApplicationInfo::DefaultVersion(), "Print the version and exit");
  app.add_option("--data-dir", options.dataDir, "Folder of the player's data (default: $XDG_DATA_HOME/idle-trainer)");
  app.add_option("--assets", options.assetsDir, "Folder of the game's assets (default: found beside the program)");
  app.add_flag("--headless", options.headless, "Run without a window");
  std::string window;
  app.add_option("--window", window, "Window size in pixels, WxH (default 540x960)");
  std::map<std::string, engine::RuntimePlatform> platforms{{"android", engine::RuntimePlatform::Android},
                                                           {"editor", engine::RuntimePlatform::Editor}};
  app.add_option("--platform", options.platform, "Simulated platform: android or editor (default android)")
      ->transform(CLI::CheckedTransformer(platforms, CLI::ignore_case));
  app.add_option("--fixed-dt", options.fixedDt, "Advance every frame by SEC seconds on a manual clock")
      ->check(CLI::Range(0.0001, 10.0));
  app.add_option("--run-seconds", options.runSeconds, "Stop after N seconds")->check(CLI::NonNegativeNumber);
  app.add_option("--screenshot", options.screenshot, "Write the last frame to FILE (PNG) at exit")->option_text("FILE");
  app.add_option("--script", options.script, "Play the commands of FILE (see README: Scripts), then exit")
      ->option_text("FILE")
      ->check(CLI::ExistingFile);
  app.add_flag("--gallery", options.gallery, "Show the UI toolkit's gallery scene instead of the game");
  app.add_flag("--dump-save", options.dumpSave, "Print the player's data, decoded, as JSON and exit");
  app.add_flag("--frame-stats", options.frameStats, "At exit, print one line of frame figures (count, times, CPU, caches)");
  app.add_option("--server", options.server, "Game server to talk to, HOST:PORT (default: the configured ones)")
      ->check([](const std::string& text) -> std::string {
        auto colon = text.rfind(':');
        if (colon == std::string::npos || colon == 0) return "expected HOST:PORT, got '" + text + "'";
        const std::string port = text.substr(colon + 1);
        bool digits = !port.empty() && port.size() <= 5 &&
                      std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (!digits || std::stoi(port) < 1 || std::stoi(port) > 65535) return "the port of '" + text + "' is not 1 to 65535";
        return {};
      });

  app.add_option("--country", options.country, "Country of the simulated device, a two-letter code (default: the locale's)")
      ->option_text("CC")
      ->check([](const std::string& text) -> std::string {
        bool letters = text.size() == 2 && std::all_of(text.begin(), text.end(), [](char c) {
                         return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
                       });
        return letters ? std::string() : "expected a two-letter country code, got '" + text + "'";
      });
  app.add_option("--language", options.language,
                 "System language of the simulated device, a name or a locale: French, ja_JP (default: the locale's)")
      ->option_text("NAME")
      ->check([](const std::string& text) -> std::string {
        return text.empty() ? "expected a language name or a locale, got an empty text" : std::string();
      });

  app.add_option("--ads", options.ads,
                 "Ad network of the simulated device: normal (as configured), instant (every ad at once), none "
                 "(never fills) or failing (shows fail)")
      ->option_text("MODE")
      ->check([](const std::string& text) -> std::string {
        return sdk::ParseAdNetworkMode(text) ? std::string()
                                             : "expected normal, instant, none or failing, got '" + text + "'";
      });

  try {
    app.parse(argc, argv);
    if (!window.empty() && !ParseWindowSize(window, options.windowWidth, options.windowHeight))
      throw CLI::ValidationError("--window", "expected WxH between 100x100 and 8192x8192, got '" + window + "'");
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return 0;
  } catch (const CLI::CallForVersion&) {
    std::cout << "idle-trainer " << engine::ApplicationInfo::DefaultVersion() << '\n';
    return 0;
  } catch (const CLI::ParseError& error) {
    std::cerr << "idle-trainer: " << error.what() << "\n\n" << app.help();
    return 2;
  }
  return options;
}
