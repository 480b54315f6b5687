// KibanaEventClient: the two report requests to the game server, without state of its own. Both
// post JSON without the session token. A batch succeeds only on the server's own answer; the
// active-user reply is never read.
// Main thread; the callbacks run inside the frame's poll.
#pragma once

#include <functional>
#include <vector>

#include "analytics/KibanaMonetezationAdsModel.h"
#include "net/NetworkError.h"

namespace KibanaEventClient {

// Posts the batch as "record". A reply that is not the server's answer counting the batch is a
// failure (code 200). A failure is first reported to the analytics SDK (AdIpm_Failure,
// action = the failure's message), then handed to onFail.
void ReportMonetezationAdsEvent(const std::vector<KibanaMonetezationAdsModel>& records, std::function<void()> onSuccess,
                                std::function<void(NetworkError)> onFail);

// Posts an active-user report built now; nobody hears how it went (it is not retried).
void ReportUserActiveEvent();

}  // namespace KibanaEventClient
