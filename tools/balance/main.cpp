// balance: the trainer economy's pacing on the shipped tables. Plays a steady player through the
// first day (or any play time and session pattern), prints when the trainer reaches each level
// mark, stage and muscle milestone with the coins and income at each, and checks the pacing
// bands; with --check a band that breaks is exit status 1, so CTest catches a table change that
// spoils the pacing. --set tries a base_config value without editing the table. --plot draws the
// run as a picture (PacingPlot.h), --compare over the run of the shipped tables.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "BalanceSimulator.h"
#include "PacingPlot.h"
#include "PacingReport.h"
#include "config/AutoCsvReaderManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "ui/Singleton.h"

namespace {

// 2026-01-01T08:00:00Z: the first start of the simulated player.
constexpr int64_t kStartUtcSeconds = 1767254400;

// The data folder of the run: empty at start (a first launch), removed at the end.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::random_device seed;
    path_ = std::filesystem::temp_directory_path() /
            ("idle-trainer-balance-" + std::to_string(::getpid()) + "-" + std::to_string(seed()));
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// "name=value" into the base configuration; false with a message for an unknown name or value.
bool SetBaseConfig(const std::string& assignment, std::string& error) {
  size_t equals = assignment.find('=');
  if (equals == std::string::npos) {
    error = "--set expects NAME=VALUE, got \"" + assignment + "\"";
    return false;
  }
  std::string name = assignment.substr(0, equals), text = assignment.substr(equals + 1);
  BaseConfigCSVAutoModel& config = AutoCsvReaderManager::Instance().BaseConfigCSVAutoModelNative();
  bool found = false;
  BaseConfigCSVAutoModel::VisitFields([&](std::string_view field, auto member) {
    if (field != name) return;
    found = true;
    auto& value = config.*member;
    using T = std::remove_reference_t<decltype(value)>;
    try {
      if constexpr (std::is_same_v<T, float>) {
        value = std::stof(text);
      } else if constexpr (std::is_same_v<T, int32_t>) {
        value = std::stoi(text);
      } else {
        T list;
        for (size_t start = 0; start <= text.size();) {
          size_t hash = std::min(text.find('#', start), text.size());
          list.push_back(std::stoi(text.substr(start, hash - start)));
          start = hash + 1;
        }
        value = list;
      }
    } catch (const std::exception&) {
      error = "--set " + name + ": not a value of that entry: \"" + text + "\"";
      found = false;
    }
  });
  if (!found && error.empty()) error = "--set: base_config has no entry \"" + name + "\"";
  return found;
}

bool WriteTrace(const PacingLog& log, const std::string& path) {
  std::ofstream out(path);
  out << "level,play_seconds,wall_seconds,muscle\n";
  for (const LevelReached& level : log.levels)
    out << level.level << "," << level.playSeconds << "," << level.wallSeconds << "," << level.muscle << "\n";
  return static_cast<bool>(out.flush());
}

// The command line: the player, the play time, the checks.
struct Options {
  std::string assets = IT_ASSETS_DIR;
  std::string pattern;
  std::string playTime;
  bool continuous = false;
  BalanceSettings settings;
  std::vector<std::string> overrides;
  std::string tracePath;
  bool check = false;
  bool bandsOnly = false;
  std::string plotPath;
  bool compare = false;
};

// The play time and session pattern of the options; SessionPattern::ParseError for bad text.
void ResolveSessions(Options& options) {
  SessionPattern pattern =
      options.pattern.empty() ? SessionPattern::FirstDay() : SessionPattern::Parse(options.pattern);
  int64_t playSeconds =
      options.playTime.empty() ? pattern.PlaySecondsPerCycle() : SessionPattern::ParseDuration(options.playTime);
  if (playSeconds <= 0) throw SessionPattern::ParseError("the play time must be above zero");
  options.settings.pattern = options.continuous ? SessionPattern::Continuous(playSeconds) : pattern;
  options.settings.playSeconds = playSeconds;
}

// Plays a run with these base_config changes on a fresh engine and hands its log to `use` while
// the engine (and the tables) is up; the exit status `use` gives, or 2 for a change that fails.
int Simulate(const Options& options, const std::vector<std::string>& overrides,
             const std::function<int(const PacingLog&)>& use) {
  // The game's managers outlive an engine: a second run must not inherit the first one's trainer.
  SingletonRegistry::DestroyAll();
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  ScratchFolder data;
  auto clock = std::make_shared<engine::ManualClock>();
  engine::EngineSettings engineSettings;
  engineSettings.clock = clock;
  engineSettings.deviceClock.emplace(engine::DeviceClock::TimePoint(std::chrono::seconds(kStartUtcSeconds)), *clock);
  engineSettings.app.dataPath = data.path();
  engineSettings.app.assetsPath = options.assets;
  engineSettings.loadPrefs = false;
  engine::Engine engine(std::move(engineSettings));

  for (const std::string& assignment : overrides) {
    std::string error;
    if (!SetBaseConfig(assignment, error)) {
      std::cerr << "balance: " << error << "\n";
      return 2;
    }
  }

  return use(BalanceSimulator(engine, *clock, options.settings).Run());
}

std::string RunName(const std::vector<std::string>& overrides) {
  std::string name = "shipped tables";
  for (size_t i = 0; i < overrides.size(); ++i) name += (i == 0 ? " with " : ", ") + overrides[i];
  return name;
}

// The plot of the run, over the shipped tables' run with --compare; false after a message.
bool WritePlot(const Options& options, const std::optional<PacingLog>& shipped, const PacingLog& log,
               const PacingReport& report) {
  std::optional<PacingReport> shippedReport;
  std::vector<PlotRun> runs;
  if (shipped) runs.push_back({RunName({}), &*shipped, &shippedReport.emplace(*shipped)});
  runs.push_back({RunName(options.overrides), &log, &report});
  std::ostringstream about;
  about << FormatDuration(options.settings.playSeconds) << " of play, " << options.settings.tapsPerSecond
        << " taps/s; sessions: " << options.settings.pattern.ToString();
  std::string error;
  if (PacingPlot(std::move(runs), about.str()).Write(options.plotPath, error)) return true;
  std::cerr << "balance: " << error << "\n";
  return false;
}

// Prints the run (and writes its trace and plot); the exit status.
int Report(const Options& options, const std::optional<PacingLog>& shipped, const PacingLog& log) {
  if (!options.tracePath.empty() && !WriteTrace(log, options.tracePath)) {
    std::cerr << "balance: cannot write " << options.tracePath << "\n";
    return 2;
  }
  PacingReport report(log);
  std::cout << "Pacing of " << FormatDuration(options.settings.playSeconds) << " of play, "
            << options.settings.tapsPerSecond << " taps/s; sessions: " << options.settings.pattern.ToString() << "\n\n";
  if (!options.bandsOnly) {
    report.PrintTable(std::cout);
    std::cout << "\n";
  }
  report.PrintBands(std::cout);
  if (!options.plotPath.empty() && !WritePlot(options, shipped, log, report)) return 2;
  return options.check && !report.AllBandsHold() ? 1 : 0;
}

// Plays the run (and with --compare the shipped tables' run first) and prints it; the exit status.
int Play(const Options& options) {
  std::optional<PacingLog> shipped;
  if (options.compare && Simulate(options, {}, [&](const PacingLog& log) {
                           shipped = log;
                           return 0;
                         }) != 0)
    return 2;
  return Simulate(options, options.overrides, [&](const PacingLog& log) { return Report(options, shipped, log); });
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  CLI::App app{"Plays the trainer economy on the game's tables and checks its pacing.", "balance"};
  app.set_version_flag("--version", engine::ApplicationInfo::DefaultVersion(), "Print the version and exit");
  app.add_option("--assets", options.assets, "Folder of the game's assets, with CSV/ (default: the source tree's)")
      ->check(CLI::ExistingDirectory)
      ->option_text("DIR");
  app.add_option("--pattern", options.pattern,
                 "Sessions as play/away pairs, e.g. \"30m/90m,10m/2h\" (default: a phone player's first day)")
      ->option_text("PAIRS");
  app.add_option("--play-time", options.playTime,
                 "Play time to simulate, e.g. 100m or 5h (default: one round of sessions)")
      ->option_text("TIME");
  app.add_flag("--continuous", options.continuous, "Play without time away");
  app.add_option("--taps-per-second", options.settings.tapsPerSecond,
                 "Taps on the coin button per second of play (default 2)")
      ->check(CLI::Range(0.0, 20.0))
      ->option_text("N");
  app.add_option("--level-value-seconds", options.settings.levelValueSeconds,
                 "A level is worth its added income over this many seconds (default 300)")
      ->check(CLI::PositiveNumber)
      ->option_text("SEC");
  app.add_option("--set", options.overrides, "Use NAME=VALUE for a base_config entry (repeatable)")
      ->option_text("NAME=VALUE");
  app.add_option("--trace", options.tracePath,
                 "Write every level-up to FILE as CSV (level, play and wall seconds, muscle)")
      ->option_text("FILE");
  app.add_flag("--check", options.check, "Exit with status 1 when a pacing band does not hold");
  app.add_flag("--bands-only", options.bandsOnly, "Print the bands without the table");
  CLI::Option* plot =
      app.add_option("--plot", options.plotPath, "Draw the run to FILE (SVG) and beside it as PNG (FILE with .png)")
          ->option_text("FILE.svg");
  app.add_flag("--compare", options.compare, "Draw the run over the run of the shipped tables (with --plot and --set)")
      ->needs(plot)
      ->option_text(" ");  // the help says what it needs; CLI11 would print "Needs: --plot" here
  CLI11_PARSE(app, argc, argv);

  try {
    ResolveSessions(options);
    return Play(options);
  } catch (const SessionPattern::ParseError& error) {
    std::cerr << "balance: " << error.what() << "\n";
    return 2;
  } catch (const std::exception& error) {
    // A table that does not load, a record that does not read: the data is broken.
    std::cerr << "balance: " << error.what() << "\n";
    return 2;
  }
}
