#include "net/LoginHelper.h"

#include <string>

#include "analytics/EventStatsHelper.h"
#include "analytics/EventStatsName.h"
#include "net/Client.h"
#include "state/CommonDataHandler.h"

void LoginHelper::LoginRetryAction(LoginSuccessCallback success, LoginFailureCallback failure) {
  if (isLogining) {
    // Single flight: the attempt in flight decides; this one counts as failed.
    if (failure) failure();
    return;
  }
  isLogining = true;
  // A request that cannot even be sent (no network record) leaves no attempt in flight.
  struct InFlight {
    bool sent = false;
    ~InFlight() {
      if (!sent) Instance().isLogining = false;
    }
  } inFlight;
  Client::LoginServer(
      // Through Instance(): a completion must not reach a helper that tests have reset meanwhile.
      [success](const RequestOutput&) {
        LoginHelper& helper = Instance();
        helper.isLoginSuccess = true;
        helper.isLogining = false;
        if (CommonDataHandler::Instance().curCountryCode().empty()) Client::LocationServiceInterface();
        if (success) success();
      },
      [failure](NetworkError error) {
        Instance().isLogining = false;
        std::string reason = "Request state : " + std::string(ErrorStateName(error.state)) +
                             ", Return code: " + std::to_string(error.code) + " , message:" + error.message +
                             "==" + CommonDataHandler::Instance().UserLocation();
        EventStatsHelper::OnEvent(EventStatsName::LOGIN_FAILURE_REASON, "reason", reason);
        if (failure) failure();
      });
  inFlight.sent = true;
}
