// TrainerApi: the game server's endpoints as the client speaks them, apart from HTTP. Each takes
// the request's body (or what else it reads) and returns the JSON text of a successful reply, or
// throws ApiError with the status and error object of a refusal. Storage failures escape as
// StoreError. Thread-safe: requests run on the HTTP layer's worker threads.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "ConfigWatcher.h"
#include "TrainerStore.h"

class TrainerApi {
 public:
  using Clock = std::function<int64_t()>;  // UTC milliseconds since 1970

  // Limits of what one request may carry, beyond the body's size.
  static constexpr size_t kMaxTextLength = 1024;    // one member
  static constexpr size_t kMaxRecordLength = 8192;  // one impression record
  static constexpr size_t kMaxRecordsPerBatch = 5000;

  TrainerApi(TrainerStore& store, ConfigWatcher& config, Clock clock);

  // POST /qb_auth/auth_user, without waiting on the store: the encrypted envelope {"meta",
  // "data"}. Parses the body and starts the login (or throws), then
  // `prepare` gets, once the login is committed, what makes the reply (the JSON work and the
  // encryption), to be run off the store's thread while the change is made durable; `release`
  // follows with null once it is (the reply may go), or with the failure that replaces it.
  void AuthUserThen(std::string_view body, std::function<void(std::function<std::string()>)> prepare,
                    std::function<void(std::exception_ptr)> release);
  // POST /qb_auth/auth_co, with the "Authorization" header's text: {"user": {...}}.
  std::string AuthCo(std::string_view body, std::string_view authorization);
  // POST /qb_auth/auth_reattrb: stores the user's country.
  std::string AuthReattrb(std::string_view body);
  // GET /qb_auth/timestamp: {"data": {"timestamp", "timestamp_milli"}}.
  std::string Timestamp() const;
  // POST /qb_report/ads_imp/top_on: {"record": [...]}, stored once per distinct record.
  std::string AdsImpressions(std::string_view body);
  // POST /qb_report/activities/user_active.
  std::string UserActive(std::string_view body);
  // The geolocation answer for an IP address, in the members of the public service's answer.
  std::string Locate(std::string_view address);
  // GET /healthz: the store answers.
  std::string Health();

 private:
  std::string LoginReply(const UserRecord& user, const std::string& token, const ServerConfig& config) const;

  TrainerStore& store_;
  ConfigWatcher& config_;
  Clock clock_;
};
