// The options of the idle-trainer executable and their parsing (CLI11).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "platform/engine/Application.h"

struct GameOptions {
  std::filesystem::path dataDir;    // empty: the default data folder
  std::filesystem::path assetsDir;  // empty: found next to the executable
  bool headless = false;
  int windowWidth = 540;
  int windowHeight = 960;
  engine::RuntimePlatform platform = engine::RuntimePlatform::Android;
  std::optional<double> fixedDt;       // seconds per frame on a manual clock
  std::optional<double> runSeconds;    // stop after this much frame-clock time
  std::filesystem::path screenshot;    // empty: none; else the last frame as PNG, written at exit
  std::filesystem::path script;        // empty: play; else the commands of this file, on a manual clock
  bool gallery = false;                // the toolkit's showcase scene instead of the game
  bool dumpSave = false;               // print the decoded player data as JSON and exit
  bool frameStats = false;             // one line of frame figures on standard output at exit
  std::optional<std::string> server;   // "host:port" of the game server, instead of the configured ones
  std::optional<std::string> country;  // the simulated device's country code ("FR"), instead of the locale's
  std::optional<std::string> ads;      // the simulated ad network's mode: normal, instant, none or failing
  std::optional<std::string>
      language;                  // the simulated device's system language ("French", "ja_JP"), instead of the locale's
  std::optional<uint32_t> seed;  // of the game's random generator; none: the clock (a script: a fixed seed)
};

// What the command line asks for: run the game with options, or exit with a status
// (help, version and bad input have already been printed).
using CommandLineResult = std::variant<GameOptions, int>;

CommandLineResult ParseCommandLine(int argc, char** argv);
