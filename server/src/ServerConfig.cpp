/*
 * Turns the operator's JSON settings into a ServerConfig, stopping at the first setting that
 * breaks a rule. Load reads the file and hands its text to Parse, which starts from Defaults and
 * overwrites only what the text names, so an absent member keeps its default. The larger blocks
 * have a helper each, which looks members up with Find, checks kind and range, and reports trouble
 * through Reject under the member's dotted path. Format errors of the user-type, geolocation and
 * proxy classes are rethrown as ServerConfig::FormatError. The result is built in a local, so a
 * failure yields no half-filled configuration.
 */
#include "ServerConfig.h"

#include <algorithm>
#include <climits>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

using Json = nlohmann::json;

// The remote configuration of a server run without a file.
constexpr std::string_view kDefaultRemoteConfig = R"({
  "custom_config": {"interstitial_switch": {"switch_control": 1, "time_interval": 60,
    "shop_close": {"interval": 3, "switch_control": 1},
    "milestone_close": {"interval": 2, "switch_control": 1},
    "reward_close": {"interval": 3, "switch_control": 1}}},
  "video_config": {"all_placement_id": "b6a1c3e5f7d901"},
  "interstitial_config": {"all_placement_id": "b6a1c3e5f7d902"},
  "banner_config": {"all_placement_id": "b6a1c3e5f7d903"}
})";

// Being [[noreturn]], it lets callers use a pointer or value right after the check that would have
// rejected it. Reject("limits", "is not an object") gives the message: "limits" is not an object.
[[noreturn]] void Reject(const std::string& path, const std::string& why) {
  throw ServerConfig::FormatError("\"" + path + "\" " + why);
}

// Members starting with '_' are the operator's comments.
void RequireKnown(const Json& object, const std::string& path, std::initializer_list<std::string_view> known) {
  // Looks at the direct members only; nested objects are checked by whoever reads them. A misspelt
  // name thus fails the load instead of silently leaving a default in force.
  for (const auto& [name, value] : object.items()) {
    if (name.starts_with('_')) continue;
    if (std::find(known.begin(), known.end(), name) == known.end())
      Reject(path.empty() ? name : path + "." + name, "is not a setting of this server");
  }
}

// The pointer leads into the parsed document and lives no longer than it. A member set to null
// counts as found, so it fails the kind check that follows rather than passing for absent.
const Json* Find(const Json& object, std::string_view name) {
  auto found = object.find(name);
  return found == object.end() ? nullptr : &*found;
}

// Hands back the same reference, so a check can wrap the expression that fetches the value.
const Json& Object(const Json& value, const std::string& path) {
  if (!value.is_object()) Reject(path, "is not an object");
  return value;
}

int64_t Integer(const Json& value, const std::string& path, int64_t low, int64_t high) {
  // The unsigned test must come before the conversions to int64_t: 18446744073709551615 would
  // convert to -1 and pass wherever the range includes -1. It relies on `high` not being negative.
  // A number written with a fraction, even 60.0, is not an integer here and is rejected.
  if (!value.is_number_integer() || (value.is_number_unsigned() && value.get<uint64_t>() > uint64_t(high)) ||
      value.get<int64_t>() < low || value.get<int64_t>() > high)
    Reject(path, "is not a whole number from " + std::to_string(low) + " to " + std::to_string(high));
  return value.get<int64_t>();
}

std::string Text(const Json& value, const std::string& path) {
  if (!value.is_string()) Reject(path, "is not a string");
  return value.get<std::string>();
}

// The client reads all eight members of the interstitial switch, so all must be there.
void CheckInterstitialSwitch(const Json& value, const std::string& path) {
  Object(value, path);
  for (const char* name : {"switch_control", "time_interval"}) {
    const Json* member = Find(value, name);
    if (!member) Reject(path + "." + name, "is missing");
    // The bounds only make sure that the number fits a signed 32-bit integer; zero and negative
    // values pass.
    Integer(*member, path + "." + name, INT32_MIN, INT32_MAX);
  }
  for (const char* item : {"shop_close", "milestone_close", "reward_close"}) {
    const Json* member = Find(value, item);
    if (!member) Reject(path + "." + item, "is missing");
    Object(*member, path + "." + item);
    for (const char* name : {"interval", "switch_control"}) {
      const Json* field = Find(*member, name);
      if (!field) Reject(path + "." + item + "." + name, "is missing");
      Integer(*field, path + "." + item + "." + name, INT32_MIN, INT32_MAX);
    }
  }
}

// The "config" block goes to the client as it is; only the members the client reads are checked,
// so an operator may add members for later clients.
std::string RemoteConfig(const Json& config) {
  // The block replaces the default remote configuration as a whole; nothing is merged. An empty
  // object is accepted and is handed out as {}.
  Object(config, "config");
  if (const Json* custom = Find(config, "custom_config")) {
    Object(*custom, "config.custom_config");
    if (const Json* switches = Find(*custom, "interstitial_switch"))
      CheckInterstitialSwitch(*switches, "config.custom_config.interstitial_switch");
  }
  // Each block may be absent, and so may its id; what is present must have the right kind.
  for (const char* format : {"video_config", "interstitial_config", "banner_config"}) {
    const Json* block = Find(config, format);
    if (!block) continue;
    std::string path = std::string("config.") + format;
    Object(*block, path);
    if (const Json* id = Find(*block, "all_placement_id")) Text(*id, path + ".all_placement_id");
  }
  // Written anew from the parsed value, so the operator's spacing is gone and members come out
  // sorted by name, while unchecked members are kept.
  return config.dump();
}

// Builds the rules in list order on top of the fallback type, "u_money" when none is named.
// Without a "rules" list the fallback stands alone.
UserTypeRules UserTypes(const Json& block) {
  Object(block, "user_type");
  RequireKnown(block, "user_type", {"default", "rules"});
  const Json* fallback = Find(block, "default");
  UserTypeRules rules(fallback ? Text(*fallback, "user_type.default") : "u_money");
  const Json* list = Find(block, "rules");
  if (!list) return rules;
  if (!list->is_array()) Reject("user_type.rules", "is not a list");
  for (size_t i = 0; i < list->size(); ++i) {
    std::string path = "user_type.rules[" + std::to_string(i) + "]";
    const Json& entry = Object((*list)[i], path);
    UserTypeRules::Rule rule;
    const Json* utype = Find(entry, "utype");
    if (!utype) Reject(path + ".utype", "is missing");
    rule.utype = Text(*utype, path + ".utype");
    // Any member other than "utype" names a condition, so RequireKnown cannot be used on an entry.
    // For example {"utype": "a", "x": ["1", "2"]} becomes a rule for "a" with a single condition
    // "x" holding two values.
    for (const auto& [member, values] : entry.items()) {
      if (member == "utype" || member.starts_with('_')) continue;
      if (!values.is_array()) Reject(path + "." + member, "is not a list of texts");
      UserTypeRules::Condition condition{member, {}};
      for (const Json& value : values) condition.values.push_back(Text(value, path + "." + member + "[]"));
      rule.conditions.push_back(std::move(condition));
    }
    // AddRule does not know where the rule stood in the file, so its message is given the entry's
    // index, such as user_type.rules[2].
    try {
      rules.AddRule(std::move(rule));
    } catch (const UserTypeRules::FormatError& error) {
      Reject(path, error.what());
    }
  }
  return rules;
}

// Relative network files are resolved against `baseDir`. `trustForwardedFor` is written only when
// the block has that member; otherwise the caller's value stays.
GeoLocator Geolocation(const Json& block, const std::filesystem::path& baseDir, bool& trustForwardedFor) {
  Object(block, "geolocation");
  RequireKnown(block, "geolocation", {"default_country", "trust_forwarded_for", "networks", "networks_file"});
  const Json* fallback = Find(block, "default_country");
  GeoLocator geo(fallback ? Text(*fallback, "geolocation.default_country") : "US");
  if (geo.DefaultCountryCode().empty()) Reject("geolocation.default_country", "is empty");
  if (const Json* trust = Find(block, "trust_forwarded_for")) {
    if (!trust->is_boolean()) Reject("geolocation.trust_forwarded_for", "is not true or false");
    trustForwardedFor = trust->get<bool>();
  }
  // One handler covers both the inline networks and the file. Reject throws
  // ServerConfig::FormatError, which this handler does not catch, so the more exact paths given
  // inside the block survive.
  try {
    if (const Json* networks = Find(block, "networks")) {
      if (!networks->is_array()) Reject("geolocation.networks", "is not a list");
      for (size_t i = 0; i < networks->size(); ++i) {
        std::string path = "geolocation.networks[" + std::to_string(i) + "]";
        const Json& entry = Object((*networks)[i], path);
        RequireKnown(entry, path, {"network", "countryCode", "country"});
        const Json* network = Find(entry, "network");
        const Json* code = Find(entry, "countryCode");
        const Json* name = Find(entry, "country");
        // The country name is optional and is passed on as an empty string when missing.
        if (!network || !code) Reject(path, "needs \"network\" and \"countryCode\"");
        geo.AddNetwork(Text(*network, path + ".network"), Text(*code, path + ".countryCode"),
                       name ? Text(*name, path + ".country") : std::string());
      }
    }
    if (const Json* file = Find(block, "networks_file")) {
      std::filesystem::path path = Text(*file, "geolocation.networks_file");
      // An empty file name means no file, and inline networks are added before those of the file.
      if (!path.empty()) geo.LoadNetworks(path.is_absolute() ? path : baseDir / path);
    }
  } catch (const GeoLocator::FormatError& error) {
    Reject("geolocation", error.what());
  }
  return geo;
}

// Every entry must be a text that TrustedProxies accepts; a single bad one rejects the whole list,
// named by its index. An empty list gives the same result as no list.
TrustedProxies Proxies(const Json& list) {
  if (!list.is_array()) Reject("trusted_proxies", "is not a list");
  TrustedProxies proxies;
  for (size_t i = 0; i < list.size(); ++i) {
    std::string path = "trusted_proxies[" + std::to_string(i) + "]";
    try {
      proxies.Add(Text(list[i], path));
    } catch (const TrustedProxies::FormatError& error) {
      Reject(path, error.what());
    }
  }
  return proxies;
}

// Takes whole and fractional numbers alike. Zero is out of range, so a deadline cannot be switched
// off by setting it to 0.
double Seconds(const Json& value, const std::string& path) {
  if (!value.is_number() || value.get<double>() < 0.1 || value.get<double>() > 3600)
    Reject(path, "is not a number of seconds from 0.1 to 3600");
  return value.get<double>();
}

ServerConfig::Deadlines DeadlinesOf(const Json& block) {
  Object(block, "deadlines");
  RequireKnown(block, "deadlines",
               {"request_head_seconds", "request_body_seconds", "keep_alive_seconds", "reply_seconds"});
  ServerConfig::Deadlines deadlines;
  // The field is passed by reference and left alone when the member is absent, so a block naming
  // one deadline keeps the built-in values of the other three.
  auto read = [&](const char* name, double& field) {
    if (const Json* value = Find(block, name)) field = Seconds(*value, std::string("deadlines.") + name);
  };
  read("request_head_seconds", deadlines.request_head_seconds);
  read("request_body_seconds", deadlines.request_body_seconds);
  read("keep_alive_seconds", deadlines.keep_alive_seconds);
  read("reply_seconds", deadlines.reply_seconds);
  return deadlines;
}

ServerConfig::Limits LimitsOf(const Json& block) {
  Object(block, "limits");
  RequireKnown(block, "limits", {"max_connections", "max_connections_per_address", "max_header_bytes"});
  ServerConfig::Limits limits;
  // The lower bounds passed below are all positive, which keeps the cast to size_t from wrapping a
  // negative number. A 0 is rejected and does not mean "no limit".
  auto read = [&](const char* name, size_t& field, int64_t low, int64_t high) {
    if (const Json* value = Find(block, name))
      field = static_cast<size_t>(Integer(*value, std::string("limits.") + name, low, high));
  };
  read("max_connections", limits.max_connections, 1, 1'000'000);
  read("max_connections_per_address", limits.max_connections_per_address, 1, 1'000'000);
  read("max_header_bytes", limits.max_header_bytes, 1024, 1024 * 1024);
  return limits;
}

}  // namespace

ServerConfig ServerConfig::Defaults() {
  ServerConfig config;
  // Parsing and dumping the literal gives it the same compact form that RemoteConfig produces for
  // an operator's block.
  config.remote_config_json = Json::parse(kDefaultRemoteConfig).dump();
  return config;
}

ServerConfig ServerConfig::Parse(std::string_view text, const std::filesystem::path& baseDir) {
  // With exceptions off, bad JSON comes back as a discarded value, so the caller sees a
  // FormatError and not the library's own exception.
  Json root = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) throw FormatError("the settings are not JSON");
  Object(root, "(the settings)");
  RequireKnown(root, "",
               {"secret_key", "session_ttl_seconds", "max_body_bytes", "db_pool_size", "report_retention_days",
                "config", "user_type", "geolocation", "trusted_proxies", "deadlines", "limits", "ops_token"});
  ServerConfig config = Defaults();
  // Leaving the key out keeps the default pass phrase, whereas an explicitly empty one is an
  // error.
  if (const Json* key = Find(root, "secret_key")) {
    config.secret_key = Text(*key, "secret_key");
    if (config.secret_key.empty()) Reject("secret_key", "is empty");
  }
  if (const Json* ttl = Find(root, "session_ttl_seconds"))
    config.session_ttl_seconds = Integer(*ttl, "session_ttl_seconds", 60, int64_t{10} * 366 * 24 * 3600);
  if (const Json* limit = Find(root, "max_body_bytes"))
    config.max_body_bytes = static_cast<size_t>(Integer(*limit, "max_body_bytes", 1024, 16 * 1024 * 1024));
  if (const Json* pool = Find(root, "db_pool_size"))
    config.db_pool_size = static_cast<size_t>(Integer(*pool, "db_pool_size", 1, 256));
  if (const Json* retention = Find(root, "report_retention_days"))
    config.report_retention_days = Integer(*retention, "report_retention_days", 0, 100 * 366);
  if (const Json* remote = Find(root, "config")) config.remote_config_json = RemoteConfig(*remote);
  if (const Json* types = Find(root, "user_type")) config.user_types = UserTypes(*types);
  // The helper fills two fields: the table through its return value and the flag through the
  // reference.
  if (const Json* geo = Find(root, "geolocation"))
    config.geolocation = Geolocation(*geo, baseDir, config.trust_forwarded_for);
  if (const Json* proxies = Find(root, "trusted_proxies")) config.trusted_proxies = Proxies(*proxies);
  if (const Json* deadlines = Find(root, "deadlines")) config.deadlines = DeadlinesOf(*deadlines);
  if (const Json* limits = Find(root, "limits")) config.limits = LimitsOf(*limits);
  if (const Json* token = Find(root, "ops_token")) {
    config.ops_token = Text(*token, "ops_token");
    // A short token falls to guessing even with the rate limit.
    if (!config.ops_token.empty() && config.ops_token.size() < 16) Reject("ops_token", "is shorter than 16 characters");
  }
  return config;
}

// The file's own folder becomes the base for a relative networks file, so the server's working
// directory does not matter for it. An empty file gives an empty text, which Parse rejects as not
// JSON.
ServerConfig ServerConfig::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw FormatError("cannot read " + file.string());
  std::ostringstream text;
  text << in.rdbuf();
  try {
    return Parse(text.str(), file.parent_path());
  } catch (const FormatError& error) {
    // Parse knows only the text, so the file name is put in front here; the error type stays the
    // same for callers.
    throw FormatError(file.string() + ": " + error.what());
  }
}
