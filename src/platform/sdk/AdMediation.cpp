/*
 * Keeps the whole simulated network in one static State, whose Session part holds the listeners,
 * the loaded ads and what is on screen. A load marks its placement as loading, posts an answer for
 * later, and the answer draws whether there is an ad and stores a creative. A show uses up a ready
 * full-screen ad, or puts up a banner view that posts its own refreshes. Callbacks leave through
 * Post and Tell, which drop answers from an ended session and look up the listener at delivery.
 * The current mode can shorten, refuse or fail these steps.
 */
#include "platform/sdk/AdMediation.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <random>
#include <string>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/gui/Root.h"
#include "platform/sdk/AdBanner.h"
#include "platform/sdk/AdOverlay.h"
#include "platform/sdk/MainThread.h"

namespace sdk {
namespace {

constexpr int kDefaultBannerWidth = 960;
constexpr int kDefaultBannerHeight = 150;

// One placement of a video or interstitial. ready and loading are never both true: a load starts
// only when no ad is ready, and its answer clears loading before it can set ready.
struct FullScreenState {
  bool ready = false;
  bool loading = false;
  AdCallbackInfo creative;
};

// One banner placement. Unlike a full-screen ad, showing it does not use it up: ready stays true
// once a load has filled, even if a later load finds nothing.
struct BannerState {
  bool ready = false;
  bool loading = false;
  AdCallbackInfo creative;
  int width = kDefaultBannerWidth;
  int height = kDefaultBannerHeight;
  // The game asked for it on screen and has not hidden it since.
  bool wanted = false;
  BannerPosition position = BannerPosition::Bottom;
  engine::Handle<engine::GameObject> view;
  // Which showing a pending refresh belongs to; a hide or a new show makes it stale.
  uint64_t showing = 0;
};

using Placements = std::map<std::string, FullScreenState, std::less<>>;

// Everything Shutdown throws away by assigning a new Session. That includes the listeners, so a
// game has to register them again for the next session.
struct Session {
  bool initialized = false;
  std::weak_ptr<RewardedVideoListener> video;
  std::weak_ptr<InterstitialListener> interstitial;
  std::weak_ptr<BannerListener> banner;
  Placements videos;
  Placements interstitials;
  std::map<std::string, BannerState, std::less<>> banners;
  std::mt19937 random{1};
  // Numbers both creatives and banner showings. It is raised before each use, so no showing ever
  // gets 0, the value that means hidden.
  uint64_t serial = 0;

  // The full-screen ad on screen.
  engine::Handle<engine::GameObject> overlay;
  // These three describe the ad in overlay. They keep their old values after it closes, so overlay
  // alone tells whether an ad is up.
  AdOverlay::Kind overlayKind = AdOverlay::Kind::RewardedVideo;
  std::string overlayPlacement;
  AdCallbackInfo overlayInfo;
};

// What lies outside session outlives a Shutdown: the settings, the mode override, the generation
// and the UI root.
struct State {
  AdNetworkSettings settings;
  std::optional<AdNetworkMode> modeOverride;
  // Set by code or read from the file; the first Init reads the file otherwise.
  bool settingsChosen = false;
  Session session;
  // Answers posted in an earlier session find a different number and are dropped.
  uint64_t generation = 1;
  engine::Handle<engine::GameObject> root;
};

State& S() {
  static State state;
  return state;
}
Session& Now() { return S().session; }

// An empty text passes, so callers check the length themselves.
bool IsLowerHex(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The length is tested first, since front() needs a non-empty id. 14 characters are one letter of
// either case plus 13 hex digits.
bool ValidCredentials(std::string_view appId, std::string_view appKey) {
  bool id = appId.size() == 14 && IsLetter(appId.front()) && IsLowerHex(appId.substr(1));
  bool key = appKey.size() == 32 && IsLowerHex(appKey);
  return id && key;
}

double Latency() { return AdMediation::Mode() == AdNetworkMode::Instant ? 0 : S().settings.loadLatencySeconds; }

// Runs `call` on the main thread after `delay`, unless the session has ended by then.
void Post(std::string_view what, std::function<void()> call, double delay = 0) {
  // The generation is copied when the call is posted and compared when it runs. A call posted in
  // generation 1 finds 2 after a Shutdown and does nothing, so it cannot touch the new session's
  // state.
  PostToMainThread(
      what,
      [generation = S().generation, call = std::move(call)] {
        if (generation == S().generation) call();
      },
      delay);
}

// The listener registered when the callback is delivered hears it.
template <class Listener, class Call>
void Tell(std::weak_ptr<Listener> Session::*slot, std::string_view what, Call call, double delay = 0) {
  Post(
      what,
      [slot, call = std::move(call)] {
        // The shared pointer from lock() keeps the listener alive until its callback returns, even
        // if the game lets go of it meanwhile.
        if (auto listener = (Now().*slot).lock()) call(*listener);
      },
      delay);
}

// Decides whether a load finds an ad. Failing mode still fills full-screen loads so that the later
// show can fail; a banner has no failing show, so its load fails instead.
bool Fills(bool isBanner) {
  switch (AdMediation::Mode()) {
    case AdNetworkMode::Instant: return true;
    case AdNetworkMode::None: return false;
    case AdNetworkMode::Failing: return !isBanner;
    case AdNetworkMode::Normal: break;
  }
  // The draw runs from 0 up to but not including 1, so a rate of 0 never fills and a rate of 1
  // always does. The other modes return earlier and leave the random sequence untouched.
  return std::uniform_real_distribution<double>(0, 1)(Now().random) < S().settings.fillRate;
}

// Makes up the identity of an ad. With no networks configured, the first creative of a session is
// "sim1_1". Banner showings raise the same serial, so numbers may skip.
AdCallbackInfo NewCreative(std::string_view placementId) {
  const std::vector<int>& networks = S().settings.networkIds;
  // The test for an empty list also keeps the modulo from dividing by zero.
  int network = networks.empty() ? 1 : networks[Now().random() % networks.size()];
  return {.networkPlacementId = "sim" + std::to_string(network) + "_" + std::to_string(++Now().serial),
          .adUnitId = std::string(placementId),
          .adNetworkId = network};
}

// Creates the shared UI root on first need, and again if the handle has become empty. It survives
// scene loads, so ads under it do too.
engine::GameObject* Root() {
  State& s = S();
  if (!s.root) {
    engine::GameObject* object = engine::GameObject::Create("AdMediationRoot");
    object->AddComponent<gui::Root>();
    object->SetKeepAcrossSceneLoads();
    s.root = object;
  }
  return s.root.Get();
}

// Reads a positive whole number from the extras. "320" gives 320, while "320px", "0" and "-5" are
// logged and give the fallback. A missing name gives the fallback without a warning.
int ExtraNumber(const AdExtras& extras, std::string_view name, int fallback) {
  auto it = extras.find(std::string(name));
  if (it == extras.end()) return fallback;
  int value = 0;
  auto [end, error] = std::from_chars(it->second.data(), it->second.data() + it->second.size(), value);
  // The end pointer must reach the end of the text, because from_chars reports success for "320px"
  // after reading only 320.
  if (error != std::errc() || end != it->second.data() + it->second.size() || value <= 0) {
    engine::Log::Warning("ads: extra ", name, " = \"", it->second, "\" is not a size; ", fallback, " is used");
    return fallback;
  }
  return value;
}

// --- full-screen formats share their loading

template <class Listener>
void LoadFullScreen(Placements Session::*placements, std::weak_ptr<Listener> Session::*slot,
                    void (Listener::*onLoaded)(const std::string&),
                    void (Listener::*onFailed)(const std::string&, const AdError&), std::string_view placementId) {
  // The id is copied because the callbacks below run after this call, when the caller's view may
  // no longer be valid.
  std::string placement(placementId);
  if (!Now().initialized) {
    Tell(slot, "ad load failed", [placement, onFailed](Listener& l) {
      (l.*onFailed)(placement, {AdErrorCode::NotInitialized, "the SDK is not initialised"});
    });
    return;
  }
  FullScreenState& state = (Now().*placements)[placement];
  if (state.ready) {
    Tell(slot, "ad loaded", [placement, onLoaded](Listener& l) { (l.*onLoaded)(placement); });
    return;
  }
  // The running load's answer serves this request too, so the listener hears one callback for
  // both.
  if (state.loading) return;
  state.loading = true;
  // Called inside the frame of the answer (onTime), or at once in instant mode, where the ad is
  // ready before the load call returns and only the callback waits for the next frame.
  auto complete = [placements, slot, onLoaded, onFailed, placement](bool onTime) {
    FullScreenState& done = (Now().*placements)[placement];
    // Cleared before the listener is told, so a listener that hears of a failure can start the
    // next load from inside that callback.
    done.loading = false;
    bool filled = Fills(false);
    if (filled) done.ready = true, done.creative = NewCreative(placement);
    auto tell = [placement, filled, onLoaded, onFailed](Listener& l) {
      if (filled)
        (l.*onLoaded)(placement);
      else
        (l.*onFailed)(placement, {AdErrorCode::NoFill, "no ad to show"});
    };
    // An instant load is still inside the game's own call here, so the news is posted. A timed one
    // already runs as a posted call and tells the listener directly.
    if (!onTime) return Tell(slot, "ad load", tell);
    if (auto l = (Now().*slot).lock()) tell(*l);
  };
  if (AdMediation::Mode() == AdNetworkMode::Instant) return complete(false);
  Post(
      "ad load", [complete] { complete(true); }, Latency());
}

// Takes the ready ad of the placement; nullopt when there is none.
std::optional<AdCallbackInfo> TakeReady(Placements& placements, std::string_view placementId) {
  // The maps compare with std::less<>, so a string_view finds its entry without building a string.
  auto it = placements.find(placementId);
  if (it == placements.end() || !it->second.ready) return std::nullopt;
  // The ad is spent here, before the outcome of the show is known. The creative stays in the entry
  // and is copied out for the callbacks.
  it->second.ready = false;
  return it->second.creative;
}

bool OverlayShowing() { return static_cast<bool>(Now().overlay); }

// Puts the ad on screen and notes its kind, placement and creative in the session. The end, click
// and close callbacks take their details from there, as the overlay is only given its kind and
// length.
void OpenOverlay(AdOverlay::Kind kind, std::string_view placementId, const AdCallbackInfo& info) {
  Session& session = Now();
  AdOverlay* overlay = AdOverlay::Create(*Root(), kind, S().settings.videoSeconds, AdMediation::kOverlaySortingOrder);
  session.overlay = overlay->gameObject();
  session.overlayKind = kind;
  session.overlayPlacement = placementId;
  session.overlayInfo = info;
}

// --- banner

void RefreshLater(const std::string& placement, uint64_t showing);

// Brings the view up, reusing one that exists, and starts a new showing. The caller must have a
// loaded creative in state.
void ShowBannerView(const std::string& placement, BannerState& state) {
  if (state.view) {
    state.view->SetActive(true);
    state.view->GetComponent<AdBanner>()->Restart();
  } else {
    AdBanner* view = AdBanner::Create(*Root(), state.width, state.height, state.position == BannerPosition::Top,
                                      AdMediation::kBannerSortingOrder);
    state.view = view->gameObject();
  }
  // A new number ends the refresh chain of the previous showing. If showing 5 has a refresh
  // waiting and the banner is shown again as 7, that refresh finds 7 instead of 5 and stops, so
  // two chains never run side by side.
  state.showing = ++Now().serial;
  Tell(&Session::banner, "banner impression",
       [placement, info = state.creative](BannerListener& l) { l.OnBannerImpression(placement, &info); });
  RefreshLater(placement, state.showing);
}

// Posts one refresh, which posts the next with the same showing number. The chain therefore ends
// as soon as one link returns early. An interval of 0 or less turns refreshing off.
void RefreshLater(const std::string& placement, uint64_t showing) {
  double every = S().settings.bannerRefreshSeconds;
  if (every <= 0) return;
  Post(
      "banner refresh",
      [placement, showing] {
        // Looked up by name, since the banner may have been destroyed during the wait and a stored
        // reference would then dangle.
        auto it = Now().banners.find(placement);
        if (it == Now().banners.end() || it->second.showing != showing || !it->second.view) return;
        BannerState& state = it->second;
        state.creative = NewCreative(placement);
        state.view->GetComponent<AdBanner>()->Restart();
        if (auto l = Now().banner.lock()) l->OnBannerAutoRefreshed(placement, &state.creative);
        // Passes the captured copies and not state, because the listener just called may have
        // erased the entry.
        RefreshLater(placement, showing);
      },
      every);
}

// Sets the showing to 0, which matches no pending refresh. The view is only switched off, so a
// later show can use it again.
void HideBannerView(BannerState& state) {
  state.showing = 0;
  if (state.view) state.view->SetActive(false);
}

}  // namespace

// --- settings

const AdNetworkSettings& AdMediation::Settings() { return S().settings; }
void AdMediation::SetSettings(AdNetworkSettings settings) {
  S().settings = std::move(settings);
  S().settingsChosen = true;
}

// Marks the settings as chosen even when reading fails, so a later Init does not try the file
// again.
bool AdMediation::LoadSettingsResource(std::string_view path) {
  std::shared_ptr<const engine::TextAsset> asset;
  if (engine::Engine::TryCurrent()) asset = engine::Resources::LoadFromCurrent<engine::TextAsset>(path);
  S().settingsChosen = true;
  if (!asset) {
    engine::Log::Error("ads: the ad network settings ", path, " are missing; the built-in ones apply");
    return false;
  }
  try {
    // The current settings go in as the base for the file's values. FromJson throws before the
    // assignment happens, so a malformed file changes nothing.
    S().settings = AdNetworkSettings::FromJson(asset->text(), S().settings);
  } catch (const AdNetworkSettings::FormatError& e) {
    engine::Log::Error("ads: ", path, " could not be read (", e.what(), "); the settings stay as they were");
    return false;
  }
  return true;
}

void AdMediation::SetModeOverride(std::optional<AdNetworkMode> mode) { S().modeOverride = mode; }
AdNetworkMode AdMediation::Mode() { return S().modeOverride.value_or(S().settings.mode); }

// --- life cycle

void AdMediation::Init(std::string_view appId, std::string_view appKey, std::shared_ptr<AdInitListener> listener) {
  // Comes first because the seed, the mode and the latency below are all taken from the settings.
  if (!S().settingsChosen) LoadSettingsResource();
  Session& session = Now();
  if (!ValidCredentials(appId, appKey)) {
    // A malformed id or key also switches off a session that an earlier Init had started.
    session.initialized = false;
    engine::Log::Error("ads: application id \"", appId, "\" or key is malformed; no ad will load");
    Post("ad init failed", [listener] {
      if (listener) listener->OnError({AdErrorCode::InvalidCredentials, "malformed application id or key"});
    });
    return;
  }
  unsigned seed = S().settings.seed;
  // A fixed seed repeats the same draws for the same order of calls; 0 takes a different start
  // from the random device.
  session.random.seed(seed ? seed : std::random_device{}());
  session.initialized = true;
  engine::Log::Info("ads: initialised (", AdNetworkModeText(Mode()), ")");
  Post(
      "ad init",
      [listener] {
        if (listener) listener->OnSuccess();
      },
      Latency());
}

bool AdMediation::IsInitialized() { return Now().initialized; }

// Raises the generation first, which makes every waiting answer stale, then removes the objects
// and replaces the session. Objects are destroyed only while an engine is current. The root object
// stays for the next session.
void AdMediation::Shutdown() {
  State& s = S();
  ++s.generation;
  if (engine::Engine::TryCurrent()) {
    if (s.session.overlay) engine::Object::Destroy(s.session.overlay.Get());
    for (auto& [name, banner] : s.session.banners)
      if (banner.view) engine::Object::Destroy(banner.view.Get());
  }
  s.session = Session{};
}

// --- rewarded video

void AdMediation::SetRewardedVideoListener(std::shared_ptr<RewardedVideoListener> listener) { Now().video = listener; }

// The extras have no effect on full-screen ads; only LoadBanner reads them.
void AdMediation::LoadRewardedVideo(std::string_view placementId, const AdExtras&) {
  LoadFullScreen(&Session::videos, &Session::video, &RewardedVideoListener::OnRewardedVideoLoaded,
                 &RewardedVideoListener::OnRewardedVideoLoadFailed, placementId);
}

bool AdMediation::IsRewardedVideoReady(std::string_view placementId) {
  auto it = Now().videos.find(placementId);
  // Also asks for an initialised session, since a failed Init leaves earlier loaded ads in the
  // map.
  return Now().initialized && it != Now().videos.end() && it->second.ready;
}

void AdMediation::ShowRewardedVideo(std::string_view placementId, const AdExtras&) {
  std::string placement(placementId);
  // The info is copied into the posted call and the listener gets a pointer to that copy, or null.
  // The pointer lasts only for the callback, so a listener that needs the values later must copy
  // them.
  auto fail = [&](int code, std::string message, std::optional<AdCallbackInfo> info) {
    Tell(&Session::video, "video play failed", [placement, code, message, info](RewardedVideoListener& l) {
      l.OnRewardedVideoPlayFailed(placement, info ? &*info : nullptr, {code, message});
    });
  };
  // Tested before TakeReady, so a show refused because another ad is up leaves the ready ad for
  // later.
  if (OverlayShowing()) return fail(AdErrorCode::AlreadyShowing, "another ad is on screen", std::nullopt);
  std::optional<AdCallbackInfo> info = Now().initialized ? TakeReady(Now().videos, placementId) : std::nullopt;
  if (!info) return fail(AdErrorCode::NotReady, "no video is ready", std::nullopt);
  switch (Mode()) {
    // The ad has already been taken, so after this failure the placement needs a new load. The
    // listener still gets the info of the ad that failed.
    case AdNetworkMode::Failing: return fail(AdErrorCode::ShowFailed, "the video could not be played", info);
    case AdNetworkMode::Instant:
      // The whole video in one delivery, in the order a watched one would tell it.
      Tell(&Session::video, "video played", [placement, info = *info](RewardedVideoListener& l) {
        l.OnRewardedVideoPlayStart(placement, &info);
        l.OnRewardedVideoPlayEnd(placement, &info);
        l.OnRewardedVideoReward(placement, &info);
        l.OnRewardedVideoClosed(placement, &info, true);
      });
      return;
    // None stops loads, not shows: an ad that was loaded before the mode changed still opens here.
    case AdNetworkMode::Normal:
    case AdNetworkMode::None: break;
  }
  OpenOverlay(AdOverlay::Kind::RewardedVideo, placement, *info);
  Tell(&Session::video, "video play start",
       [placement, info = *info](RewardedVideoListener& l) { l.OnRewardedVideoPlayStart(placement, &info); });
}

// --- interstitial

void AdMediation::SetInterstitialListener(std::shared_ptr<InterstitialListener> listener) {
  Now().interstitial = listener;
}

// Shares the loading steps with rewarded videos but has its own map and listener, so one placement
// id used for both formats is tracked separately.
void AdMediation::LoadInterstitial(std::string_view placementId, const AdExtras&) {
  LoadFullScreen(&Session::interstitials, &Session::interstitial, &InterstitialListener::OnInterstitialLoaded,
                 &InterstitialListener::OnInterstitialLoadFailed, placementId);
}

bool AdMediation::IsInterstitialReady(std::string_view placementId) {
  auto it = Now().interstitials.find(placementId);
  return Now().initialized && it != Now().interstitials.end() && it->second.ready;
}

// Takes the same steps as ShowRewardedVideo: refuse while an ad is up, use up the ready one, then
// let the mode decide.
void AdMediation::ShowInterstitial(std::string_view placementId, const AdExtras&) {
  std::string placement(placementId);
  auto fail = [&](int code, std::string message, std::optional<AdCallbackInfo> info) {
    Tell(&Session::interstitial, "interstitial show failed", [placement, code, message, info](InterstitialListener& l) {
      l.OnInterstitialShowFailed(placement, info ? &*info : nullptr, {code, message});
    });
  };
  if (OverlayShowing()) return fail(AdErrorCode::AlreadyShowing, "another ad is on screen", std::nullopt);
  std::optional<AdCallbackInfo> info = Now().initialized ? TakeReady(Now().interstitials, placementId) : std::nullopt;
  if (!info) return fail(AdErrorCode::NotReady, "no interstitial is ready", std::nullopt);
  switch (Mode()) {
    case AdNetworkMode::Failing: return fail(AdErrorCode::ShowFailed, "the interstitial could not be shown", info);
    case AdNetworkMode::Instant:
      // No overlay is opened in this mode. Shown and closed arrive in one delivery, so no other
      // posted callback comes between them.
      Tell(&Session::interstitial, "interstitial shown", [placement, info = *info](InterstitialListener& l) {
        l.OnInterstitialShown(placement, &info);
        l.OnInterstitialClosed(placement, &info);
      });
      return;
    case AdNetworkMode::Normal:
    case AdNetworkMode::None: break;
  }
  OpenOverlay(AdOverlay::Kind::Interstitial, placement, *info);
  Tell(&Session::interstitial, "interstitial shown",
       [placement, info = *info](InterstitialListener& l) { l.OnInterstitialShown(placement, &info); });
}

// --- banner

void AdMediation::SetBannerListener(std::shared_ptr<BannerListener> listener) { Now().banner = listener; }

// Unlike the full-screen loads, this one goes ahead when an ad is already ready, so that a new
// creative can replace the old.
void AdMediation::LoadBanner(std::string_view placementId, const AdExtras& extras) {
  std::string placement(placementId);
  if (!Now().initialized) {
    Tell(&Session::banner, "banner load failed", [placement](BannerListener& l) {
      l.OnBannerLoadFailed(placement, {AdErrorCode::NotInitialized, "the SDK is not initialised"});
    });
    return;
  }
  BannerState& state = Now().banners[placement];
  // The size is stored even when a running load makes this call return below. The last size is the
  // fallback: after a load with 320, one without the extra keeps 320 and does not go back to 960.
  state.width = ExtraNumber(extras, kBannerWidthExtra, state.width);
  state.height = ExtraNumber(extras, kBannerHeightExtra, state.height);
  if (state.loading) return;
  state.loading = true;
  auto complete = [placement](bool onTime) {
    // Uses find, as operator[] would bring a destroyed banner back as an empty entry.
    auto it = Now().banners.find(placement);
    if (it == Now().banners.end()) return;  // destroyed while loading
    BannerState& done = it->second;
    done.loading = false;
    bool filled = Fills(true);
    if (filled) done.ready = true, done.creative = NewCreative(placement);
    auto tell = [placement, filled](BannerListener& l) {
      if (filled)
        l.OnBannerLoaded(placement);
      else
        l.OnBannerLoadFailed(placement, {AdErrorCode::NoFill, "no banner to show"});
    };
    if (onTime) {
      if (auto l = Now().banner.lock()) tell(*l);
    } else {
      Tell(&Session::banner, "banner load", tell);
    }
    // A banner on screen takes the new creative; the game does not ask again.
    auto again = Now().banners.find(placement);
    // The entry is looked up again because the listener may have hidden or destroyed the banner in
    // its callback. Reading wanted only now respects such a change.
    if (filled && again != Now().banners.end() && again->second.wanted) ShowBannerView(placement, again->second);
  };
  if (AdMediation::Mode() == AdNetworkMode::Instant) return complete(false);
  Post(
      "banner load", [complete] { complete(true); }, Latency());
}

void AdMediation::ShowBanner(std::string_view placementId, BannerPosition position) {
  if (!Now().initialized) return;
  std::string placement(placementId);
  // Creates the entry when the placement is new, so a show before the first load is remembered and
  // carried out when that load fills.
  BannerState& state = Now().banners[placement];
  state.wanted = true;
  state.position = position;
  if (state.ready) ShowBannerView(placement, state);
}

void AdMediation::HideBanner(std::string_view placementId) {
  auto it = Now().banners.find(placementId);
  if (it == Now().banners.end()) return;
  // Clearing this also keeps a load still under way from putting the banner back on screen.
  it->second.wanted = false;
  HideBannerView(it->second);
}

// Shows the banner again at its stored position. Unlike ShowBanner it ignores a placement it does
// not know.
void AdMediation::ReshowBanner(std::string_view placementId) {
  auto it = Now().banners.find(placementId);
  if (it == Now().banners.end()) return;
  it->second.wanted = true;
  if (it->second.ready) ShowBannerView(it->first, it->second);
}

void AdMediation::DestroyBanner(std::string_view placementId) {
  auto it = Now().banners.find(placementId);
  if (it == Now().banners.end()) return;
  // The view goes before the entry, which holds the only handle to it kept here. A load or refresh
  // still waiting then finds no entry and stops.
  if (it->second.view) engine::Object::Destroy(it->second.view.Get());
  Now().banners.erase(it);
}

bool AdMediation::IsBannerVisible(std::string_view placementId) {
  auto it = Now().banners.find(placementId);
  // A view already marked for destruction no longer counts, even if its object is still active.
  return it != Now().banners.end() && it->second.view && it->second.view->activeInHierarchy() &&
         !it->second.view->IsPendingDestroy();
}

// --- on screen

bool AdMediation::IsFullScreenAdShowing() { return OverlayShowing(); }

double AdMediation::VideoSecondsLeft() {
  if (!OverlayShowing()) return 0;
  return Now().overlay->GetComponent<AdOverlay>()->secondsLeft();
}

bool AdMediation::CloseFullScreenAd() {
  Session& session = Now();
  if (!session.overlay) return false;
  // Read before the overlay is destroyed. Only a video that has run to its end counts as rewarded.
  bool rewarded = session.overlay->GetComponent<AdOverlay>()->ended();
  engine::Object::Destroy(session.overlay.Get());
  // Empties the handle at once, so the next ad can be shown right after this call without waiting
  // for the object to go.
  session.overlay.Reset();
  // Copied because another ad may overwrite the session's fields before the callback is delivered.
  std::string placement = session.overlayPlacement;
  AdCallbackInfo info = session.overlayInfo;
  if (session.overlayKind == AdOverlay::Kind::RewardedVideo)
    Tell(&Session::video, "video closed", [placement, info, rewarded](RewardedVideoListener& l) {
      l.OnRewardedVideoClosed(placement, &info, rewarded);
    });
  else
    Tell(&Session::interstitial, "interstitial closed",
         [placement, info](InterstitialListener& l) { l.OnInterstitialClosed(placement, &info); });
  return true;
}

engine::GameObject* AdMediation::RootObject() { return S().root.Get(); }

// Tells of the end and the reward in one delivery, in that order. The closing is told separately
// by CloseFullScreenAd, so the reward does not wait for it.
void AdMediation::OnVideoEnded() {
  Session& session = Now();
  Tell(&Session::video, "video ended",
       [placement = session.overlayPlacement, info = session.overlayInfo](RewardedVideoListener& l) {
         l.OnRewardedVideoPlayEnd(placement, &info);
         l.OnRewardedVideoReward(placement, &info);
       });
}

// The kind noted by OpenOverlay decides which listener hears the click. The ad stays open.
void AdMediation::OnOverlayClicked() {
  Session& session = Now();
  std::string placement = session.overlayPlacement;
  AdCallbackInfo info = session.overlayInfo;
  if (session.overlayKind == AdOverlay::Kind::RewardedVideo)
    Tell(&Session::video, "video clicked",
         [placement, info](RewardedVideoListener& l) { l.OnRewardedVideoClicked(placement, &info); });
  else
    Tell(&Session::interstitial, "interstitial clicked",
         [placement, info](InterstitialListener& l) { l.OnInterstitialClicked(placement, &info); });
}

// A click arrives without a placement, so the banners are searched for an active view. Hidden
// views kept for reuse are passed over.
void AdMediation::OnBannerClicked() {
  for (const auto& [placement, state] : Now().banners)
    if (state.view && state.view->activeInHierarchy())
      Tell(&Session::banner, "banner clicked",
           [placement = placement, info = state.creative](BannerListener& l) { l.OnBannerClicked(placement, &info); });
}

}  // namespace sdk
