/*
 * Runs a cycle with the banner controller: ShowBanner registers a callback and loads,
 * BannerListener shows a loaded banner or schedules LoadBanner, and the result of that load comes
 * back to BannerListener. The controller is fetched anew at each step and may be null.
 */
#include "ads/BannerShowHelper.h"

#include "ads/AdManager.h"
#include "ads/ShowAdPlace.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"

namespace {

BannerAds* Banner() {
  BannerAds* banner = AdManager::Instance().bannerAds();
  if (!banner) engine::Log::Warning("BannerShowHelper: no banner controller (AdManager not initialised)");
  return banner;
}

}  // namespace

void BannerShowHelper::OnComponentInit() {
  if (!engine::Application::isEditor()) ShowBanner();
}

void BannerShowHelper::ShowBanner() {
  BannerAds* banner = Banner();
  if (!banner) return;
  engine::Handle<BannerShowHelper> self(this);
  // The controller outlives the main screen; a result after this helper is gone is dropped.
  banner->SetBannerListener([self](bool loaded) {
    if (self) self->BannerListener(loaded);
  });
  banner->LoadAds();
}

void BannerShowHelper::BannerListener(bool loaded) {
  if (loaded) {
    if (BannerAds* banner = Banner()) banner->ShowAds(ShowAdPlace::MainBannner);
    return;
  }
  // The delayed call may come after this helper is gone, so it too holds a handle and tests it.
  engine::Handle<BannerShowHelper> self(this);
  Invoke(
      [self] {
        if (self) self->LoadBanner();
      },
      Banner_interval);
}

// Does not register again: the callback from ShowBanner is still in the listener's list, and a
// second one would deliver each result twice.
void BannerShowHelper::LoadBanner() {
  if (BannerAds* banner = Banner()) banner->LoadAds();
}
