/*
 * Builds and sends the two reports to the game server, each through a request type that ties an
 * operation to its input and the common reply. Callers hand over finished records and, for the ad
 * batch, callbacks that may be empty.
 */
#include "analytics/KibanaEventClient.h"

#include <utility>

#include "analytics/EventStatsHelper.h"
#include "analytics/EventStatsName.h"
#include "net/ClientBaseRequest.h"
#include "net/KibanaMonetezatiaonAdsOperation.h"
#include "net/KibanaUserActiveOperation.h"
#include "net/KibanaUserActiveRequestInput.h"
#include "net/KibanamonetezationRequestInput.h"

namespace KibanaEventClient {

namespace {

using AdsRequest = ClientBaseRequest<KibanaMonetezatiaonAdsOperation, KibanamonetezationRequestInput, RequestOutput>;
using UserActiveRequest = ClientBaseRequest<KibanaUserActiveOperation, KibanaUserActiveRequestInput, RequestOutput>;

}  // namespace

void ReportMonetezationAdsEvent(const std::vector<KibanaMonetezationAdsModel>& records,
                                std::function<void()> onSuccess, std::function<void(NetworkError)> onFail) {
  AdsRequest request;
  request.ConfigHttpHeader(false);
  request.RequestAPI.input.record = records;
  request.Request(
      [onSuccess = std::move(onSuccess)](const RequestOutput&) {
        // An empty std::function would throw when called, hence the test.
        if (onSuccess) onSuccess();
      },
      [onFail = std::move(onFail)](NetworkError error) {
        // Reads the message before the error is moved into onFail. With bCheck left false,
        // repeated failures are each counted.
        EventStatsHelper::OnEvent(EventStatsName::AdIpm_Failure, "action", error.message);
        if (onFail) onFail(std::move(error));
      });
}

void ReportUserActiveEvent() {
  UserActiveRequest request;
  request.ConfigHttpHeader(false);
  request.Request(nullptr, nullptr);
}

}  // namespace KibanaEventClient
