/*
 * Ties a text name to each component class of the ad windows and reward panels, so that the
 * registry knows them by name. Registration happens only when the function is called, so the call
 * has to come before the first lookup of one of these names.
 */
#include "ads/AdComponents.h"

#include "ads/AdsLoadingView.h"
#include "ads/AutoClickRewardHelper.h"
#include "ads/BannerShowHelper.h"
#include "ads/FillStrengthRewardHelper.h"
#include "ads/FreeCoinsRewardHelper.h"
#include "ads/FreeDiamondsRewardHelper.h"
#include "ads/FreeUpgradeRewardHelper.h"
#include "ads/MilestoneRewardHelper.h"
#include "ads/VideoTimeComponent.h"
#include "ads/VideoTimeContent.h"
#include "ads/WatchVideoView.h"
#include "platform/engine/ComponentRegistry.h"

void RegisterAdComponents() {
  using engine::ComponentRegistry;
  // The name is a separate literal that the compiler does not compare with the class: renaming a
  // class leaves its registered name as it was, and code or data that uses the name must be
  // changed together with it.
  ComponentRegistry::Register<AdsLoadingView>("AdsLoadingView");
  ComponentRegistry::Register<WatchVideoView>("WatchVideoView");
  ComponentRegistry::Register<AutoClickRewardHelper>("AutoClickRewardHelper");
  ComponentRegistry::Register<FillStrengthRewardHelper>("FillStrengthRewardHelper");
  ComponentRegistry::Register<FreeCoinsRewardHelper>("FreeCoinsRewardHelper");
  ComponentRegistry::Register<FreeDiamondsRewardHelper>("FreeDiamondsRewardHelper");
  ComponentRegistry::Register<FreeUpgradeRewardHelper>("FreeUpgradeRewardHelper");
  ComponentRegistry::Register<MilestoneRewardHelper>("MilestoneRewardHelper");
  ComponentRegistry::Register<VideoTimeContent>("VideoTimeContent");
  ComponentRegistry::Register<VideoTimeComponent>("VideoTimeComponent");
  ComponentRegistry::Register<BannerShowHelper>("BannerShowHelper");
}
