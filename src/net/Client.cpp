/*
 * Runs the game's server exchanges: device login, account link, server clock, country lookup and
 * country report. Each exchange builds a short-lived request object, sets the header and then
 * calls Request; the lambdas copy what they need, because the object is gone before the reply
 * arrives. Replies that cannot be parsed are logged and end the exchange, and what does parse goes
 * into the shared game state. The country lookup leads on to the country report, while the clock
 * check passes its result to a replaceable listener.
 */
#include "net/Client.h"

#include <exception>
#include <string>

#include "config/AutoCsvReaderManager.h"
#include "config/GameConfigHelper.h"
#include "core/GameTimeManager.h"
#include "net/ClientBaseRequest.h"
#include "net/LocationOperation.h"
#include "net/LocationOutput.h"
#include "net/LoginOperation.h"
#include "net/LoginRequestInput.h"
#include "net/ResponseFormatError.h"
#include "net/SendCountryAPIInput.h"
#include "net/SendCountryAPIOperation.h"
#include "net/ThirdLoginApiOperation.h"
#include "net/ThirdLoginApiRequestInput.h"
#include "net/ThirdLoginApiRequestOutput.h"
#include "net/TimestampOperation.h"
#include "net/TimestampOutput.h"
#include "net/UriUtils.h"
#include "platform/engine/Log.h"
#include "state/CommonDataHandler.h"
#include "state/UserBasicInfo.h"

namespace Client {

namespace {

using LoginRequest = ClientBaseRequest<LoginOperation, LoginRequestInput, RequestOutput>;
using ThirdLoginRequest =
    ClientBaseRequest<ThirdLoginApiOperation, ThirdLoginApiRequestInput, ThirdLoginApiRequestOutput>;
using LocationRequest = ClientBaseRequest<LocationOperation, RequestInput, RequestOutput>;
using SendCountryRequest = ClientBaseRequest<SendCountryAPIOperation, SendCountryAPIInput, RequestOutput>;
using TimestampRequest = ClientBaseRequest<TimestampOperation, RequestInput, TimestampOutput>;

// Both members are empty until SetTimestampListener is called, so a clock reply before that has no
// effect.
TimestampListener& CurrentTimestampListener() {
  static TimestampListener listener;
  return listener;
}

}  // namespace

void LoginServer(RequestSuccess<RequestOutput> onSuccess, RequestFail onFail) {
  LoginRequest request;
  request.ConfigHttpHeader(false);
  // Taken before sending, so that the callback scores the host this request went to. Request works
  // out the domain again, but no score changes in between.
  const std::string host = UriUtils::AuthorityOf(UriUtils::WithDefaultScheme(request.Path(false)));
  // The lambdas are passed even when the caller gives no callbacks, so login always counts in the
  // domain scores. For an unreadable reply, a host at 0 is first raised to 1 by the request
  // wrapper, then the -2 brings it to -1, the same as one failure without a reply.
  request.Request(
      [onSuccess, onFail, host](const RequestOutput& output) {
        try {
          GameConfigHelper::Instance().ParseJson(output.output());
        } catch (const std::exception& e) {
          // CipherError or ResponseFormatError: the reply came, but it is not a login answer.
          // That domain does not serve this game (a wrong pass phrase, a portal's page): undo the
          // success's raise and score it as a failure, so the next login tries the backup.
          LoginRequest::apiDomainConnDict.Add(host, -2);
          engine::Log::Warning("Client: the login reply could not be applied: ", e.what());
          // This is the caller's own onFail, not the wrapped one, so the score is not lowered a
          // second time.
          if (onFail)
            onFail(NetworkError{ErrorState::Unknown, 200, std::string("the login reply does not read: ") + e.what()});
          return;
        }
        // Outside the try, so an exception from the caller's callback is not taken for a bad login
        // reply.
        if (onSuccess) onSuccess(output);
      },
      [onFail](NetworkError error) {
        if (onFail) onFail(std::move(error));
      });
}

void ThridLoginService(RequestSuccess<UserInfo> onSuccess, std::function<void(bool)> loginCallback) {
  // Neither callback runs in this case, so a caller must not wait for loginCallback.
  if (UserBasicInfo::Instance().GetUID().empty()) return;
  ThirdLoginRequest request;
  request.ConfigHttpHeader(true);
  request.Request(
      [onSuccess, loginCallback](const ThirdLoginApiRequestOutput& output) {
        // Stays empty when the reply reads but carries no user; that still ends in
        // loginCallback(true), without onSuccess.
        std::optional<UserInfo> user;
        try {
          user = output.ThirdLoginRequestEntity().user;
        } catch (const ResponseFormatError& e) {
          engine::Log::Warning("Client: the account-link reply does not read: ", e.what());
          if (loginCallback) loginCallback(false);
          return;
        }
        if (user) {
          // Stored before onSuccess, so the callback already finds the new values in
          // UserBasicInfo.
          UserBasicInfo& info = UserBasicInfo::Instance();
          info.SetUserName(user->username);
          info.SetUserEmail(user->email);
          info.SetUserAvatar(user->avatar);
          if (onSuccess) onSuccess(*user);
        }
        if (loginCallback) loginCallback(true);
      },
      [loginCallback](NetworkError) {
        if (loginCallback) loginCallback(false);
      });
}

void SetTimestampListener(TimestampListener listener) { CurrentTimestampListener() = std::move(listener); }

bool IsTimeCheat(int64_t deviceSeconds, int64_t serverSeconds, int64_t margin) {
  // With a margin of 300 and a server time of 1000, a device time of 1300 is a cheat and 1299 is
  // not. A device clock behind the server gives a negative difference, which stays below any
  // positive margin.
  return deviceSeconds - serverSeconds >= margin;
}

void TimestampClient(bool isShowNow) {
  TimestampRequest request;
  request.ConfigHttpHeader(false);
  request.Request(
      [isShowNow](const TimestampOutput& output) {
        std::optional<::TimestampRequestEntity> entity;
        try {
          entity = output.TimestampRequestEntity();
        } catch (const ResponseFormatError& e) {
          engine::Log::Warning("Client: the server time does not read: ", e.what());
          return;
        }
        if (!entity || !entity->data) return;
        int64_t margin = AutoCsvReaderManager::Instance().BaseConfigCSVAutoModelNative().offline_interval_time;
        // The game clock is read when the reply is handled, so the reply's travel time counts
        // towards the device's lead.
        bool cheat = IsTimeCheat(GameTimeManager::Instance().CurrentUtcSeconds, entity->data->timestamp, margin);
        // Copied: a listener may replace itself while it runs.
        TimestampListener listener = CurrentTimestampListener();
        // The flag goes first, so it is up to date when the offline window is asked for.
        if (listener.setTimeCheat) listener.setTimeCheat(cheat);
        if (isShowNow && listener.showOfflineView) listener.showOfflineView();
      },
      nullptr);
}

void LocationServiceInterface() {
  LocationRequest request;
  request.ConfigHttpHeader(false);
  // The route is already a whole URL; without the domain prefix the request also stays out of the
  // domain scores.
  request.ConfigHttpDomain(false);
  request.Request(
      [](const RequestOutput& output) {
        if (output.output().empty()) return;
        LocationOutput location;
        try {
          location = LocationOutput::FromJson(output.output());
        } catch (const ResponseFormatError& e) {
          engine::Log::Warning("Client: the geolocation answer does not read: ", e.what());
          return;
        }
        // An empty code leaves the stored country as it was and reports nothing.
        if (location.countryCode.empty()) return;
        CommonDataHandler::Instance().SetcurCountryCode(location.countryCode);
        SendCountryInterface(location.countryCode);
      },
      nullptr);
}

void SendCountryInterface(const std::string& countryCode) {
  if (countryCode.empty()) return;
  SendCountryRequest request;
  request.ConfigHttpHeader(false);
  // Must be set before Request, which turns the input into the body at once when it posts.
  request.RequestAPI.input.country = countryCode;
  // With both callbacks null the wrappers score nothing, so this request type's domain table keeps
  // its starting zeros.
  request.Request(nullptr, nullptr);
}

}  // namespace Client
