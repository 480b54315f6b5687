#include "SeedDemoCommand.h"

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>
#include <random>
#include <set>

#include "PgSchema.h"
#include "PostgresStore.h"
#include "SqliteDatabase.h"
#include "SqliteStore.h"
#include "TokenUtils.h"

using Json = nlohmann::json;

namespace {

constexpr int64_t kDay = 86'400'000;
constexpr size_t kBatchRows = 20'000;

// Where the rows go: the tables by name, a batch of row objects (named by column) at a time.
class RowSink {
 public:
  virtual ~RowSink() = default;
  virtual void Write(const std::string& table, const Json& rows) = 0;
};

// Straight into the file's tables, one transaction a batch and no sync per commit: a lost
// seeding is seeded again. A row already there (a second seeding) is skipped, as on PostgreSQL.
class SqliteSink : public RowSink {
 public:
  explicit SqliteSink(const std::string& file) : db_(file) { db_.Execute("PRAGMA synchronous=OFF"); }

  void Write(const std::string& table, const Json& rows) override {
    if (rows.empty()) return;
    std::string columns, values;
    int index = 0;
    for (auto& [name, value] : rows.front().items()) {
      columns += (index ? ", " : "") + name;
      values += index ? ", ?" : "?";
      values += std::to_string(++index);
    }
    SqliteStatement& insert =
        db_.Prepare("INSERT OR IGNORE INTO " + table + " (" + columns + ") VALUES (" + values + ")");
    db_.Execute("BEGIN");
    for (const Json& row : rows) {
      int column = 0;
      for (auto& [name, value] : row.items()) {
        ++column;
        if (value.is_null())
          insert.Bind(column, std::optional<std::string>());
        else if (value.is_number_integer())
          insert.Bind(column, value.get<int64_t>());
        else
          insert.Bind(column, value.get_ref<const std::string&>());
      }
      insert.Run();
      insert.Reset();
    }
    db_.Execute("COMMIT");
  }

 private:
  SqliteDatabase db_;
};

class PostgresSink : public RowSink {
 public:
  explicit PostgresSink(const std::string& uri) : store_(uri, 2) {}

  void Write(const std::string& table, const Json& rows) override {
    if (rows.empty()) return;
    std::set<int64_t> months;
    for (const Json& row : rows)
      if (row.contains("receive_time")) months.insert(PgSchema::MonthStart(row["receive_time"].get<int64_t>()));
    std::string text = rows.dump();
    if (table == "users") store_.ImportUsers(text);
    if (table == "sessions") store_.ImportSessions(text);
    if (table == "ad_impressions") store_.ImportImpressions(text, months);
    if (table == "user_activities") store_.ImportActivities(text, months);
  }

 private:
  PostgresStore store_;
};

// Rows kept per table until a batch is full.
class Batches {
 public:
  explicit Batches(RowSink& sink) : sink_(sink) {}
  void Add(const std::string& table, Json row) {
    Json& rows = tables_[table];
    rows.push_back(std::move(row));
    if (rows.size() >= kBatchRows) FlushAll();  // users first: sessions refer to them
  }
  void Flush(const std::string& table) {
    sink_.Write(table, tables_[table]);
    tables_[table] = Json::array();
  }
  void FlushAll() {
    for (const char* table : {"users", "sessions", "user_activities", "ad_impressions"}) Flush(table);
  }

 private:
  RowSink& sink_;
  std::map<std::string, Json> tables_;
};

// One made-up player's choices, weighted the way a real audience leans.
struct Audience {
  std::mt19937_64 random;
  template <size_t N>
  const char* Pick(const char* const (&options)[N], const double (&weights)[N]) {
    std::discrete_distribution<size_t> pick(std::begin(weights), std::end(weights));
    return options[pick(random)];
  }
  int64_t Uniform(int64_t low, int64_t high) { return std::uniform_int_distribution<int64_t>(low, high)(random); }
  double Real() { return std::uniform_real_distribution<double>(0, 1)(random); }
};

constexpr const char* kCountries[] = {"US", "DE", "BR", "IN", "JP", "GB", "FR", "MX"};
constexpr double kCountryWeights[] = {30, 12, 14, 16, 8, 8, 7, 5};
constexpr const char* kUserTypes[] = {"u_money", "u_lady", "u_dev"};
constexpr double kUserTypeWeights[] = {70, 29, 1};
constexpr const char* kPlatforms[] = {"android", "ios"};
constexpr double kPlatformWeights[] = {70, 30};
constexpr const char* kFormats[] = {"interstitial", "incentive", "banner"};
constexpr double kFormatWeights[] = {30, 20, 50};
constexpr const char* kPlaces[] = {"shop", "offline_bonus", "boost", ""};
constexpr double kPlaceWeights[] = {25, 30, 20, 25};
constexpr const char* kNetworks[] = {"8", "15", "29", "46"};
constexpr double kNetworkWeights[] = {35, 30, 20, 15};

Json UserRow(const std::string& uid, Audience& a, const char* country, int64_t created) {
  char device[17];
  std::snprintf(device, sizeof device, "%016llx", static_cast<unsigned long long>(a.random()));
  const char* platform = a.Pick(kPlatforms, kPlatformWeights);
  return Json{{"uid", uid},
              {"rid", "r" + uid},
              {"device_id", device},
              {"android_id", device},
              {"idfv", ""},
              {"idfa", ""},
              {"gaid", ""},
              {"app_pkg", "com.example.idletrainer"},
              {"app_id", "1"},
              {"app_version", "1.4.2"},
              {"platform", platform},
              {"device_country", country},
              {"country", ""},
              {"language", "en"},
              {"timezone", 0},
              {"os_version", "14"},
              {"device_model", "demo"},
              {"device_name", "demo"},
              {"resolution", "1080x2400"},
              {"utype", a.Pick(kUserTypes, kUserTypeWeights)},
              {"credential", ""},
              {"access_token_hash", ""},
              {"username", ""},
              {"email", ""},
              {"avatar", ""},
              {"credits", 0},
              {"in_app_credits", 0},
              {"create_time", created},
              {"update_time", created}};
}

// The days a player comes back: the first, then fewer and fewer (about four in ten the next
// day, one in ten after a month), as an idle game's audience thins.
std::vector<int64_t> ActiveDays(Audience& a, int64_t firstDay, int64_t lastDay) {
  std::vector<int64_t> days{firstDay};
  double stay = 0.3 + 0.3 * a.Real();
  for (int64_t day = firstDay + 1; day <= lastDay; ++day)
    if (a.Real() < stay / (1 + 0.15 * static_cast<double>(day - firstDay))) days.push_back(day);
  return days;
}

void SeedPlayer(Batches& out, SeedDemoCounts& counts, Audience& a, int64_t index, int64_t firstDay, int64_t today,
                int64_t now) {
  std::string uid = "demo" + std::to_string(index);
  const char* country = a.Pick(kCountries, kCountryWeights);
  int64_t joined = std::min(now - 1, firstDay * kDay + a.Uniform(0, (today - firstDay + 1) * kDay - 1));
  out.Add("users", UserRow(uid, a, country, joined));
  ++counts.players;
  std::vector<int64_t> days = ActiveDays(a, joined / kDay, today);
  for (size_t i = 0; i < days.size(); ++i) {
    int64_t at = i == 0 ? joined : std::min(now - 1, days[i] * kDay + a.Uniform(0, kDay - 1));
    // The server keeps the newest few sessions of a user; so does the demo.
    if (days.size() - i <= 8) {
      out.Add("sessions", Json{{"token_hash", TokenUtils::Sha256Hex(uid + "/" + std::to_string(at))},
                               {"uid", uid},
                               {"create_time", at},
                               {"expire_time", at + 30 * kDay}});
      ++counts.sessions;
    }
    std::string stamp = std::to_string(at);
    out.Add("user_activities", Json{{"report_hash", TokenUtils::Sha256Hex("a/" + uid + "/" + stamp)},
                                    {"uid", uid},
                                    {"app_pkg", "com.example.idletrainer"},
                                    {"app_id", "1"},
                                    {"app_version", "1.4.2"},
                                    {"platform", "android"},
                                    {"country", country},
                                    {"timestamp_milli", stamp},
                                    {"receive_time", at}});
    ++counts.activities;
    for (int64_t ad = a.Uniform(0, 3); ad > 0; --ad) {
      int64_t shown = at + a.Uniform(0, 3'600'000);
      if (shown >= now) continue;  // not yet
      const char* place = a.Pick(kPlaces, kPlaceWeights);
      Json record{{"ad_local_place", *place ? Json(place) : Json()},
                  {"ad_message", "impression"},
                  {"ad_platform", a.Pick(kNetworks, kNetworkWeights)},
                  {"ad_placement_id", "demo-placement"},
                  {"ad_unit", "demo-unit"},
                  {"category", a.Pick(kFormats, kFormatWeights)},
                  {"timestamp_milli", std::to_string(shown)},
                  {"uid", uid}};
      std::string text = record.dump();
      out.Add("ad_impressions", Json{{"record_hash", TokenUtils::Sha256Hex(text)},
                                     {"uid", uid},
                                     {"category", record["category"]},
                                     {"ad_local_place", record["ad_local_place"]},
                                     {"ad_placement_id", "demo-placement"},
                                     {"ad_platform", record["ad_platform"]},
                                     {"ad_unit", "demo-unit"},
                                     {"ad_message", "impression"},
                                     {"timestamp_milli", record["timestamp_milli"]},
                                     {"record", text},
                                     {"receive_time", shown}});
      ++counts.impressions;
    }
  }
}

}  // namespace

SeedDemoCounts SeedDemo(const SeedDemoOptions& options) {
  int64_t now = options.now;
  if (now == 0)
    now = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
              .count();
  // The schema first, made by the store itself.
  OpenTrainerStore(options.database);
  std::unique_ptr<RowSink> sink;
  if (IsPostgresUri(options.database))
    sink = std::make_unique<PostgresSink>(options.database);
  else
    sink = std::make_unique<SqliteSink>(options.database);
  Batches out(*sink);
  SeedDemoCounts counts;
  Audience audience{std::mt19937_64(options.seed)};
  int64_t today = now / kDay, firstDay = today - options.days + 1;
  for (int64_t i = 0; i < options.players; ++i) SeedPlayer(out, counts, audience, i, firstDay, today, now);
  out.FlushAll();
  return counts;
}

int RunSeedDemoCommand(int argc, char** argv, std::ostream& out, std::ostream& err) {
  SeedDemoOptions options;
  CLI::App app{"Fills a database with made-up players and reports, for trying the operations page.",
               "trainer-server seed-demo"};
  app.add_option("--db", options.database, "The SQLite file or PostgreSQL URI (created or extended)")->required();
  app.add_option("--players", options.players, "Players to make (default 1000)")->check(CLI::Range(1, 100'000'000));
  app.add_option("--days", options.days, "Days they joined over, up to today (default 30)")->check(CLI::Range(1, 3660));
  app.add_option("--seed", options.seed, "Seed of the made-up data (default 1)");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return 0;
  } catch (const CLI::ParseError& error) {
    err << "trainer-server seed-demo: " << error.what() << "\n\n" << app.help();
    return 2;
  }
  try {
    SeedDemoCounts counts = SeedDemo(options);
    out << "seeded " << counts.players << " players, " << counts.sessions << " logins, " << counts.activities
        << " active-user reports and " << counts.impressions << " ad impressions\n";
    return 0;
  } catch (const std::exception& error) {
    err << "trainer-server seed-demo: " << error.what() << '\n';
    return 1;
  }
}
