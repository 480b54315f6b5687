// KibanaEventDispatcher: the game's reports to its own server. It keeps the snapshot of the
// device and user fields that every report repeats (taken at each applied login), sends the
// active-user report, and turns ad impressions into records for the persistent queue. Nothing
// is reported before the first login of a run. Main thread; created on first use.
#pragma once

#include <optional>
#include <string_view>

#include "analytics/KibanaAdsType.h"
#include "analytics/KibanaBaseModel.h"
#include "analytics/MonetezationAdsEventReporter.h"
#include "ui/Singleton.h"

class KibanaEventDispatcher : public Singleton<KibanaEventDispatcher> {
 public:
  // --- life cycle
  // After each applied login answer with a user: a new snapshot, the queue reloaded, and an
  // active-user report.
  void Init();
  // The thirteen device and user fields, read now.
  void InitBaseModel();

  // --- reports
  // When the game comes back to the foreground; nothing before the first Init.
  void ReportUserActive();
  // One ad impression; dropped in the editor and before the first Init. An empty
  // ad_local_place is sent as null.
  void AddMonetezationAdsEvent(KibanaAdsType adsType, std::string_view placementId, std::string_view ad_unit,
                               std::string_view ad_platform, std::string_view ad_message,
                               std::string_view ad_local_place);

  // --- state
  const std::optional<KibanaBaseModel>& baseModel() const { return baseModel_; }
  bool inited() const { return inited_; }
  MonetezationAdsEventReporter& monetezationAdsEventReporter() { return monetezationAdsEventReporter_; }

 private:
  friend class Singleton<KibanaEventDispatcher>;
  KibanaEventDispatcher() = default;

  std::optional<KibanaBaseModel> baseModel_;
  bool inited_ = false;
  MonetezationAdsEventReporter monetezationAdsEventReporter_;
};
