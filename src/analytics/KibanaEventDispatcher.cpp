/*
 * Keeps one snapshot of device and user fields and copies it into each impression record, adding
 * the time and the ad's details at the moment of the call. The finished record goes to the
 * reporter, which takes over storing and posting. Until the snapshot is first taken, the report
 * methods return without doing anything.
 */
#include "analytics/KibanaEventDispatcher.h"

#include <string>

#include "analytics/KibanaEventClient.h"
#include "net/PlatformUtils.h"
#include "state/TimeUtils.h"
#include "state/UserBasicInfo.h"

void KibanaEventDispatcher::Init() {
  // Sets inited_, which the report at the end tests, so it comes first.
  InitBaseModel();
  monetezationAdsEventReporter_.Init();
  if (inited_) KibanaEventClient::ReportUserActiveEvent();
}

void KibanaEventDispatcher::InitBaseModel() {
  UserBasicInfo& info = UserBasicInfo::Instance();
  KibanaBaseModel model;
  model.uid = info.GetUID();
  model.app_pkg = info.GetAppPkg();
  model.app_id = info.GetAppId();
  model.app_version = info.GetAppVersion();
  model.platform = info.GetPlatform();
  model.country = info.GetCountry();
  model.gaid = info.GetGaid();
  model.idfa = info.GetIDFA();
  model.idfv = info.GetIDFV();
  model.android_id = info.GetAndroidId();
  model.language = info.GetLanguage();
  model.timezone = std::to_string(info.GetTimeZone());
  // Replaced whole, so a later login leaves no field of the earlier one behind; records built
  // before keep the values they copied.
  baseModel_ = std::move(model);
  inited_ = true;
}

void KibanaEventDispatcher::ReportUserActive() {
  if (inited_) KibanaEventClient::ReportUserActiveEvent();
}

void KibanaEventDispatcher::AddMonetezationAdsEvent(KibanaAdsType adsType, std::string_view placementId,
                                                    std::string_view ad_unit, std::string_view ad_platform,
                                                    std::string_view ad_message, std::string_view ad_local_place) {
  if (PlatformUtils::IsEditorPlatform()) return;
  if (!baseModel_) return;
  KibanaMonetezationAdsModel record;
  // Assigning through the base type fills only the shared fields; the snapshot leaves category,
  // time and place empty, so they are set per record below.
  static_cast<KibanaBaseModel&>(record) = *baseModel_;
  record.category = KibanaAdsTypeName(adsType);
  record.timestamp_milli = std::to_string(TimeUtils::GetCurrentUTCMilliSeconds());
  record.ad_placement_id = placementId;
  record.ad_platform = ad_platform;
  record.ad_unit = ad_unit;
  record.ad_message = ad_message;
  if (!ad_local_place.empty()) record.ad_local_place = std::string(ad_local_place);
  monetezationAdsEventReporter_.AddEvent(std::move(record));
}
