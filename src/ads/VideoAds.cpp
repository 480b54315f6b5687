/*
 * Shows rewarded videos through the ad SDK and counts and reports each show it requests. The first
 * LoadAds creates the listener that receives the SDK's answers, so it has to run before
 * SetListener, which otherwise drops its callbacks. ShowAds shows a ready video, stores its place
 * in that listener and then asks for the next load.
 */
#include "ads/VideoAds.h"

#include "analytics/AttributionHelper.h"
#include "analytics/EventStatsHelper.h"
#include "analytics/EventStatsName.h"
#include "platform/sdk/AdMediation.h"
#include "state/CommonDataHandler.h"
#include "state/Saturating.h"

void VideoAds::LoadAds() {
  // Only the first load registers a listener. Later loads reuse it and so keep its callbacks and
  // place, which matters because ShowAds loads again right after starting a show.
  if (!listener_) {
    listener_ = std::make_shared<VideoCallbackListener>();
    sdk::AdMediation::SetRewardedVideoListener(listener_);
  }
  sdk::AdMediation::LoadRewardedVideo(placementIdRewardvideoAll, {});
}

bool VideoAds::IsReady() { return sdk::AdMediation::IsRewardedVideoReady(placementIdRewardvideoAll); }

void VideoAds::SetListener(OnVideoPlayFinish onFinish, OnVideoShowFailure onFailure) {
  if (!listener_) return;
  listener_->onVideoPlayFinish = std::move(onFinish);
  listener_->onVideoShowFailure = std::move(onFailure);
}

void VideoAds::ShowAds(ShowAdPlace place) {
  if (IsReady()) {
    sdk::AdMediation::ShowRewardedVideo(placementIdRewardvideoAll, {});
    // The SDK answers later, on the main thread, so the place is in time for the impression.
    if (listener_) listener_->showAdPlace = place;
    SendShowEvents(place);
  }
  // Runs on both paths: it fetches the next video after a show, and tries the load again when none
  // was ready.
  LoadAds();
}

void VideoAds::SendShowEvents(ShowAdPlace place) {
  AttributionHelper& attribution = AttributionHelper::Instance();
  attribution.EventTrace(AttributionHelper::watch_video());
  CommonDataHandler& data = CommonDataHandler::Instance();
  int32_t count = Saturating::Increment(data.PlayVideoCount());
  data.SetPlayVideoCount(count);
  // The count rises by one per show, so an exact match sends a milestone on the tenth show and not
  // again on the eleventh.
  if (count == 1) attribution.EventTrace(AttributionHelper::watch_video_1(), false);
  if (count == 10) attribution.EventTrace(AttributionHelper::watch_video_10(), false);
  if (count == 20) attribution.EventTrace(AttributionHelper::watch_video_20(), false);
  EventStatsHelper::OnEvent(EventStatsName::Watch_Video_Total, "action", "play");
  std::string_view event = PlaceEventName(place);
  // A place without an event name, such as TimeReward, counts only toward the total.
  if (!event.empty())
    EventStatsHelper::OnEvent(event, "action", place == ShowAdPlace::ShopFreeDiamond ? "play" : "click_ad");
}

std::string_view VideoAds::PlaceEventName(ShowAdPlace place) {
  switch (place) {
    case ShowAdPlace::AutoClick: return EventStatsName::Auto_Click;
    case ShowAdPlace::StrengthFull: return EventStatsName::Free_Strength;
    case ShowAdPlace::FreeCoin: return EventStatsName::Free_Coins;
    case ShowAdPlace::FreeDiamond: return EventStatsName::Free_Diamond;
    case ShowAdPlace::StrengthFreeUpgrade: return EventStatsName::Free_Train;
    case ShowAdPlace::Milestone: return EventStatsName::Mile_Stone;
    case ShowAdPlace::OfflineReward: return EventStatsName::Offline_Reward;
    case ShowAdPlace::ShopFreeDiamond: return EventStatsName::Shop_Free_Diamond;
    default: return {};
  }
}
