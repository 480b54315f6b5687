// Client: the game's calls to its server and to the geolocation service, one function per
// exchange. Each builds its request, sends it through the request layer and applies the reply;
// every callback runs on the main thread, inside the frame's poll. Nothing is retried here (the
// start-up retries the login).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "net/RequestCallback.h"
#include "net/RequestOutput.h"
#include "net/UserInfo.h"

namespace Client {

// The device login (no bearer token). Its reply goes to GameConfigHelper::ParseJson (session
// token, user id, user type, remote settings) before onSuccess. A reply that does not open or
// read changes nothing more and reaches onFail as Unknown with its status code, so that the
// start-up counts it as a failed attempt.
void LoginServer(RequestSuccess<RequestOutput> onSuccess, RequestFail onFail);

// The account-link request (bearer token); returns at once while no user id is stored. A reply
// with a user stores its name, e-mail and avatar, then onSuccess(user); every success then
// loginCallback(true). A failure, or a reply that does not read, is loginCallback(false).
void ThridLoginService(RequestSuccess<UserInfo> onSuccess, std::function<void(bool)> loginCallback);

// The offline earnings' side of the server clock: they keep the time-cheat flag and own the
// offline window. Either member may be empty; the start-up sets them.
struct TimestampListener {
  std::function<void(bool isTimeCheat)> setTimeCheat;
  std::function<void()> showOfflineView;
};
void SetTimestampListener(TimestampListener listener);

// Asks the server for its clock (no bearer token). On a reply with a time the time-cheat flag
// becomes IsTimeCheat(game clock, server clock, offline_interval_time), then with isShowNow the
// offline window is asked for. A failure, or a reply without a time, changes nothing.
void TimestampClient(bool isShowNow);
// The device clock runs at least `margin` seconds ahead of the server's.
bool IsTimeCheat(int64_t deviceSeconds, int64_t serverSeconds, int64_t margin);

// Asks the geolocation service for the player's country; a non-empty countryCode is stored as
// curCountryCode and reported with SendCountryInterface. Silent on failure.
void LocationServiceInterface();

// Reports the country to the server (no callbacks, the reply is not read); an empty code sends
// nothing.
void SendCountryInterface(const std::string& countryCode);

}  // namespace Client
