/*
 * Brings the game up in two stages and then drives the clock, the login loop and the offline
 * stamp. Awake connects the listeners before InitController asks for the server time, so the
 * answer finds them in place; Start handles the stored player data, the login, the first window
 * and the ads. A failed login passes through OnLoginFailure to a delayed LoginRetryAction, until
 * one succeeds or the limit is reached. What must survive a restart goes to CommonDataHandler; the
 * component itself keeps two counters.
 */
#include "core/GameManager.h"

#include <cmath>
#include <string>

#include "ads/AdManager.h"
#include "analytics/EventStatsHelper.h"
#include "analytics/EventStatsName.h"
#include "analytics/KibanaEventDispatcher.h"
#include "analytics/RecordPointUtils.h"
#include "config/GameConfigHelper.h"
#include "config/LanguageUtils.h"
#include "config/NetworkConfigLoader.h"
#include "core/GameDataManager.h"
#include "core/GameTimeManager.h"
#include "core/OfflineManager.h"
#include "net/Client.h"
#include "net/LoginHelper.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "state/CommonDataHandler.h"
#include "state/Saturating.h"
#include "state/VersionUtils.h"
#include "ui/ConvertUtil.h"
#include "ui/EffectPoolManager.h"
#include "ui/GameUIUtils.h"

namespace {

constexpr int kTargetFrameRate = 60;
// Up to this many failures the wait doubles; later ones wait the longest interval.
constexpr int kDoublingFailures = 6;

}  // namespace

// Failures 1, 2 and 6 wait 2, 4 and 64 seconds; the 7th waits 120, not 128. A count of zero or
// below gives 1 second. With the limit of 20 failures, the 19 waits add up to 126 + 13 × 120 =
// 1686 seconds, about 28 minutes besides the attempts themselves.
float GameManager::LoginRetryDelay(int failureCount) {
  if (failureCount > kDoublingFailures) return LOGIN_RETRY_MAX_INT;
  return std::ldexp(1.0f, failureCount < 0 ? 0 : failureCount);
}

// --- creation (group B)

void GameManager::Awake() {
  engine::Screen::SetSleepTimeout(engine::Screen::SleepTimeoutSystemSetting);
  engine::Application::SetTargetFrameRate(kTargetFrameRate);
  ConnectServerAnswers();
  InitController();
}

void GameManager::InitController() {
  EventStatsHelper::Init();
  CommonDataHandler& data = CommonDataHandler::Instance();
  data.SetOpenAppCount(Saturating::Increment(data.OpenAppCount()));
  RecordPointUtils::TrackOpenAppPoint();
  Client::TimestampClient(false);
}

void GameManager::ConnectServerAnswers() {
  // Looked up at call time: the managers may be made anew (tests reset them).
  Client::SetTimestampListener({
      .setTimeCheat = [](bool isTimeCheat) { OfflineManager::Instance().SetIsTimeCheat(isTimeCheat); },
      .showOfflineView = [] { OfflineManager::Instance().ShowOfflineView(); },
  });
  // Nothing here starts at once: the config helper calls these later and supplies the id for each
  // kind of ad. DefalutInit in Start is a separate step that does not wait for them.
  GameConfigHelper::Instance().SetRemoteSetUp({
      .initEventReporting = [] { KibanaEventDispatcher::Instance().Init(); },
      .initVideoAds = [](const std::string& id) { AdManager::Instance().InitVideoAds(id); },
      .initInterstitalAds = [](const std::string& id) { AdManager::Instance().InitInterstitalAds(id); },
      .initBannerAds = [](const std::string& id) { AdManager::Instance().InitBannerAds(id); },
  });
}

// --- start (group C)

void GameManager::Start() {
  NetworkConfigLoader::Instance().SetIsProductServer(true);
  // Has to come before SetInstallVersion below. Once the running version is stored, both sides of
  // the comparison would be the same and an upgrade would go unnoticed.
  DetectUpgrade();
  engine::Screen::SetOrientation(engine::ScreenOrientation::Portrait);
  CommonDataHandler::Instance().SetInstallVersion(engine::Application::version());
  LoginRetryAction();
  EffectPoolManager::Instance().Init();
  GameUIUtils::ShowWindow(WindowID::LoadingView);
  Invoke([this] { OnOpenGameEvent(); }, 1.0f);
  CommonDataHandler& data = CommonDataHandler::Instance();
  if (data.FirstLoginTime() <= 0) data.SetFirstLoginTime(GameTimeManager::Instance().CurrentUtcSeconds);
  // Comes before the offline time is taken below, because the first launch's grant also writes the
  // offline stamp.
  DistributeOnFirstLaunch();
  AdManager::Instance().DefalutInit();
  OfflineManager& offline = OfflineManager::Instance();
  offline.SetOfflineTime(offline.GetOfflineTime());
}

void GameManager::DetectUpgrade() {
  CommonDataHandler& data = CommonDataHandler::Instance();
  std::string installed = data.InstallVersion();
  // No stored version means there is nothing to compare with, as on a first launch, and that does
  // not count as an upgrade.
  if (installed.empty()) return;
  try {
    // The flag is only raised here; a start without an upgrade leaves the stored value as it was.
    if (VersionUtils::IsUpgradeVersion(engine::Application::version(), installed)) data.SetIsUpgradeUser(true);
  } catch (const ConvertUtil::FormatError& e) {
    // A stored version we cannot read says nothing about an upgrade; it is replaced below.
    engine::Log::Warning("GameManager: the stored install version '", installed, "' does not read: ", e.what());
  } catch (const ConvertUtil::OverflowError& e) {
    engine::Log::Warning("GameManager: the stored install version '", installed, "' does not read: ", e.what());
  }
}

void GameManager::DistributeOnFirstLaunch() {
  CommonDataHandler& data = CommonDataHandler::Instance();
  if (data.HaveDistribute()) return;
  GameDataManager::Instance().SendOriginValue();
  // Set after the grant, so a run that ends between the two steps grants again on the next start
  // instead of leaving the player without starting balances.
  data.SetHaveDistribute(true);
  data.SetIsNewUser(true);
}

void GameManager::OnOpenGameEvent() { LanguageUtils::SetLanguage(); }

// --- login loop

void GameManager::LoginRetryAction() {
  LoginHelper& login = LoginHelper::Instance();
  if (login.IsLoginSuccess()) return;
  // The answer can arrive after this component is gone; the handle then yields null and the
  // failure is dropped. Success needs no callback work, since the loop ends simply because no
  // further attempt is scheduled.
  engine::Handle<GameManager> self(this);
  login.LoginRetryAction([] {},
                         [self] {
                           if (GameManager* manager = self.Get()) manager->OnLoginFailure();
                         });
}

void GameManager::OnLoginFailure() {
  ++currentFailureCount;
  EventStatsHelper::OnEvent(EventStatsName::Login_Failure_Count, "action", std::to_string(currentFailureCount));
  // The 20th failure sends both events and schedules nothing. As the count never goes down, a
  // later call of LoginRetryAction gets a single attempt, not a new series.
  if (currentFailureCount >= LOGIN_RETRY_MAX_COUNT) {
    EventStatsHelper::OnEvent(EventStatsName::LOGIN_RETRY_FAILURE, "action", "action");
    return;
  }
  Invoke([this] { LoginRetryAction(); }, LoginRetryDelay(currentFailureCount));
}

// --- frames, focus and quit

void GameManager::Update() { GameTimeManager::Instance().UpdateTime(); }

void GameManager::OnApplicationFocus(bool hasFocus) {
  // Losses count too: the launch focus makes 1 and is skipped, leaving the game makes 2 and stores
  // the stamp, and coming back makes 3 and runs the return steps.
  ++gameActiveCount;
  if (!hasFocus) {
    StoreOfflineStamp();
    return;
  }
  // The first change is the focus that comes with the launch itself.
  if (engine::Application::isEditor() || gameActiveCount <= 1) return;
  OnReturnFromBackground();
}

void GameManager::OnReturnFromBackground() {
  KibanaEventDispatcher::Instance().ReportUserActive();
  OfflineManager& offline = OfflineManager::Instance();
  // The time away is stored before the server is asked, because the answer may open the offline
  // view through the listener.
  offline.SetOfflineTime(offline.GetOfflineTime());
  Client::TimestampClient(true);
}

void GameManager::OnApplicationQuit() { StoreOfflineStamp(); }

// The listener outlives no game: a later one (a test's, the next run's) connects its own.
void GameManager::OnDestroy() { Client::SetTimestampListener({}); }

void GameManager::StoreOfflineStamp() {
  // The stamp's own write flushes the preferences at once.
  CommonDataHandler::Instance().SetOfflineStamp(GameTimeManager::Instance().CurrentUtcSeconds);
}
