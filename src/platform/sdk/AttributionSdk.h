// AttributionSdk: the stand-in for the install-attribution SDK. It starts with an application
// token, tracks conversion events by token, answers the device's advertising id, and reports
// the install's attribution (with the device id) through a callback, as the real service does
// some time after the first session. There is no network: every call it receives is appended
// to attribution.jsonl in the data folder, and the ids live in attribution_identity.json there
// (generated on first use, kept across runs).
//
// Tokens are the game's shape: an application token of 12, an event token of 6 lowercase
// letters and digits; anything else is refused, as the service would. Callbacks arrive later,
// on the main thread, inside a frame (PostToMainThread); none arrives after the object is gone.
// Main thread only. One object per process in the game (its wrapper owns it); tests make their own.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace sdk {

enum class AttributionEnvironment { Sandbox, Production };
// How much the SDK writes to the engine log; Suppress writes nothing, not even warnings.
enum class AttributionLogLevel { Verbose, Info, Warning, Error, Suppress };

// What the service knows about the install. The stand-in has no campaigns: every install is
// organic.
struct AttributionInfo {
  std::string deviceId;
  std::string network = "Organic";
};

struct AttributionEventResult {
  std::string eventToken;
  std::string deviceId;
  std::string message;
};

struct AttributionConfig {
  std::string appToken;
  AttributionEnvironment environment = AttributionEnvironment::Sandbox;
  AttributionLogLevel logLevel = AttributionLogLevel::Info;
  // Recorded with the start; without a network they change nothing.
  bool sendInBackground = false;
  bool eventBuffering = false;
  bool launchDeferredDeeplink = true;

  std::function<void(const AttributionInfo&)> onAttributionChanged;
  // Never called by the stand-in: no install comes through a deep link.
  std::function<void(const std::string& deeplink)> onDeferredDeeplink;
  std::function<void(const AttributionEventResult&)> onEventSuccess;
  std::function<void(const AttributionEventResult&)> onEventFailure;

  // The simulated service's answer times, in game seconds: the attribution after the start,
  // an event's success or failure after it is tracked.
  double attributionDelaySeconds = 0.5;
  double eventAnswerDelaySeconds = 0.1;
};

class AttributionSdk {
 public:
  AttributionSdk();
  ~AttributionSdk();
  AttributionSdk(const AttributionSdk&) = delete;
  AttributionSdk& operator=(const AttributionSdk&) = delete;

  // --- life cycle
  // Refused (false, and logged) when already started or when the token is not 12 lowercase
  // letters and digits. The data folder is the application's persistent data path.
  bool Start(AttributionConfig config);
  bool IsStarted() const;

  // --- events
  // Records the event and answers through onEventSuccess; a malformed token is not recorded
  // and answers through onEventFailure. Before Start the event is held, and Start sends it.
  void TrackEvent(std::string_view eventToken);

  // --- identity
  // 32 lowercase hex digits (128 random bits), the same on every run of this installation.
  const std::string& DeviceId();
  // Delivers the advertising id (a random UUID kept with the device id) later, on the main
  // thread. Works before Start: the id belongs to the device, not to the session.
  void RequestAdvertisingId(std::function<void(const std::string& advertisingId)> callback);

  // attribution.jsonl in the data folder (for tests and tools that read the records).
  static std::filesystem::path RecordPath();

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace sdk
