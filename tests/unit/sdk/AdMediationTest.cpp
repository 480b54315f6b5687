// The simulated ad network as a game meets it: answers come after the latency and only inside
// later frames, fills follow the fill rate, a video pays only when watched to its end, the
// forced modes, the banner's life, and the overlay covering whatever the game shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/gui/BoxCollider.h"
#include "platform/gui/Panel.h"
#include "platform/gui/Pointer.h"
#include "platform/gui/Root.h"
#include "platform/gui/Widget.h"
#include "platform/sdk/AdMediation.h"
#include "support/EngineFixture.h"

namespace {

// The shape of these two matters: Init takes an id of a letter and thirteen lower-case hex digits,
// and a key of 32 hex digits. MalformedCredentialsFailTheInitAndEveryLoad breaks these rules one
// at a time.
constexpr const char* kAppId = "a0123456789abc";
constexpr const char* kAppKey = "0123456789abcdef0123456789abcdef";
constexpr const char* kVideo = "v00000000000001";
constexpr const char* kInterstitial = "i00000000000001";
constexpr const char* kBanner = "b00000000000001";

// Writes down every callback of the three formats, one short line each.
class Recorder : public sdk::RewardedVideoListener, public sdk::InterstitialListener, public sdk::BannerListener {
 public:
  std::vector<std::string> events;
  // A copy, so a test can look at it after the callback has returned. Callbacks without info leave
  // the earlier value in place, and Take does not clear it.
  sdk::AdCallbackInfo lastInfo;

  void OnRewardedVideoLoaded(const std::string& p) override { Add("video loaded " + p); }
  void OnRewardedVideoLoadFailed(const std::string& p, const sdk::AdError& e) override {
    Add("video load failed " + p + " " + std::to_string(e.code));
  }
  void OnRewardedVideoPlayStart(const std::string&, const sdk::AdCallbackInfo* info) override { Add("start", info); }
  void OnRewardedVideoPlayFailed(const std::string&, const sdk::AdCallbackInfo* info, const sdk::AdError& e) override {
    Add("play failed " + std::to_string(e.code), info);
  }
  void OnRewardedVideoClosed(const std::string&, const sdk::AdCallbackInfo* info, bool rewarded) override {
    Add(rewarded ? "closed rewarded" : "closed unrewarded", info);
  }
  void OnRewardedVideoPlayEnd(const std::string&, const sdk::AdCallbackInfo* info) override { Add("end", info); }
  void OnRewardedVideoReward(const std::string&, const sdk::AdCallbackInfo* info) override { Add("reward", info); }

  // There is no override for a failed interstitial load, so such a load leaves no line;
  // FillsFollowTheFillRateAndTheMode relies on that when it counts.
  void OnInterstitialLoaded(const std::string&) override { Add("interstitial loaded"); }
  void OnInterstitialShown(const std::string&, const sdk::AdCallbackInfo* info) override {
    Add("interstitial shown", info);
  }
  void OnInterstitialShowFailed(const std::string&, const sdk::AdCallbackInfo* info, const sdk::AdError& e) override {
    Add("interstitial failed " + std::to_string(e.code), info);
  }
  void OnInterstitialClosed(const std::string&, const sdk::AdCallbackInfo* info) override {
    Add("interstitial closed", info);
  }

  void OnBannerLoaded(const std::string&) override { Add("banner loaded"); }
  void OnBannerLoadFailed(const std::string&, const sdk::AdError& e) override {
    Add("banner failed " + std::to_string(e.code));
  }
  void OnBannerImpression(const std::string&, const sdk::AdCallbackInfo* info) override { Add("impression", info); }
  void OnBannerAutoRefreshed(const std::string&, const sdk::AdCallbackInfo* info) override { Add("refresh", info); }

  // Empties the list as it hands it over, so each expectation compares exactly what arrived since
  // the last Take, order included.
  std::vector<std::string> Take() { return std::exchange(events, {}); }

 private:
  void Add(std::string line, const sdk::AdCallbackInfo* info = nullptr) {
    if (info) lastInfo = *info;
    events.push_back(std::move(line));
  }
};

using Events = std::vector<std::string>;

// AdMediation is static and outlives a test, so the constructor ends any earlier session, clears
// the forced mode and starts a new session with known settings. Tests then move time with Run and
// Step and compare what the recorder took down.
class AdMediationTest : public testsupport::EngineTest {
 protected:
  AdMediationTest() {
    sdk::AdMediation::Shutdown();
    sdk::AdMediation::SetModeOverride(std::nullopt);
    // A fill rate of 1 takes chance out of the loads: each one fills after 2 s, which is why the
    // tests run 2.1 s to get an answer. Watching a video to its end takes 5 s.
    sdk::AdMediation::SetSettings(
        {.fillRate = 1, .loadLatencySeconds = 2, .videoSeconds = 5, .bannerRefreshSeconds = 0, .seed = 7});
    sdk::AdMediation::Init(kAppId, kAppKey, nullptr);
    sdk::AdMediation::SetRewardedVideoListener(recorder);
    sdk::AdMediation::SetInterstitialListener(recorder);
    sdk::AdMediation::SetBannerListener(recorder);
    gui::Pointer::Reset();
  }
  // The session goes first, while the engine that holds its game objects is still up. The forced
  // mode is static too and would otherwise reach the next test.
  void TearDown() override {
    sdk::AdMediation::Shutdown();
    sdk::AdMediation::SetModeOverride(std::nullopt);
    EngineTest::TearDown();
  }

  // Replaces the settings as a whole: a member the caller leaves out gets the default of
  // AdNetworkSettings, not the constructor's value above. The seed is set here whatever the caller
  // passed, so draws repeat from run to run.
  void Configure(sdk::AdNetworkSettings settings) {
    settings.seed = 7;
    sdk::AdMediation::SetSettings(settings);
  }
  // Loads the video and waits out the latency.
  void LoadVideo() {
    // Counts on the 2 s latency of the constructor; a test that configures a longer one can't use
    // this helper. The load's own line is thrown away, so the next Take begins with the show.
    sdk::AdMediation::LoadRewardedVideo(kVideo);
    Run(2.1);
    recorder->Take();
  }
  // Looked up afresh at each call, because the overlay comes and goes with the ad; null when the
  // session has no root object.
  engine::GameObject* Overlay() {
    engine::GameObject* root = sdk::AdMediation::RootObject();
    return root ? root->FindChild("AdOverlay") : nullptr;
  }
  // Clicks through the pointer instead of calling the button, so false means that there is no
  // button or that the click did not get to it. The answer is stored before the Step, in which the
  // click may already take the overlay down.
  bool ClickClose() {
    engine::GameObject* close = Overlay() ? Overlay()->FindChild("_CloseBtn") : nullptr;
    if (!close) return false;
    bool reached = static_cast<bool>(gui::Pointer::ClickObject(*close).reached);
    Step();
    return reached;
  }

  // Member initialisers run before the constructor's body, so the recorder exists when it is
  // registered there. Resetting this pointer is how a test lets the listener die.
  std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

TEST_F(AdMediationTest, ALoadAnswersOnceAfterTheLatencyInsideALaterFrame) {
  sdk::AdMediation::LoadRewardedVideo(kVideo);
  sdk::AdMediation::LoadRewardedVideo(kVideo);  // already loading: no second answer
  EXPECT_TRUE(recorder->events.empty());
  // Just short of the 2 s latency; the 0.2 s further down brings the total to 2.1 s and past it.
  // The exact comparison after that also shows that the second load added no line.
  Run(1.9);
  EXPECT_TRUE(recorder->events.empty());
  EXPECT_FALSE(sdk::AdMediation::IsRewardedVideoReady(kVideo));
  Run(0.2);
  EXPECT_EQ(recorder->Take(), Events{std::string("video loaded ") + kVideo});
  EXPECT_TRUE(sdk::AdMediation::IsRewardedVideoReady(kVideo));
  EXPECT_FALSE(sdk::AdMediation::IsRewardedVideoReady("v99999999999999"));
}

TEST_F(AdMediationTest, FillsFollowTheFillRateAndTheMode) {
  struct Case {
    sdk::AdNetworkMode mode;
    double fillRate;
    // At a rate of 0.5, a hundred loads fill 50 times on average with a standard deviation of 5,
    // so 35 to 65 allows three deviations each way. Rates 0 and 1 leave no room for chance.
    int minFills, maxFills;
  } cases[] = {
      {sdk::AdNetworkMode::Normal, 0, 0, 0},      {sdk::AdNetworkMode::Normal, 1, 100, 100},
      {sdk::AdNetworkMode::Normal, 0.5, 35, 65},  {sdk::AdNetworkMode::None, 1, 0, 0},
      {sdk::AdNetworkMode::Failing, 1, 100, 100},  // it fails the shows, not the loads
  };
  for (const Case& c : cases) {
    // A new session for each case, so no ad or pending load of the last one is counted. The
    // listener is registered again after Init.
    sdk::AdMediation::Shutdown();
    Configure({.mode = c.mode, .fillRate = c.fillRate, .loadLatencySeconds = 0.5});
    sdk::AdMediation::Init(kAppId, kAppKey, nullptr);
    sdk::AdMediation::SetInterstitialListener(recorder);
    // A hundred different placements, since a second load of one that is still loading gets no
    // answer of its own.
    for (int i = 0; i < 100; ++i) sdk::AdMediation::LoadInterstitial("p" + std::to_string(i));
    Run(0.6);
    Events events = recorder->Take();
    auto fills = std::count(events.begin(), events.end(), "interstitial loaded");
    EXPECT_EQ(events.size(), 0u + static_cast<size_t>(fills)) << "failed loads are not told to this recorder";
    EXPECT_GE(fills, c.minFills) << sdk::AdNetworkModeText(c.mode) << " " << c.fillRate;
    EXPECT_LE(fills, c.maxFills) << sdk::AdNetworkModeText(c.mode) << " " << c.fillRate;
  }
}

TEST_F(AdMediationTest, ANoFillIsALoadFailure) {
  // Takes effect on the running session: under the constructor's settings the answer would come
  // after 2 s, and this test waits 1.1 s.
  Configure({.fillRate = 0, .loadLatencySeconds = 1});
  sdk::AdMediation::LoadRewardedVideo(kVideo);
  Run(1.1);
  EXPECT_EQ(recorder->Take(),
            Events{std::string("video load failed ") + kVideo + " " + std::to_string(sdk::AdErrorCode::NoFill)});
}

TEST_F(AdMediationTest, AVideoPaysOnlyWhenWatchedToItsEnd) {
  struct Case {
    double watched;
    Events closing;
  } cases[] = {
      {4.5, {"closed unrewarded"}},
      {5.2, {"end", "reward", "closed rewarded"}},
  };
  for (const Case& c : cases) {
    // Loaded anew in each round, as the show in the round before used the ad up.
    LoadVideo();
    sdk::AdMediation::ShowRewardedVideo(kVideo);
    EXPECT_FALSE(sdk::AdMediation::IsRewardedVideoReady(kVideo)) << "a shown ad is used up";
    ASSERT_NE(Overlay(), nullptr);
    Step();
    EXPECT_EQ(recorder->Take(), Events{"start"});
    // Which network the ad comes from is left open; it just has to be one from the settings' list.
    const auto& networks = sdk::AdMediation::Settings().networkIds;
    EXPECT_NE(std::find(networks.begin(), networks.end(), recorder->lastInfo.adNetworkId), networks.end());
    EXPECT_EQ(recorder->lastInfo.adUnitId, kVideo);
    EXPECT_FALSE(recorder->lastInfo.networkPlacementId.empty());

    // The Step after the show has already played one frame, counted as 1/60 s, so it is taken off:
    // 4.5 s watched means about 4.483 s more. The two cases lie on either side of the 5 s video.
    Run(c.watched - 1.0 / 60);
    ASSERT_TRUE(ClickClose()) << "the close button is reachable by a click";
    // ClickClose has stepped once for the click; this further frame leaves room for the closing
    // callbacks before Take.
    Step();
    EXPECT_EQ(recorder->Take(), c.closing) << "closed after " << c.watched << " s";
    EXPECT_FALSE(sdk::AdMediation::IsFullScreenAdShowing());
  }
}

TEST_F(AdMediationTest, TheOverlayCoversAndBlocksEverythingTheGameShows) {
  // A game window of the highest order the window manager hands out, clickable all over.
  engine::GameObject* game = engine::GameObject::Create("GameRoot");
  game->AddComponent<gui::Root>();
  engine::GameObject* window = engine::GameObject::Create("TopWindow", game);
  window->AddComponent<gui::Panel>()->SetSortingOrder(5000);
  window->AddComponent<gui::Widget>()->SetDimensions(1080, 1920);
  window->AddComponent<gui::BoxCollider>();
  Step();
  gui::Viewport viewport = game->GetComponent<gui::Root>()->viewport();
  // The window spans 540 units to each side and 960 up and down from the centre, so (-500, 900)
  // lies just inside its upper left corner.
  engine::Vec2 centre = viewport.ToPixels({0, 0}), corner = viewport.ToPixels({-500, 900});
  // The game's window must take the click before the ad is up, or the hits on the overlay below
  // would prove nothing.
  ASSERT_EQ(gui::Pointer::HitTest(centre)->gameObject(), window);

  LoadVideo();
  sdk::AdMediation::ShowRewardedVideo(kVideo);
  Step();
  for (engine::Vec2 pixel : {centre, corner}) {
    gui::BoxCollider* hit = gui::Pointer::HitTest(pixel);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(gui::Root::Of(*hit->gameObject())->gameObject(), sdk::AdMediation::RootObject());
  }
  std::vector<gui::Widget*> order = gui::Root::DrawOrder();
  EXPECT_EQ(gui::Root::Of(*order.back()->gameObject())->gameObject(), sdk::AdMediation::RootObject())
      << "the overlay is drawn last";
}

// Nothing was loaded, so both shows fail with NotReady. In the failing mode the ads are ready and
// the code is ShowFailed instead.
TEST_F(AdMediationTest, ShowsWithoutAReadyAdFail) {
  sdk::AdMediation::ShowRewardedVideo(kVideo);
  sdk::AdMediation::ShowInterstitial(kInterstitial);
  Step();
  EXPECT_EQ(recorder->Take(), (Events{"play failed " + std::to_string(sdk::AdErrorCode::NotReady),
                                      "interstitial failed " + std::to_string(sdk::AdErrorCode::NotReady)}));
  EXPECT_FALSE(sdk::AdMediation::IsFullScreenAdShowing());
}

TEST_F(AdMediationTest, FailingModeFailsEveryShowAndEveryBanner) {
  // Forced after Init, and it still governs the loads and shows that follow.
  sdk::AdMediation::SetModeOverride(sdk::AdNetworkMode::Failing);
  sdk::AdMediation::LoadRewardedVideo(kVideo);
  sdk::AdMediation::LoadInterstitial(kInterstitial);
  sdk::AdMediation::LoadBanner(kBanner);
  // The two full-screen formats load as usual and fail when shown. The banner already fails at its
  // load, with NoFill, although the fill rate is 1.
  Run(2.1);
  EXPECT_EQ(recorder->Take(), (Events{std::string("video loaded ") + kVideo, "interstitial loaded",
                                      "banner failed " + std::to_string(sdk::AdErrorCode::NoFill)}));
  sdk::AdMediation::ShowRewardedVideo(kVideo);
  sdk::AdMediation::ShowInterstitial(kInterstitial);
  Step();
  std::string failed = std::to_string(sdk::AdErrorCode::ShowFailed);
  EXPECT_EQ(recorder->Take(), (Events{"play failed " + failed, "interstitial failed " + failed}));
  EXPECT_FALSE(sdk::AdMediation::IsFullScreenAdShowing());
}

TEST_F(AdMediationTest, InstantModeIsReadyAtOnceAndPlaysAWholeVideoInOneFrame) {
  sdk::AdMediation::SetModeOverride(sdk::AdNetworkMode::Instant);
  sdk::AdMediation::LoadRewardedVideo(kVideo);
  // Ready before a single frame has run, in spite of the 2 s latency in the settings.
  EXPECT_TRUE(sdk::AdMediation::IsRewardedVideoReady(kVideo));
  EXPECT_TRUE(recorder->events.empty()) << "even now the callback waits for a frame";
  sdk::AdMediation::ShowRewardedVideo(kVideo);
  // The whole video is over without an overlay going up. Its callbacks wait, and the one Step
  // below delivers them all in order, the load's first.
  EXPECT_FALSE(sdk::AdMediation::IsFullScreenAdShowing());
  Step();
  EXPECT_EQ(recorder->Take(),
            (Events{std::string("video loaded ") + kVideo, "start", "end", "reward", "closed rewarded"}));
}

TEST_F(AdMediationTest, TheInterstitialIsAnOverlayWithACloseButton) {
  sdk::AdMediation::LoadInterstitial(kInterstitial);
  Run(2.1);
  sdk::AdMediation::ShowInterstitial(kInterstitial);
  Step();
  ASSERT_NE(Overlay(), nullptr);
  ASSERT_TRUE(ClickClose());
  Step();
  EXPECT_EQ(recorder->Take(), (Events{"interstitial loaded", "interstitial shown", "interstitial closed"}));
}

TEST_F(AdMediationTest, TheBannerIsAStripAtTheBottomThatHidesShowsAgainAndGoes) {
  Configure({.fillRate = 1, .loadLatencySeconds = 1, .bannerRefreshSeconds = 10});
  sdk::AdMediation::LoadBanner(
      kBanner, {{std::string(sdk::kBannerWidthExtra), "960"}, {std::string(sdk::kBannerHeightExtra), "150"}});
  sdk::AdMediation::ShowBanner(kBanner);  // before it loaded: it shows when it does
  Step();
  EXPECT_FALSE(sdk::AdMediation::IsBannerVisible(kBanner));
  // Past the 1 s latency. The show asked for earlier now takes effect, so the impression follows
  // the load without another ShowBanner.
  Run(1.1);
  EXPECT_EQ(recorder->Take(), (Events{"banner loaded", "impression"}));
  ASSERT_TRUE(sdk::AdMediation::IsBannerVisible(kBanner));

  engine::GameObject* strip = sdk::AdMediation::RootObject()->FindChild("AdBanner");
  ASSERT_NE(strip, nullptr);
  // The origin is the middle of the screen and the strip is placed by its centre, so it sits half
  // its 150 units above the lower edge: on a view 1920 high, -960 + 75 = -885.
  float half = sdk::AdMediation::RootObject()->GetComponent<gui::Root>()->viewport().VisibleSize().y / 2;
  EXPECT_FLOAT_EQ(strip->localPosition().y, -half + 75) << "its lower edge on the screen's";
  gui::Widget* creative = strip->FindChild("Creative")->GetComponent<gui::Widget>();
  EXPECT_EQ(creative->width(), 960);
  EXPECT_EQ(creative->height(), 150);

  // The banner has been up for about 0.1 s, so ten more seconds cross the first refresh at 10 s
  // and stop well before the second at 20 s.
  Run(10);
  EXPECT_EQ(recorder->Take(), Events{"refresh"});
  sdk::AdMediation::HideBanner(kBanner);
  // Two refresh periods, enough for a refresh to show up if hiding did not stop them.
  Run(20);
  EXPECT_FALSE(sdk::AdMediation::IsBannerVisible(kBanner));
  EXPECT_TRUE(recorder->Take().empty()) << "a hidden banner does not refresh";
  // Brings back the banner already loaded: an impression is reported again, but no new load.
  sdk::AdMediation::ReshowBanner(kBanner);
  Step();
  EXPECT_TRUE(sdk::AdMediation::IsBannerVisible(kBanner));
  EXPECT_EQ(recorder->Take(), Events{"impression"});
  sdk::AdMediation::DestroyBanner(kBanner);
  Step();
  EXPECT_FALSE(sdk::AdMediation::IsBannerVisible(kBanner));
  EXPECT_EQ(sdk::AdMediation::RootObject()->FindChild("AdBanner"), nullptr);
}

TEST_F(AdMediationTest, NothingIsDeliveredToAListenerThatIsGoneOrAfterShutdown) {
  sdk::AdMediation::LoadRewardedVideo(kVideo);
  // The load is still under way here. Being registered does not keep the recorder alive, so its
  // answer comes due with nobody to take it.
  recorder.reset();
  Run(2.1);  // no listener alive: nothing to call, nothing breaks

  auto second = std::make_shared<Recorder>();
  sdk::AdMediation::SetRewardedVideoListener(second);
  sdk::AdMediation::LoadInterstitial(kInterstitial);
  sdk::AdMediation::Shutdown();
  Run(2.1);
  EXPECT_TRUE(second->events.empty());
  EXPECT_FALSE(sdk::AdMediation::IsRewardedVideoReady(kVideo)) << "the session's ads went with it";
}

TEST_F(AdMediationTest, MalformedCredentialsFailTheInitAndEveryLoad) {
  class InitRecorder : public sdk::AdInitListener {
   public:
    void OnSuccess() override { answers.push_back("success"); }
    void OnError(const sdk::AdError& e) override { answers.push_back("error " + std::to_string(e.code)); }
    Events answers;
  };
  // Each pair breaks a single rule and is otherwise well formed, so a rejection points to that
  // rule.
  const std::pair<const char*, const char*> credentials[] = {
      {"a0123456789ab", kAppKey},                    // id too short
      {"00123456789abc", kAppKey},                   // id without its letter
      {"a0123456789ABC", kAppKey},                   // upper-case digits
      {kAppId, "0123456789abcdef0123456789abcdeg"},  // key not hex
      {kAppId, "0123456789abcdef0123456789abcde"},   // key too short
  };
  for (auto [id, key] : credentials) {
    // The constructor has already started a session with good credentials, and each round starts
    // one too, so it has to end before Init is tried again.
    sdk::AdMediation::Shutdown();
    auto init = std::make_shared<InitRecorder>();
    engine::LogCapture log;
    sdk::AdMediation::Init(id, key, init);
    sdk::AdMediation::SetRewardedVideoListener(recorder);
    sdk::AdMediation::LoadRewardedVideo(kVideo);
    Run(2.1);
    EXPECT_EQ(init->answers, Events{"error " + std::to_string(sdk::AdErrorCode::InvalidCredentials)})
        << id << " " << key;
    // A load after a failed Init is still answered through the listener, with NotInitialized, so a
    // game waiting for the callback is not left hanging.
    EXPECT_EQ(recorder->Take(), Events{std::string("video load failed ") + kVideo + " " +
                                       std::to_string(sdk::AdErrorCode::NotInitialized)});
  }
  // The same steps with the well-formed pair, to show that the errors above came from the
  // credentials.
  sdk::AdMediation::Shutdown();
  auto init = std::make_shared<InitRecorder>();
  sdk::AdMediation::Init(kAppId, kAppKey, init);
  Run(2.1);
  EXPECT_EQ(init->answers, Events{"success"});
}

TEST(AdNetworkSettingsTest, TheFileSetsWhatItNamesAndRefusesNonsense) {
  // Names three members and leaves the rest out, to show that a partial file is enough.
  sdk::AdNetworkSettings read =
      sdk::AdNetworkSettings::FromJson(R"({"mode": "instant", "fillRate": 0.25, "networkIds": [4]})");
  EXPECT_EQ(read.mode, sdk::AdNetworkMode::Instant);
  EXPECT_DOUBLE_EQ(read.fillRate, 0.25);
  EXPECT_EQ(read.networkIds, std::vector<int>{4});
  EXPECT_DOUBLE_EQ(read.videoSeconds, sdk::AdNetworkSettings{}.videoSeconds) << "unnamed members keep theirs";

  // The rules broken here: the root is an object, the mode a known name, the fill rate a number no
  // higher than 1, the video longer than 0 s, the latency and the seed not negative, and the
  // network list neither empty nor holding a 0. The last text is cut short and must throw the same
  // error type.
  for (const char* bad :
       {R"([])", R"({"mode": "sometimes"})", R"({"fillRate": 1.5})", R"({"fillRate": "all"})", R"({"videoSeconds": 0})",
        R"({"loadLatencySeconds": -1})", R"({"networkIds": []})", R"({"networkIds": [0]})", R"({"seed": -3})", "{"})
    EXPECT_THROW(sdk::AdNetworkSettings::FromJson(bad), sdk::AdNetworkSettings::FormatError) << bad;
}

TEST(AdNetworkSettingsTest, ModesReadAsTheyAreWritten) {
  for (auto mode :
       {sdk::AdNetworkMode::Normal, sdk::AdNetworkMode::Instant, sdk::AdNetworkMode::None, sdk::AdNetworkMode::Failing})
    EXPECT_EQ(sdk::ParseAdNetworkMode(sdk::AdNetworkModeText(mode)), mode);
  // Names are matched by case, and an unknown one gives nullopt here, while FromJson throws for
  // it.
  EXPECT_EQ(sdk::ParseAdNetworkMode("Instant"), std::nullopt);
}

// The plain engine fixture, without the settings and session that AdMediationTest sets up.
class AdNetworkFileTest : public testsupport::EngineTest {};

TEST_F(AdNetworkFileTest, TheShippedSettingsRead) {
  // Has to exist before the load, so that errors logged while reading are counted.
  engine::LogCapture log;
  EXPECT_TRUE(sdk::AdMediation::LoadSettingsResource());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
