/*
 * Turns request bodies into calls on the store, and the records that come back into reply JSON.
 * The helpers throw ApiError at the first member that does not fit, and each method has checked
 * its whole request before it calls the store. A login creates the session token, gives the store
 * its digest and sends the token itself in the encrypted reply; AuthCo hashes the bearer token the
 * same way, so the store can match the two. Methods that need the configuration take one snapshot
 * and use it for the whole request.
 */
#include "TrainerApi.h"

#include <cctype>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>

#include "ApiError.h"
#include "PassphraseCipher.h"
#include "TokenUtils.h"

#ifndef IT_SERVER_VERSION
#define IT_SERVER_VERSION "0.0.0"
#endif

namespace {

using Json = nlohmann::json;

// With exceptions off, a syntax error gives a discarded value, which becomes a refusal here
// instead of a parser exception that leaves the API. Arrays and bare values such as 5 are valid
// JSON but refused as well.
Json ParseObject(std::string_view body) {
  Json value = Json::parse(body, nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded()) throw ApiError::BadRequest("the body is not JSON");
  if (!value.is_object()) throw ApiError::BadRequest("the body is not a JSON object");
  return value;
}

// Counts bytes, not characters: 1024 bytes pass and 1025 do not, and a letter that takes two bytes
// in UTF-8 counts twice.
void CheckLength(const std::string& text, std::string_view path) {
  if (text.size() > TrainerApi::kMaxTextLength)
    throw ApiError::BadRequest("\"" + std::string(path) + "\" is longer than " +
                               std::to_string(TrainerApi::kMaxTextLength) + " bytes");
}

// A string member that the client may leave out or send as null.
std::optional<std::string> OptionalText(const Json& object, const char* name, std::string_view path = {}) {
  auto member = object.find(name);
  if (member == object.end() || member->is_null()) return std::nullopt;
  // Names the member in error messages: path "record[3]" and name "uid" give "record[3].uid".
  std::string where = path.empty() ? std::string(name) : std::string(path) + "." + name;
  if (!member->is_string()) throw ApiError::BadRequest("\"" + where + "\" must be a string");
  std::string text = member->get<std::string>();
  CheckLength(text, where);
  return text;
}

// OptionalText gives nothing both for an absent member and for null. Testing for presence first
// leaves null as the only case for the second error. An empty string passes.
std::string RequiredText(const Json& object, const char* name) {
  if (!object.contains(name)) throw ApiError::BadRequest("\"" + std::string(name) + "\" is missing");
  std::optional<std::string> text = OptionalText(object, name);
  if (!text) throw ApiError::BadRequest("\"" + std::string(name) + "\" must be a string");
  return *text;
}

std::string NonEmptyText(const Json& object, const char* name) {
  std::string text = RequiredText(object, name);
  if (text.empty()) throw ApiError::BadRequest("\"" + std::string(name) + "\" is empty");
  return text;
}

// Whole seconds only, as the division drops the milliseconds: 1999 becomes "1970-01-01T00:00:01Z".
// gmtime_r fills the caller's own structure, so worker threads can format times at once.
std::string IsoTime(int64_t milliseconds) {
  std::time_t seconds = static_cast<std::time_t>(milliseconds / 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

Json UserJson(const UserRecord& user) {
  return Json{{"uid", user.uid},
              {"rid", user.rid},
              {"utype", user.utype},
              {"credential", user.credential},
              {"app_pkg", user.app_pkg},
              {"app_id", user.app_id},
              {"country", user.country},
              {"platform", user.platform},
              {"create_time", IsoTime(user.create_time)},
              {"update_time", IsoTime(user.update_time)},
              {"email", user.email},
              {"username", user.username},
              {"avatar", user.avatar},
              {"credits", user.credits},
              {"in_app_credits", user.in_app_credits}};
}

// Absent and null members become empty text, so later code sees no difference between them and an
// empty string.
LoginProfile ReadLoginProfile(const Json& body) {
  auto text = [&](const char* name) { return OptionalText(body, name).value_or(""); };
  LoginProfile profile;
  profile.android_id = text("android_id");
  profile.idfv = text("idfv");
  profile.idfa = text("idfa");
  profile.gaid = text("gaid");
  profile.app_pkg = text("app_pkg");
  profile.app_id = text("app_id");
  profile.app_version = text("app_version");
  profile.country = text("country");
  profile.platform = text("platform");
  profile.language = text("language");
  profile.os_version = text("os_version");
  profile.device_model = text("device_model");
  profile.device_name = text("device_name");
  profile.resolution = text("resolution");
  // Checked for their kind only: the user is found by device, never by the uid a client claims.
  for (const char* unused : {"mcc_mnc", "carrier", "uid"}) OptionalText(body, unused);
  auto timezone = body.find("timezone");
  if (timezone != body.end() && !timezone->is_null()) {
    // The order matters: a fraction such as 5.5 is refused before its value is read as an integer.
    // The unsigned test catches numbers too large for int64_t, which would wrap:
    // 18446744073709551615 reads as -1 and would pass the range check.
    if (!timezone->is_number_integer() || timezone->get<int64_t>() < -24 || timezone->get<int64_t>() > 24 ||
        (timezone->is_number_unsigned() && timezone->get<uint64_t>() > 24))
      throw ApiError::BadRequest("\"timezone\" must be whole hours from -24 to 24");
    profile.timezone = timezone->get<int64_t>();
  }
  // An empty "android_id" counts as not sent, so "idfv" takes over; a login with neither is
  // refused.
  profile.device_id = !profile.android_id.empty() ? profile.android_id : profile.idfv;
  if (profile.device_id.empty()) throw ApiError::BadRequest("a login needs \"android_id\" or \"idfv\"");
  return profile;
}

// "Bearer <token>", the scheme in any case; empty when the header carries none.
std::string BearerToken(std::string_view authorization) {
  constexpr std::string_view kScheme = "bearer ";
  if (authorization.size() <= kScheme.size()) return {};
  // The scheme constant is in lower case, so only the header's characters are folded. The cast is
  // needed because tolower is undefined for negative char values. "BEARER  abc " yields "abc".
  for (size_t i = 0; i < kScheme.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(authorization[i])) != kScheme[i]) return {};
  std::string_view token = authorization.substr(kScheme.size());
  while (!token.empty() && token.front() == ' ') token.remove_prefix(1);
  while (!token.empty() && token.back() == ' ') token.remove_suffix(1);
  return std::string(token);
}

}  // namespace

// Keeps references to the store and the configuration, so both must outlive this object.
TrainerApi::TrainerApi(TrainerStore& store, ConfigWatcher& config, Clock clock)
    : store_(store), config_(config), clock_(std::move(clock)) {}

void TrainerApi::AuthUserThen(std::string_view body, std::function<void(std::function<std::string()>)> prepare,
                              std::function<void(std::exception_ptr)> release) {
  // A bad body throws here, before the store is called, and then neither callback is used. The
  // profile holds copies, so nothing handed on refers to the body once this call returns.
  LoginProfile profile = ReadLoginProfile(ParseObject(body));
  // The lambdas below share this snapshot, so the session's lifetime, the user type and the
  // reply's key come from the same configuration even if a new one is loaded before the reply is
  // made.
  std::shared_ptr<const ServerConfig> config = config_.Current();
  std::string token = TokenUtils::NewSessionToken();
  int64_t now = clock_();
  std::string utype = config->user_types.TypeOf(profile);
  store_.LoginStaged(
      profile, utype, TokenUtils::Sha256Hex(token), now, now + config->session_ttl_seconds * 1000,
      [this, config, token, prepare = std::move(prepare)](UserRecord user) {
        // The closure owns the user record and the token because it may run after this call has
        // ended. It holds the API object by bare pointer, so that object must outlive logins still
        // under way.
        prepare([this, config, token, user = std::move(user)] { return LoginReply(user, token, *config); });
      },
      std::move(release));
}

// The token (hexadecimal) and the two texts (Base64) hold nothing that JSON escapes, so the
// envelope is written as it stands rather than dumped, which went through them byte by byte; the
// members in the order a dump gives them.
std::string TrainerApi::LoginReply(const UserRecord& user, const std::string& token, const ServerConfig& config) const {
  std::string meta = "{\"session_token\":\"" + token + "\"}";
  // The remote configuration is pasted in as text, so it must already be valid JSON.
  std::string data = "{\"user\":" + UserJson(user).dump() + ",\"config\":" + config.remote_config_json + "}";
  return "{\"data\":\"" + PassphraseCipher::Encrypt(data, config.secret_key) + "\",\"meta\":\"" +
         PassphraseCipher::Encrypt(meta, config.secret_key) + "\"}";
}

std::string TrainerApi::AuthCo(std::string_view body, std::string_view authorization) {
  // The token is looked at before the body, so a request without one is refused as unauthorized
  // even when its body is malformed.
  std::string token = BearerToken(authorization);
  if (token.empty()) throw ApiError::Unauthorized("a bearer token is required");
  Json request = ParseObject(body);
  std::string uid = RequiredText(request, "uid");
  std::string credential = NonEmptyText(request, "credential");
  std::string accessToken = RequiredText(request, "access_token");
  // The access token is passed on as a digest too, so the store sees neither token in clear. No
  // user back means that the uid and the session did not match.
  std::optional<UserRecord> user =
      store_.LinkAccount(uid, TokenUtils::Sha256Hex(token), credential, TokenUtils::Sha256Hex(accessToken), clock_());
  if (!user) throw ApiError::Unauthorized("the token is not a live session of this user");
  return Json{{"user", UserJson(*user)}}.dump();
}

std::string TrainerApi::AuthReattrb(std::string_view body) {
  Json request = ParseObject(body);
  std::string uid = NonEmptyText(request, "uid");
  std::string country = NonEmptyText(request, "country");
  // Checked for kind and length only; their values are not used.
  for (const char* member : {"app_pkg", "app_id", "app_version"}) OptionalText(request, member);
  if (!store_.SetCountry(uid, country, clock_())) throw ApiError::NotFound("there is no user \"" + uid + "\"");
  return Json{{"data", {{"uid", uid}, {"country", country}}}}.dump();
}

std::string TrainerApi::Timestamp() const {
  int64_t now = clock_();
  // Large enough for any clock value: the fixed text takes 42 characters and the two numbers at
  // most 37, plus the closing null.
  char text[96];
  std::snprintf(text, sizeof text, "{\"data\":{\"timestamp\":%lld,\"timestamp_milli\":%lld}}",
                static_cast<long long>(now / 1000), static_cast<long long>(now));
  return text;
}

std::string TrainerApi::AdsImpressions(std::string_view body) {
  Json request = ParseObject(body);
  auto list = request.find("record");
  if (list == request.end()) throw ApiError::BadRequest("\"record\" is missing");
  if (!list->is_array()) throw ApiError::BadRequest("\"record\" must be a list of impression records");
  if (list->size() > kMaxRecordsPerBatch)
    throw ApiError::BadRequest("a batch holds at most " + std::to_string(kMaxRecordsPerBatch) + " records");
  std::vector<ImpressionReport> records;
  records.reserve(list->size());
  // Nothing is stored until the loop has passed each record, so one bad record refuses the whole
  // batch.
  for (size_t i = 0; i < list->size(); ++i) {
    const Json& entry = (*list)[i];
    std::string path = "record[" + std::to_string(i) + "]";
    if (!entry.is_object()) throw ApiError::BadRequest("\"" + path + "\" must be an object");
    // Covers members the code does not know as well, since record_json keeps the entire entry.
    for (const auto& [name, value] : entry.items())
      if (!value.is_null() && !value.is_string())
        throw ApiError::BadRequest("\"" + path + "." + name + "\" must be a string or null");
    ImpressionReport record;
    record.record_json = entry.dump();  // members in name order: equal records give equal text
    record.record_hash = TokenUtils::Sha256Hex(record.record_json);
    // Measures the canonical text, so white space between members in the request does not count.
    if (record.record_json.size() > kMaxRecordLength)
      throw ApiError::BadRequest("\"" + path + "\" is longer than " + std::to_string(kMaxRecordLength) + " bytes");
    record.uid = OptionalText(entry, "uid", path);
    record.category = OptionalText(entry, "category", path);
    record.ad_local_place = OptionalText(entry, "ad_local_place", path);
    record.ad_placement_id = OptionalText(entry, "ad_placement_id", path);
    record.ad_platform = OptionalText(entry, "ad_platform", path);
    record.ad_unit = OptionalText(entry, "ad_unit", path);
    record.ad_message = OptionalText(entry, "ad_message", path);
    record.timestamp_milli = OptionalText(entry, "timestamp_milli", path);
    records.push_back(std::move(record));
  }
  StoreOutcome outcome = store_.StoreImpressions(records, clock_());
  return Json{{"data", {{"received", outcome.received}, {"stored", outcome.stored}}}}.dump();
}

// All seven members must be present, though each may be null. The hash covers just these seven:
// reports that differ only in some other member get the same hash.
std::string TrainerApi::UserActive(std::string_view body) {
  Json request = ParseObject(body);
  Json canonical = Json::object();
  ActiveReport report;
  struct Member {
    const char* name;
    // A pointer to member lets one loop check, copy and hash each field, so a new field needs only
    // a row in the table.
    std::optional<std::string> ActiveReport::*field;
  };
  static constexpr Member kMembers[] = {
      {"uid", &ActiveReport::uid},
      {"app_pkg", &ActiveReport::app_pkg},
      {"app_id", &ActiveReport::app_id},
      {"app_version", &ActiveReport::app_version},
      {"platform", &ActiveReport::platform},
      {"country", &ActiveReport::country},
      {"timestamp_milli", &ActiveReport::timestamp_milli},
  };
  for (const Member& member : kMembers) {
    if (!request.contains(member.name)) throw ApiError::BadRequest("\"" + std::string(member.name) + "\" is missing");
    report.*member.field = OptionalText(request, member.name);
    // Copies the JSON value itself, so null and "" stay different in the hash.
    canonical[member.name] = request[member.name];
  }
  report.report_hash = TokenUtils::Sha256Hex(canonical.dump());
  StoreOutcome outcome = store_.StoreActivity(report, clock_());
  return Json{{"data", {{"stored", outcome.stored > 0}}}}.dump();
}

std::string TrainerApi::Locate(std::string_view address) {
  std::shared_ptr<const ServerConfig> config = config_.Current();
  // Only the country comes from the lookup; the other place and network members go out empty or
  // zero, to keep the shape of the answer.
  std::optional<GeoLocator::Location> location = config->geolocation.Locate(address);
  if (!location)
    throw ApiError(400, "bad_request", "\"" + std::string(address.substr(0, 64)) + "\" is not an IP address");
  return Json{{"status", "success"},
              {"country", location->country},
              {"countryCode", location->countryCode},
              {"region", ""},
              {"regionName", ""},
              {"city", ""},
              {"zip", ""},
              {"lat", 0.0},
              {"lon", 0.0},
              {"timezone", ""},
              {"isp", ""},
              {"org", ""},
              {"query", std::string(address)}}
      .dump();
}

// Ping comes first: if it throws, the exception leaves this method and no "ok" is built.
std::string TrainerApi::Health() {
  store_.Ping();
  return Json{{"status", "ok"}, {"version", IT_SERVER_VERSION}}.dump();
}
