// KibanaMonetezatiaonAdsOperation: a batch of ad-impression reports; only success or failure matters.
#pragma once

#include "net/RequestOperation.h"

class KibanaMonetezatiaonAdsOperation final : public RequestOperation {
 public:
  std::string Route() const override { return "/qb_report/ads_imp/top_on"; }
  ::Method Method() const override { return Method::Post; }
};
