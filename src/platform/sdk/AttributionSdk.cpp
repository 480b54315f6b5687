/*
 * Imitates an install-attribution service by writing its calls to a record file and answering
 * through delayed callbacks. Start checks the token, loads or makes the device ids, records
 * itself, sends the events held so far through TrackEvent and then schedules the attribution
 * answer. The data lives in State behind a shared pointer; scheduled callbacks hold only a weak
 * pointer to it, so they do nothing once the SDK object is gone. Ids can be asked for before
 * Start, since LoadIdentity runs at the first need.
 */
#include "platform/sdk/AttributionSdk.h"

#include <array>
#include <cstdint>
#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/FileSystem.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/sdk/MainThread.h"
#include "platform/sdk/RecordFile.h"

namespace sdk {
namespace {

constexpr std::string_view kRecordName = "attribution.jsonl";
constexpr std::string_view kIdentityName = "attribution_identity.json";

bool IsToken(std::string_view token, size_t length) {
  if (token.size() != length) return false;
  for (char c : token)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

bool IsHex(std::string_view text, size_t length) {
  if (text.size() != length) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// Checks the shape only, 8-4-4-4-12 lowercase hex digits with dashes at 8, 13, 18 and 23; version
// and variant are not looked at.
bool IsUuid(std::string_view text) {
  if (text.size() != 36) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? text[i] != '-' : !IsHex(text.substr(i, 1), 1)) return false;
  }
  return true;
}

// Draws four 32-bit words and splits each low byte first: 0x04030201 fills 01, 02, 03, 04.
std::array<uint8_t, 16> RandomBytes() {
  std::random_device source;  // the system's entropy: ids must differ between installations
  std::array<uint8_t, 16> bytes{};
  for (size_t i = 0; i < bytes.size(); i += 4) {
    uint32_t word = source();
    for (size_t j = 0; j < 4; ++j) bytes[i + j] = static_cast<uint8_t>(word >> (8 * j));
  }
  return bytes;
}

std::string Hex(const std::array<uint8_t, 16>& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (uint8_t byte : bytes) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 15];
  }
  return text;
}

std::string NewUuid() {
  auto bytes = RandomBytes();
  // A byte of 0xff becomes 0x4f here and 0xbf in the next step, so the third group starts with 4
  // and the fourth with 8, 9, a or b.
  bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0f) | 0x40);  // version 4 (random)
  bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
  std::string hex = Hex(bytes);
  return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
         hex.substr(20);
}

std::string_view EnvironmentText(AttributionEnvironment environment) {
  return environment == AttributionEnvironment::Production ? "production" : "sandbox";
}

std::string_view LogLevelText(AttributionLogLevel level) {
  switch (level) {
    case AttributionLogLevel::Verbose: return "verbose";
    case AttributionLogLevel::Info: return "info";
    case AttributionLogLevel::Warning: return "warning";
    case AttributionLogLevel::Error: return "error";
    case AttributionLogLevel::Suppress: return "suppress";
  }
  return "info";
}

// Written once per installation, so it may take the slow durable path.
engine::FileResult WriteDurably(const std::filesystem::path& file, const std::string& text) {
  engine::FileSystem& fs = engine::FileSystem::Real();
  // The text goes to a neighbouring .tmp file first, so a write that fails halfway leaves an
  // existing identity file as it was.
  std::filesystem::path temporary = file;
  temporary += ".tmp";
  if (auto made = fs.CreateDirectories(file.parent_path()); !made) return made;
  engine::FileHandle handle;
  engine::FileResult result = fs.OpenForWriting(temporary, handle);
  if (result) result = fs.Write(handle, text);
  if (result) result = fs.Flush(handle);
  // An opened file is closed even after a failed write, and the first error is the one returned.
  if (handle.descriptor >= 0) {
    engine::FileResult closed = fs.Close(handle);
    if (result) result = closed;
  }
  // Renamed only once writing, flushing and closing have all succeeded.
  if (result) result = fs.Rename(temporary, file);
  return result;
}

}  // namespace

struct AttributionSdk::State {
  AttributionConfig config;
  bool started = false;
  std::optional<RecordFile> records;
  bool identityLoaded = false;
  std::string deviceId;
  std::string advertisingId;
  // Events tracked before the start, sent by it in order: the first-launch event comes from
  // the game's start-up before the SDK is started, and must not be lost.
  std::vector<std::string> held;

  template <class... Parts>
  void Say(engine::LogLevel level, const Parts&... parts) const {
    AttributionLogLevel least = level == engine::LogLevel::Error     ? AttributionLogLevel::Error
                                : level == engine::LogLevel::Warning ? AttributionLogLevel::Warning
                                                                     : AttributionLogLevel::Info;
    // The levels rise from Verbose to Suppress, so the setting Warning drops Info messages, and
    // Suppress, above Error, drops them all. Before Start the default Info applies.
    if (config.logLevel > least) return;
    engine::Log::Write(level, engine::Log::Concat("attribution: ", parts...));
  }

  void LoadIdentity();
  void Record(nlohmann::json record);
};

void AttributionSdk::State::LoadIdentity() {
  if (identityLoaded) return;
  // Set before the work, so the file is read and ids are made at most once per object, even if
  // keeping them fails.
  identityLoaded = true;
  std::filesystem::path file = engine::Application::persistentDataPath() / kIdentityName;
  // With an error code, exists reports failure instead of throwing; a path it cannot examine
  // counts as missing.
  std::error_code missing;
  if (std::filesystem::exists(file, missing)) {
    try {
      auto stored = nlohmann::json::parse(engine::ReadFileText(file));
      deviceId = stored.value("deviceId", "");
      advertisingId = stored.value("advertisingId", "");
    } catch (const std::exception& e) {
      Say(engine::LogLevel::Warning, "identity file ", engine::QuotedPath(file), " is damaged (", e.what(),
          "); new ids are made");
    }
  }
  // Each id is checked by itself: a good device id beside a malformed advertising id is kept, and
  // only the second is replaced. Both are then written back together.
  bool changed = false;
  if (!IsHex(deviceId, 32)) deviceId = Hex(RandomBytes()), changed = true;
  if (!IsUuid(advertisingId)) advertisingId = NewUuid(), changed = true;
  if (!changed) return;
  nlohmann::json stored{{"deviceId", deviceId}, {"advertisingId", advertisingId}};
  if (engine::FileResult written = WriteDurably(file, stored.dump(2) + "\n"); !written)
    Say(engine::LogLevel::Error, "the device id could not be kept (", written.Message(),
        "); the next run makes another");
}

void AttributionSdk::State::Record(nlohmann::json record) {
  if (!records) records.emplace(engine::Application::persistentDataPath() / kRecordName);
  nlohmann::json line{{"time", RecordFile::StampMilliseconds()}};
  line.update(record);
  // Texts the game passes may hold bad UTF-8; a record shows them replaced rather than lost.
  records->Append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

AttributionSdk::AttributionSdk() : state_(std::make_shared<State>()) {}
AttributionSdk::~AttributionSdk() = default;

bool AttributionSdk::Start(AttributionConfig config) {
  State& state = *state_;
  if (state.started) {
    state.Say(engine::LogLevel::Warning, "Start called again; the first start stands");
    return false;
  }
  // Taken over before the token check, so that a refusal is logged at the caller's own level.
  state.config = std::move(config);
  if (!IsToken(state.config.appToken, 12)) {
    state.Say(engine::LogLevel::Error, "application token \"", state.config.appToken,
              "\" is not 12 lowercase letters and digits; the SDK is not started");
    // Back to the defaults, which also drops the refused callbacks; Start may be tried again.
    state.config = {};
    return false;
  }
  // Must come before the held events are sent, or TrackEvent would hold them again.
  state.started = true;
  // The start record and the event answers carry the device id, so it has to be there first.
  state.LoadIdentity();
  const AttributionConfig& c = state.config;
  state.Record({{"call", "start"},
                {"appToken", c.appToken},
                {"environment", EnvironmentText(c.environment)},
                {"logLevel", LogLevelText(c.logLevel)},
                {"sendInBackground", c.sendInBackground},
                {"eventBuffering", c.eventBuffering},
                {"launchDeferredDeeplink", c.launchDeferredDeeplink},
                {"deviceId", state.deviceId}});
  state.Say(engine::LogLevel::Info, "started (", EnvironmentText(c.environment), "), device id ", state.deviceId);
  // The list is emptied before the loop runs. Token shape is checked only now, so a malformed held
  // event gets its failure answer scheduled here.
  for (const std::string& token : std::exchange(state.held, {})) TrackEvent(token);
  PostToMainThread(
      "attribution changed",
      [weak = std::weak_ptr<State>(state_)] {
        auto alive = weak.lock();
        if (alive && alive->config.onAttributionChanged)
          alive->config.onAttributionChanged(AttributionInfo{.deviceId = alive->deviceId});
      },
      c.attributionDelaySeconds);
  return true;
}

bool AttributionSdk::IsStarted() const { return state_->started; }

void AttributionSdk::TrackEvent(std::string_view eventToken) {
  State& state = *state_;
  if (!state.started) {
    state.Say(engine::LogLevel::Info, "event \"", eventToken, "\" held until the SDK starts");
    state.held.emplace_back(eventToken);
    return;
  }
  bool valid = IsToken(eventToken, 6);
  if (valid) {
    state.Record({{"call", "trackEvent"}, {"eventToken", eventToken}});
    state.Say(engine::LogLevel::Info, "event ", eventToken, " tracked");
  } else {
    state.Say(engine::LogLevel::Error, "event token \"", eventToken,
              "\" is not 6 lowercase letters and digits; the event is not tracked");
  }
  // Owns copies of the texts, because the answer is delivered after this call, when the text
  // behind the view may be gone.
  AttributionEventResult result{std::string(eventToken), state.deviceId,
                                valid ? "event tracked" : "malformed event token"};
  PostToMainThread(
      valid ? "event success" : "event failure",
      [weak = std::weak_ptr<State>(state_), valid, result = std::move(result)] {
        auto alive = weak.lock();
        if (!alive) return;
        const auto& answer = valid ? alive->config.onEventSuccess : alive->config.onEventFailure;
        if (answer) answer(result);
      },
      state.config.eventAnswerDelaySeconds);
}

// The reference points into the shared state, so it must not be used after this object is gone.
const std::string& AttributionSdk::DeviceId() {
  state_->LoadIdentity();
  return state_->deviceId;
}

// The ids are loaded, and made if need be, even when the callback is empty.
void AttributionSdk::RequestAdvertisingId(std::function<void(const std::string&)> callback) {
  state_->LoadIdentity();
  if (!callback) return;
  PostToMainThread("advertising id", [weak = std::weak_ptr<State>(state_), callback = std::move(callback)] {
    if (auto alive = weak.lock()) callback(alive->advertisingId);
  });
}

std::filesystem::path AttributionSdk::RecordPath() { return engine::Application::persistentDataPath() / kRecordName; }

}  // namespace sdk
