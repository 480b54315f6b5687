// KibanamonetezationRequestInput: the body of an ad-impression batch, {"record": [...]}, each
// record with all its members (an absent ad_local_place as null).
#pragma once

#include <string>
#include <vector>

#include "analytics/KibanaMonetezationAdsModel.h"
#include "net/RequestInput.h"

class KibanamonetezationRequestInput : public RequestInput {
 public:
  std::vector<KibanaMonetezationAdsModel> record;

  std::string ToJson() const override;
};
