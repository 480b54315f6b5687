/*
 * Builds each request, hands it to the network layer and turns a batch's outcome into one of the
 * caller's two callbacks. A transport error and a 200 whose body fails the count check meet in the
 * same failure helper, so the caller handles both alike. The active-user report passes no
 * callbacks at all.
 */
#include "analytics/KibanaEventClient.h"

#include <nlohmann/json.hpp>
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

// The server's answer to a batch: {"data": {"received": <the batch's size>, ...}}. Anything else
// with a 200 (a captive portal's page, a proxy's greeting) did not reach the server.
bool IsServersAnswer(const std::string& body, size_t batchSize) {
  // With exceptions off, malformed text gives a discarded value, which is no object and fails the
  // next test.
  nlohmann::json reply = nlohmann::json::parse(body, nullptr, false);
  if (!reply.is_object()) return false;
  auto data = reply.find("data");
  if (data == reply.end() || !data->is_object()) return false;
  auto received = data->find("received");
  // For a batch of 3 only an unsigned 3 passes; 2, -3, 3.0 and the text "3" are refused.
  return received != data->end() && received->is_number_unsigned() && received->get<uint64_t>() == batchSize;
}

// The message is read for analytics before the error is moved away; an empty onFail is allowed.
void ReportFailure(const std::function<void(NetworkError)>& onFail, NetworkError error) {
  EventStatsHelper::OnEvent(EventStatsName::AdIpm_Failure, "action", error.message);
  if (onFail) onFail(std::move(error));
}

}  // namespace

void ReportMonetezationAdsEvent(const std::vector<KibanaMonetezationAdsModel>& records, std::function<void()> onSuccess,
                                std::function<void(NetworkError)> onFail) {
  AdsRequest request;
  request.ConfigHttpHeader(false);
  request.RequestAPI.input.record = records;
  // The size is captured by value, so the answer can be checked without the records; onFail is
  // copied because both callbacks need it.
  request.Request(
      [onSuccess = std::move(onSuccess), onFail, size = records.size()](const RequestOutput& reply) {
        if (!IsServersAnswer(reply.output(), size))
          return ReportFailure(
              onFail,
              {.state = ErrorState::Error, .code = 200, .message = "the reply is not the server's answer to a batch"});
        if (onSuccess) onSuccess();
      },
      [onFail](NetworkError error) { ReportFailure(onFail, std::move(error)); });
}

void ReportUserActiveEvent() {
  UserActiveRequest request;
  request.ConfigHttpHeader(false);
  request.Request(nullptr, nullptr);
}

}  // namespace KibanaEventClient
