// Fuzz target of the login reply: the game server's encrypted envelope, {"meta": ..., "data": ...},
// through GameConfigHelper's whole read path (the envelope's JSON, Base64, the salted cipher, the
// meta block, then the answer's data as the login applies it). A reply must end in its text or
// its changes, CipherError or ResponseFormatError. Anything else (another exception, a crash, a
// sanitizer report, a broken invariant below) is a fault.
//
// Each input is tried as the reply text itself, as the cipher text of one member, and as the
// plaintext of the meta and of the data inside a well-sealed envelope, so that the JSON readers
// behind the cipher see every byte sequence and not only what survives the padding check.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "config/GameConfigHelper.h"
#include "net/AESUtils.h"
#include "net/CipherError.h"
#include "net/ResponseFormatError.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "state/CommonDataHandler.h"
#include "unit/net/SealedEnvelope.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPassphrase = "fuzz pass phrase";
constexpr std::string_view kGoodMeta = R"({"session_token":"fuzz-token"})";
constexpr std::string_view kGoodData = R"({"user":{"uid":"fuzz-uid","rid":"fuzz-rid","utype":"u_money"}})";

// One engine for the run: the game's assets with the network record replaced by one holding the
// fuzz pass phrase, data in a fresh folder, no frame run (so nothing is flushed), logs dropped.
struct Harness {
  Harness() {
    engine::Log::SetSink([](const engine::LogRecord&) {});
    folder = fs::temp_directory_path() / ("idle-trainer-fuzz-" + std::to_string(::getpid()));
    const fs::path assets = folder / "assets";
    const fs::path shipped = engine::ApplicationInfo::FindAssetsPath();
    fs::create_directories(assets / "Config");
    for (const fs::directory_entry& entry : fs::directory_iterator(shipped))
      if (entry.path().filename() != "Config")
        fs::create_directory_symlink(entry.path(), assets / entry.path().filename());
    for (const fs::directory_entry& entry : fs::directory_iterator(shipped / "Config"))
      if (entry.path().filename() != "NetworkConfig.json")
        fs::create_symlink(entry.path(), assets / "Config" / entry.path().filename());
    std::ifstream in(shipped / "Config" / "NetworkConfig.json");
    nlohmann::json network = nlohmann::json::parse(in);
    network["SecretKey"] = kPassphrase;
    std::ofstream(assets / "Config" / "NetworkConfig.json") << network.dump();

    engine::EngineSettings settings;
    settings.app.dataPath = folder / "data";
    settings.app.assetsPath = assets;
    settings.loadPrefs = false;
    running = std::make_unique<engine::Engine>(std::move(settings));
    goodMeta = testsupport::SealForNet(kGoodMeta, kPassphrase);
    goodData = testsupport::SealForNet(kGoodData, kPassphrase);
  }
  ~Harness() {
    running.reset();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  fs::path folder;
  std::unique_ptr<engine::Engine> running;
  std::string goodMeta;
  std::string goodData;
};

Harness& TheHarness() {
  static Harness harness;
  return harness;
}

bool IsUtf8(const std::string& text) {
  try {
    (void)nlohmann::json(text).dump();
    return true;
  } catch (const nlohmann::json::type_error&) {
    return false;
  }
}

// Spliced in as they are, so that the members' text is any bytes and its escapes are the input's.
std::string Envelope(std::string_view meta, std::string_view data) {
  return std::string(R"({"meta":")").append(meta).append(R"(","data":")").append(data).append(R"("})");
}

// The errors a reply lets through by design are outcomes, not faults.
template <class Read>
void Outcome(Read read) {
  try {
    read();
  } catch (const CipherError&) {
  } catch (const ResponseFormatError&) {
  }
}

// Opens the reply and, when it opens, applies it; what opens is text any JSON writer takes.
void DecodeAndApply(GameConfigHelper& helper, const std::string& reply) {
  Outcome([&] {
    if (!IsUtf8(helper.DecodeResponse(reply))) std::abort();
    helper.ParseJson(reply);
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Harness& harness = TheHarness();
  GameConfigHelper& helper = GameConfigHelper::Instance();
  CommonDataHandler& stored = CommonDataHandler::Instance();
  // A stored user type would decide later logins: each input starts from none.
  stored.SetUserType("");
  const std::string input(reinterpret_cast<const char*>(data), size);

  DecodeAndApply(helper, input);
  Outcome([&] {
    if (!IsUtf8(AESUtils::DecryptDataFromNet(input, kPassphrase))) std::abort();
  });
  DecodeAndApply(helper, Envelope(input, harness.goodData));
  DecodeAndApply(helper, Envelope(harness.goodMeta, input));

  const std::string sealed = testsupport::SealForNet(input, kPassphrase);
  Outcome([&] {
    // A meta that reads opens the data beside it, untouched.
    if (helper.DecodeResponse(Envelope(sealed, harness.goodData)) != kGoodData) std::abort();
  });

  // Behind a good meta the data always opens, and UTF-8 comes back as it went in (less one mark).
  const std::string reply = Envelope(harness.goodMeta, sealed);
  std::string opened;
  try {
    opened = helper.DecodeResponse(reply);
  } catch (...) {
    std::abort();
  }
  if (stored.SessinToken() != "fuzz-token") std::abort();
  std::string_view plain = input;
  if (plain.starts_with("\xEF\xBB\xBF")) plain.remove_prefix(3);
  if (!IsUtf8(opened) || (IsUtf8(input) && opened != plain)) std::abort();
  try {
    helper.ParseJson(reply);
  } catch (const ResponseFormatError&) {
  }
  return 0;
}
