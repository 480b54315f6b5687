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
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/AESUtils.h"
#include "net/CipherBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "state/CustomPlayerPrefes.h"
#include "state/MD5Utils.h"
#include "ui/ConvertUtil.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kKey = "Fuzzed";

// One engine for the run: data in a fresh folder, game time frozen at 0 so that nothing is
// flushed, log lines (the prefs report every non-UTF-8 text they are given) dropped.
struct Harness {
  Harness() {
    engine::Log::SetSink([](const engine::LogRecord&) {});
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Harness& harness = TheHarness();
  engine::PlayerPrefs& prefs = harness.running->Prefs();
  std::string input(reinterpret_cast<const char*>(data), size);

  prefs.SetString(harness.digest, input);
  ReadEveryType(*harness.store, prefs, nullptr);

  prefs.SetString(harness.digest, AESUtils::EncrtyptToStr(input, harness.key, harness.iv));
  ReadEveryType(*harness.store, prefs, &input);
  return 0;
}
