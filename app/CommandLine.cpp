/*
 * Turns argv into a GameOptions to run with, or an exit status. The declare functions register
 * each option with CLI11 and pass the option it returns on to the HelpPage, so the order of their
 * calls is the order of the help's sections. CLI11 writes most values straight into GameOptions
 * through references; the window size and the platform land in Texts first and are converted once
 * parsing has succeeded. Parse turns CLI11's exceptions into output and a status, and Problem
 * rewords some of its messages.
 */
#include "CommandLine.h"

#include <CLI/CLI.hpp>
#include <iostream>

#include "HelpPage.h"
#include "OptionChecks.h"

namespace {

using namespace OptionChecks;

// The texts of options that are converted once the command line has been read.
struct Texts {
  std::string window;
  std::string platform;
};

void DeclareWhereThingsAre(CLI::App& app, HelpPage& help, GameOptions& options) {
  help.BeginSection("Where things are");
  help.Describe(app.add_option("--data-dir", options.dataDir)->type_name("DIR"), "the folder of the player's data",
                "$XDG_DATA_HOME/idle-trainer (~/.local/share/idle-trainer)");
  help.Describe(app.add_option("--assets", options.assetsDir)->type_name("DIR"), "the folder of the game's assets",
                "../share/idle-trainer/assets from the program's folder");
  // A check sees the raw text during parsing; a text it returns is the complaint, and an empty one
  // accepts the value.
  help.Describe(app.add_option("--server", options.server)->type_name("HOST:PORT")->check(CheckServer),
                "the game server to talk to", "the hosts of Config/NetworkConfig.json");
}

void DeclareHowItRuns(CLI::App& app, HelpPage& help, GameOptions& options, Texts& texts) {
  help.BeginSection("How it runs");
  help.Describe(app.add_flag("--headless", options.headless), "run without a window");
  help.Describe(app.add_option("--window", texts.window)->type_name("WxH")->check(CheckWindow),
                "the window's size in pixels, showing the 1080 x 1920 screen scaled", "540x960");
  // The lower bound stays above zero because this step is all that moves the manual clock in
  // GameRunner::PlayFrames; without movement --run-seconds would not be reached. The words of the
  // range are only for the message, so change them together with the numbers.
  help.Describe(app.add_option("--fixed-dt", options.fixedDt)
                    ->type_name("SEC")
                    ->check(SecondsBetween(0.0001, 10.0, "from 0.0001 to 10")),
                "every frame advances the clock by SEC seconds, and frames run as fast as they can",
                "the real clock, 60 frames a second");
  help.Describe(app.add_option("--run-seconds", options.runSeconds)
                    ->type_name("SEC")
                    ->check(SecondsBetween(0.0, 1e12, "0 or more")),
                "stop after SEC seconds of the frame clock", "run until the window is closed");
  help.Describe(app.add_option("--screenshot", options.screenshot)->type_name("FILE"),
                "write the last frame to FILE, a PNG, at exit");
  help.Describe(app.add_option("--script", options.script)->type_name("FILE")->check(CheckScript),
                "play the commands of FILE, then exit: 0 when every line passed, 1 at the first that failed");
  help.Describe(app.add_flag("--gallery", options.gallery), "show the UI toolkit's gallery instead of the game");
  help.Describe(app.add_flag("--dump-save", options.dumpSave),
                "print the player's data, decoded, as JSON and exit; writes nothing");
  help.Describe(app.add_flag("--frame-stats", options.frameStats),
                "at exit, print one line of frame figures: frames, frames drawn, frame times, CPU time, caches");
  help.Describe(app.add_option("--seed", options.seed)->type_name("N"),
                "the seed of the game's random choices, 0 to 4294967295", "the clock; with --script a fixed one");
}

void DeclareTheSimulatedDevice(CLI::App& app, HelpPage& help, GameOptions& options, Texts& texts) {
  help.BeginSection("The simulated device");
  // Kept as text because the enum value comes from ParsePlatform, not from CLI11's own conversion.
  help.Describe(app.add_option("--platform", texts.platform)->type_name("NAME")->check(CheckPlatform),
                "the platform: android or editor", "android");
  // The optional fields stay empty unless the option is given, which is how
  // GameRunner::SimulateDevice knows to leave the country, language or ad mode alone.
  help.Describe(app.add_option("--country", options.country)->type_name("CC")->check(CheckCountry),
                "the country, a two-letter code such as FR", "the locale's");
  help.Describe(app.add_option("--language", options.language)->type_name("NAME")->check(CheckLanguage),
                "the system language, a name or a locale such as French or ja_JP; a first start picks the "
                "game's language from it",
                "the locale's");
  help.Describe(app.add_option("--ads", options.ads)->type_name("MODE")->check(CheckAds),
                "the ad network: normal, instant (every ad fills and finishes at once), none (never fills) or "
                "failing (every show fails)",
                "normal, as the assets' Config/AdNetwork.json says");
}

void DeclareInformation(CLI::App& app, HelpPage& help) {
  help.BeginSection("Information");
  // CLI11 sets up a help flag by itself; setting it again hands back the option that Describe
  // needs.
  help.Describe(app.set_help_flag("-h,--help"), "print this help and exit");
  help.Describe(app.set_version_flag("--version", engine::ApplicationInfo::DefaultVersion()),
                "print the version and exit");
}

// A parse error in a person's words: CLI11 words some of them in its own terms.
std::string Problem(const CLI::ParseError& error, const CLI::App& app) {
  // Only the first leftover argument is named. The rfind from position 0 is a prefix test: "--foo"
  // gives "unknown option --foo", while "foo" gives "unexpected argument 'foo'".
  if (dynamic_cast<const CLI::ExtrasError*>(&error)) {
    const std::string extra = app.remaining().empty() ? std::string() : app.remaining().front();
    return extra.rfind('-', 0) == 0 ? "unknown option " + extra : "unexpected argument " + Quoted(extra);
  }
  const std::string message = error.what();
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error)) {
    // CLI11 opens this message with the option's name and a colon. If the text before the colon
    // names no option, the lookup gives null and CLI11's message goes out as it is.
    const std::string name = message.substr(0, message.find(':'));
    if (const CLI::Option* option = app.get_option_no_throw(name))
      return name + " needs a value: " + option->get_type_name();
  }
  // Every value is checked before it converts; only a flag given a value ("--headless=maybe") fails here.
  constexpr std::string_view kConversion = "Could not convert: ";
  if (dynamic_cast<const CLI::ConversionError*>(&error) && message.rfind(kConversion, 0) == 0) {
    const std::string rest = message.substr(kConversion.size());
    // Splitting at the first " = " keeps a value whole that contains the same characters; the 3
    // below steps over them.
    const size_t equals = rest.find(" = ");
    if (equals != std::string::npos)
      return rest.substr(0, equals) + " takes no value, got " + Quoted(rest.substr(equals + 3));
  }
  // A failed check ends here. CLI11 has put the option's name before the check's text, as in
  // "--country: expected a two-letter country code, got 'FRA'", so the checks need not name their
  // option.
  return message;
}

// Reads the command line; a status to exit with when it asked for help or the version, or was bad.
std::optional<int> Parse(CLI::App& app, const HelpPage& help, int argc, char** argv) {
  // CLI11 reports help and version requests as exceptions derived from ParseError, so their
  // handlers must come before the general one; otherwise --help would be printed as a complaint
  // with status 2.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << help.Render();
    return 0;
  } catch (const CLI::CallForVersion&) {
    std::cout << "idle-trainer " << engine::ApplicationInfo::DefaultVersion() << '\n';
    return 0;
  } catch (const CLI::ParseError& error) {
    std::cerr << help.Complaint(Problem(error, app));
    // Status 2 tells a bad command line from the 1 that GameRunner's Fail returns.
    return 2;
  }
  return std::nullopt;
}

// The checks have passed: the texts convert.
void ConvertTexts(const Texts& texts, GameOptions& options) {
  // An empty text means the option was not given, and the default in GameOptions stands.
  if (!texts.window.empty()) ParseWindowSize(texts.window, options.windowWidth, options.windowHeight);
  // The dereference relies on CheckPlatform having accepted this very text through the same
  // ParsePlatform.
  if (!texts.platform.empty()) options.platform = *ParsePlatform(texts.platform);
}

}  // namespace

CommandLineResult ParseCommandLine(int argc, char** argv) {
  // The declared options hold references into these two objects, so both must stay in place until
  // Parse has returned.
  GameOptions options;
  Texts texts;
  // The description is empty because HelpPage writes the help, not CLI11.
  CLI::App app{"", "idle-trainer"};
  HelpPage help("idle-trainer",
                "Idle Trainer, an idle clicker fitness game: level your trainer up, earn coins and buy upgrades. "
                "Plays in a window with the mouse, or headless from a script.");
  DeclareWhereThingsAre(app, help, options);
  DeclareHowItRuns(app, help, options, texts);
  DeclareTheSimulatedDevice(app, help, options, texts);
  DeclareInformation(app, help);
  // The test is whether a status is present, not its value, so the 0 of --help ends the program
  // too.
  if (std::optional<int> status = Parse(app, help, argc, argv)) return *status;
  ConvertTexts(texts, options);
  return options;
}
