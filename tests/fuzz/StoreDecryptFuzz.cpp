// Fuzz target: a stored preference value as a damaged or edited file could hand it back, through
// the store's whole read path (Base64, AES-CBC, the byte-order mark, UTF-8, the typed reads as
// int, long, bool, string and JSON lists). Stored values carry no MAC, so any bytes may come
// back; a read must end in the value, the caller's default, CipherError or the number readers'
// errors. Anything else (another exception, a crash, a sanitizer report, a broken invariant
// below) is a fault.
//
// Each input is tried twice: as the stored text itself, and as the plaintext behind a stored
// value, so that the text readers see every byte sequence and not only what survives the padding
// check. The seeds are values the store wrote.
//
// Then the same input damages one value of a good save (the one a first launch writes): its first
// byte picks the key (and, by its top bit, whether the rest is the stored text or the plaintext
// behind it), and the game starts on that save. Start-up must complete: the loading window gives
// way to the next one within a few seconds of game time, as it does on the good save.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "config/NetworkConfigLoader.h"
#include "core/GameScenes.h"
#include "net/AESUtils.h"
#include "net/CipherBackend.h"
#include "platform/engine/AudioDevice.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "state/CustomPlayerPrefes.h"
#include "state/Datakey.h"
#include "state/MD5Utils.h"
#include "support/ProcessReset.h"
#include "ui/ConvertUtil.h"
#include "ui/Singleton.h"
#include "ui/UICenterMasterManager.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kKey = "Fuzzed";

// One engine for the run: data in a fresh folder, game time frozen at 0 so that nothing is
// flushed, log lines (the prefs report every non-UTF-8 text they are given) dropped.
struct Harness {
  Harness() {
    engine::Log::SetSink([](const engine::LogRecord&) {});
    engine::AudioDevice::SetOutput(engine::AudioOutput::Silent);
    folder = fs::temp_directory_path() / ("idle-trainer-fuzz-" + std::to_string(::getpid()));
    engine::EngineSettings settings;
    settings.app.dataPath = folder;
    settings.loadPrefs = false;
    running = std::make_unique<engine::Engine>(std::move(settings));
    store = std::make_unique<CustomPlayerPrefes>();
    digest = MD5Utils::Md5Encript(kKey);
    key.assign(CustomPlayerPrefes::sKEY().begin(), CustomPlayerPrefes::sKEY().end());
    iv = CipherBackend::Base64Decode(CustomPlayerPrefes::sIV());
  }
  ~Harness() {
    store.reset();
    running.reset();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  fs::path folder;
  std::unique_ptr<engine::Engine> running;
  std::unique_ptr<CustomPlayerPrefes> store;
  std::string digest;
  AESUtils::Bytes key;
  AESUtils::Bytes iv;
};

Harness& TheHarness() {
  static Harness harness;
  return harness;
}

// The prefs rewrite any text that is not UTF-8 (the file could not hold it): a probe entry
// tells whether a text survives them unchanged.
bool IsUtf8(engine::PlayerPrefs& prefs, const std::string& text) {
  prefs.SetString("utf8-probe", text);
  return prefs.GetString("utf8-probe") == text;
}

// Runs one read; the errors the store lets through by design are outcomes, not faults.
template <class Read>
void Outcome(Read read) {
  try {
    read();
  } catch (const CipherError&) {
  } catch (const ConvertUtil::FormatError&) {
  } catch (const ConvertUtil::OverflowError&) {
  } catch (const StoredValueError&) {
  }
}

// Every typed read of the key; `plain` is the text behind the value when the fuzzer chose it.
void ReadEveryType(CustomPlayerPrefes& store, engine::PlayerPrefs& prefs, const std::string* plain) {
  Outcome([&] { (void)store.ReadyToGetValue(kKey, int32_t{0}); });
  Outcome([&] { (void)store.ReadyToGetValue(kKey, int64_t{0}); });
  Outcome([&] { (void)store.ReadyToGetValue(kKey, false); });
  Outcome([&] { (void)store.ReadyToGetValue(kKey, std::vector<std::string>{}); });
  Outcome([&] { (void)store.ReadyToGetValue(kKey, std::vector<int64_t>{}); });
  Outcome([&] {
    std::string text = store.ReadyToGetValue<std::string>(kKey, "");
    // Whatever came out is text the prefs file and the JSON writer can hold.
    if (!IsUtf8(prefs, text)) std::abort();
    // A plaintext that was UTF-8 comes back as it went in.
    if (plain && !plain->empty() && IsUtf8(prefs, *plain) && text != *plain) std::abort();
  });
}

// --- start-up on a save with one damaged value

using testsupport::ResetProcess;

// One launch on `folder`, headless on a manual clock, every request to a closed loopback port.
// True when the loading window gave way to the next window within kStartSeconds.
bool StartsUp(const fs::path& folder) {
  constexpr double kStartSeconds = 4;
  constexpr double kStep = 0.05;
  ResetProcess();
  auto clock = std::make_shared<engine::ManualClock>();
  engine::EngineSettings settings;
  settings.app.dataPath = folder;
  settings.clock = clock;
  settings.loadPrefs = true;
  bool started = false;
  {
    engine::Engine game(std::move(settings));
    NetworkConfigLoader::Instance().SetServerOverride("127.0.0.1:9");
    GameScenes::RegisterComponents();
    GameScenes::RegisterScenes(game);
    game.LoadScene(GameScenes::kFirstScene);
    game.SetFocus(true);
    for (double t = 0; t < kStartSeconds && !started; t += kStep) {
      clock->Advance(kStep);
      game.RunFrame();
      UICenterMasterManager* windows = UICenterMasterManager::Instance();
      started = windows && !windows->HasShowWindow(WindowID::LoadingView) &&
                (windows->HasShowWindow(WindowID::RolesSelectView) || windows->HasShowWindow(WindowID::MainView));
    }
    game.Quit();
  }
  ResetProcess();
  return started;
}

std::string FileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The save of a first launch, made once. A game that does not start even on it is a broken
// harness, not a finding: that aborts too, at once.
const std::string& GoodSave() {
  static const std::string save = [] {
    Harness& harness = TheHarness();
    const fs::path folder = harness.folder / "good";
    fs::create_directories(folder);
    if (!StartsUp(folder)) std::abort();
    return FileBytes(folder / "prefs.json");
  }();
  return save;
}

void StartOnDamagedSave(std::string_view input) {
  if (input.empty()) return;
  Harness& harness = TheHarness();
  const auto byte = static_cast<uint8_t>(input[0]);
  const Datakey key = AllDatakeys()[(byte & 0x7F) % kDatakeyCount];
  const std::string value(input.substr(1));
  nlohmann::json save = nlohmann::json::parse(GoodSave());
  save[MD5Utils::Md5Encript(DatakeyName(key))] =
      (byte & 0x80) ? AESUtils::EncrtyptToStr(value, harness.key, harness.iv) : value;
  const fs::path folder = harness.folder / "damaged";
  fs::remove_all(folder);
  fs::create_directories(folder);
  // Invalid UTF-8 in the stored text cannot be written as JSON: as the prefs would hold it.
  std::ofstream(folder / "prefs.json", std::ios::binary)
      << save.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (!StartsUp(folder)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Harness& harness = TheHarness();
  engine::PlayerPrefs& prefs = harness.running->Prefs();
  std::string input(reinterpret_cast<const char*>(data), size);

  prefs.SetString(harness.digest, input);
  ReadEveryType(*harness.store, prefs, nullptr);

  prefs.SetString(harness.digest, AESUtils::EncrtyptToStr(input, harness.key, harness.iv));
  ReadEveryType(*harness.store, prefs, &input);

  StartOnDamagedSave(input);
  return 0;
}
